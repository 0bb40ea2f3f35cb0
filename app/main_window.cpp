/*
 * Builds frmMain: a form of fixed twip size inside a scroll area, the status line under it, the
 * slot box and the five panel views sharing `context_` and `document_`. Choosing a slot reads its
 * save through `context_.io`, and Load replaces `document_`, has each view show it and fills the
 * status line. Unwritten edits are dropped only when the player agrees. Control changes update the
 * caption, coming back to the window rereads the slot, and each show or screen change refits the
 * window.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <array>
#include <ctime>
#include <string_view>
#include <utility>

#include "app/game_folder.h"
#include "app/main_look.h"
#include "core/panel_edits.h"
#include "core/save_likeness.h"
#include "core/status_line.h"
#include "core/window_fit.h"
#include "panels/children/children_view.h"
#include "panels/consorts/consorts_view.h"
#include "panels/emperor/emperor_view.h"
#include "panels/officials/officials_view.h"
#include "panels/regions/regions_view.h"
#include "qt/control_names.h"
#include "qt/editor_font.h"
#include "qt/file_names.h"
#include "qt/fixed_drop_down.h"
#include "qt/twips.h"

namespace velmora {

// Combo3's entries match slots one to one: position p loads king<p+1>.sav.
static_assert(kSlotNames.size() == kSaveSlots);

QIcon EditorIcon() {
    QIcon icon;
    // Each file under the resource folder :/icons adds one size. An empty folder gives an empty
    // icon.
    for (const QFileInfo& size : QDir(QStringLiteral(":/icons")).entryInfoList())
        icon.addFile(size.filePath());
    return icon;
}

frmMain::frmMain(std::filesystem::path gameDir, QWidget* parent)
    : QWidget(parent), gameDir_(std::move(gameDir)), context_(this) {
    setObjectName(QStringLiteral("frmMain"));
    // The caption is set before anything is loaded, from the default-built `document_`.
    ShowEditState();
    // The classic look of the game's own platform, drawn with far less work than Fusion's.
    QApplication::setStyle(QStringLiteral("Windows"));
    setFont(EditorFont(devicePixelRatioF(), logicalDpiY()));

    form_ = new QWidget;
    form_->setObjectName(QStringLiteral("form"));
    // The form never changes size. Only the window around it shrinks, and then the scroll area
    // scrolls.
    form_->setFixedSize(Twips(kFormWidth), Twips(kFormHeight));
    formArea_ = new QScrollArea;
    formArea_->setObjectName(QStringLiteral("formArea"));
    formArea_->setFrameShape(QFrame::NoFrame);
    formArea_->setFocusPolicy(Qt::NoFocus);  // Tab goes from control to control, as before
    formArea_->setWidget(form_);
    rows_ = new QVBoxLayout(this);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    rows_->addWidget(formArea_);
    // The status line: a row of its own under the form, so it stays in view when the form scrolls.
    status_ = new QLabel;
    status_->setObjectName(QString::fromLatin1(kStatusLine));
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // never widens the window
    status_->setContentsMargins(Twips(kStatusMargin), 0, Twips(kStatusMargin), 0);
    rows_->addWidget(status_);
    // Views write to the status line through `context_.showStatus`.
    context_.showStatus = [this](const QString& text) { status_->setText(text); };

    QWidget* const form = form_;
    Placed(new QLabel(FromUtf8(kSlotCaption.text), form), kSlotCaption);
    Combo3 = Placed(new QComboBox(form), kSlotBox);
    // SelectSlot may put the box back on the loaded slot when the player keeps the edits.
    MakeFixedDropDown(Combo3, kSlotNames, [this](int position) { SelectSlot(position); });
    connect(MakeButton(form, kStartGame), &QPushButton::clicked, this, &frmMain::LaunchGame);

    emperor_ = std::make_unique<EmperorView>(form, context_, document_);
    officials_ = std::make_unique<OfficialsView>(form, context_, document_);
    consorts_ = std::make_unique<ConsortsView>(form, context_, document_);
    children_ = std::make_unique<ChildrenView>(form, context_, document_);
    regions_ = std::make_unique<RegionsView>(form, context_, document_);
    // Comes after every view is built, since the order names their controls.
    ApplyTabOrder(form, WindowTabOrder());

    // Each change the player makes runs its view's reaction first, then shows the edit state.
    for (QLineEdit* box : form_->findChildren<QLineEdit*>()) {
        connect(box, &QLineEdit::textChanged, this, &frmMain::ShowEditState);
    }
    for (QComboBox* list : form_->findChildren<QComboBox*>()) {
        connect(list, &QComboBox::activated, this, &frmMain::ShowEditState);
    }
    for (QPushButton* button : form_->findChildren<QPushButton*>()) {
        connect(button, &QPushButton::clicked, this, &frmMain::ShowEditState);
    }

    // Code holding `context_` can hand a file it read to Load, taking the same path as a slot
    // choice.
    context_.reloadFrom = [this](const std::optional<SaveFile>& file, const ReadError& why) {
        Load(file, why);
    };
    // Slot 1 is loaded and the window fitted before it is shown. showEvent fits it again on the
    // screen it appears on.
    StartUp();
    FollowScreen();
}

frmMain::~frmMain() = default;

void frmMain::StartUp() {
    ShowEntry(Combo3, 0);
    SelectSlot(0);
}

void frmMain::SelectSlot(int position) {
    if (!MayDropEdits()) {
        // `loadedPosition_` and `savePath` stay as they were, so the box goes back to the slot
        // still loaded.
        ShowEntry(Combo3, loadedPosition_);
        return;
    }
    loadedPosition_ = position;
    // Position 0 gives king1.sav.
    context_.session.savePath = SaveFileIn(gameDir_, position + 1);
    ReadError why;
    std::optional<SaveFile> file = context_.io->Read(context_.session.savePath, &why);
    Load(std::move(file), why);
}

void frmMain::Load(std::optional<SaveFile> file, const ReadError& why) {
    // Worked out before `file` is moved away. A failed read (nullopt) counts as like a save; only
    // bytes judged kNotASave clear this flag.
    const bool likeASave = !file || ShapeOf(file->bytes()) != SaveShape::kNotASave;
    // Collected before `document_` is replaced, since replacing it loses the edits the status line
    // must name.
    std::vector<Panel> dropped = PanelsWithEdits(document_);
    // The region the regions view shows now goes into the load.
    document_ = LoadDocument(context_.session, std::move(file), regions_->currentRegion());
    emperor_->ShowLoaded();
    officials_->ShowLoaded();
    consorts_->ShowLoaded();
    children_->ShowLoaded();
    regions_->ShowLoaded();
    ShowEditState();
    // The status gets the current time, the slot number (1 to 5), the path, the read error, the
    // likeness, the load stage and the dropped panels.
    status_->setText(
        FromUtf8(LoadStatus({std::time(nullptr), loadedPosition_ + 1, context_.session.savePath,
                             why, likeASave, document_.stage(), std::move(dropped)})));
}

bool frmMain::MayDropEdits() {
    // With no edits the player is not asked; otherwise `context_.DropsEdits` decides.
    return !document_.HasEdits() || context_.DropsEdits();
}

void frmMain::ShowEditState() {
    setWindowTitle(FromUtf8(WindowCaption(document_)));
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!MayDropEdits()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // Only a return after losing activation rereads. The first activation after showing does
        // nothing, since `wasInactive_` starts false.
        if (!isActiveWindow()) {
            wasInactive_ = true;
        } else if (wasInactive_) {
            wasInactive_ = false;
            context_.ReadCurrentFile();  // reloads the slot when the game saved meanwhile
        }
    }
    QWidget::changeEvent(event);
}

QSize frmMain::WholeSize() const {
    QSize whole = form_->size();
    // Each row after the scroll area adds its height and may widen the total. Example: a 943x642
    // form plus a 943x20 status line gives 943x662.
    for (int k = rows_->indexOf(formArea_) + 1; k < rows_->count(); ++k) {
        const QSize row = rows_->itemAt(k)->sizeHint();
        whole = QSize(std::max(whole.width(), row.width()), whole.height() + row.height());
    }
    return whole;
}

void frmMain::FitTo(QSize available) {
    const QSize whole = WholeSize();
    const int bar = formArea_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, formArea_);
    const WindowFit fit =
        FitWindow({whole.width(), whole.height()}, {available.width(), available.height()}, bar);
    const QSize largest(fit.largest.width, fit.largest.height);
    if (!fit.scrolls) {
        formArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        formArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The fixed size is set only when the bounds differ, so refitting to the same sizes
        // changes nothing.
        if (minimumSize() != largest || maximumSize() != largest) setFixedSize(largest);
        return;
    }
    formArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    formArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // When the form scrolls, the window may shrink freely but may not grow past the whole size. It
    // takes `fit.size`.
    if (minimumSize() != QSize(0, 0)) setMinimumSize(0, 0);
    if (maximumSize() != largest) setMaximumSize(largest);
    resize(fit.size.width, fit.size.height);
}

void frmMain::FollowScreen() {
    const QWindow* handle = windowHandle();
    // Before the native window exists, as in the constructor, the widget's own pixel ratio is
    // used.
    setFont(EditorFont(handle ? handle->devicePixelRatio() : devicePixelRatioF(), logicalDpiY()));
    const QSize frame =
        handle ? (handle->frameGeometry().size() - handle->geometry().size()) : QSize(0, 0);
    FitTo(screen()->availableGeometry().size() - frame);
}

void frmMain::showEvent(QShowEvent* event) {
    // The window may have been put on another screen since it was made; it follows the screen it
    // moves to from now on.
    FollowScreen();
    // showEvent runs at every show. UniqueConnection keeps FollowScreen from being connected more
    // than once.
    connect(windowHandle(), &QWindow::screenChanged, this, &frmMain::FollowScreen,
            Qt::UniqueConnection);
    QWidget::showEvent(event);
}

void frmMain::LaunchGame() {
    // Searches the PATH and gives an empty string when no wine is found; StartGame then gets no
    // `wine`.
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    std::optional<std::filesystem::path> winePath;
    if (!wine.isEmpty()) winePath = PathOf(wine);
    const std::string message = GameStartMessage(StartGame(gameDir_, winePath));
    // An empty message means there is nothing to tell the player.
    if (!message.empty()) context_.showMessage(FromUtf8(message));
}

}  // namespace velmora
