#include "app/main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

#include <array>
#include <string_view>
#include <utility>

#include "app/game_folder.h"
#include "panels/children/children_view.h"
#include "panels/consorts/consorts_view.h"
#include "panels/emperor/emperor_view.h"
#include "panels/officials/officials_view.h"
#include "panels/regions/regions_view.h"
#include "qt/editor_font.h"
#include "qt/file_names.h"
#include "qt/fixed_drop_down.h"
#include "qt/twips.h"

namespace velmora {
namespace {

constexpr int kClientWidth = 14145, kClientHeight = 9630;
constexpr std::array<std::string_view, kSaveSlots> kSlotEntries{"存档一", "存档二", "存档三",
                                                                "存档四", "存档五"};

}  // namespace

frmMain::frmMain(std::filesystem::path gameDir, QWidget* parent)
    : QWidget(parent), gameDir_(std::move(gameDir)), context_(this) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Velmora"));
    // The classic look of the game's own platform, drawn with far less work than Fusion's.
    QApplication::setStyle(QStringLiteral("Windows"));
    setFont(EditorFont());
    setFixedSize(Twips(kClientWidth), Twips(kClientHeight));

    auto* label = new QLabel(QStringLiteral("打开存档"), this);
    label->setObjectName(QStringLiteral("Label10"));
    label->setGeometry(TwipRect(240, 240, 1020, 255));
    Combo3 = new QComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    MakeFixedDropDown(Combo3, kSlotEntries, [this](int position) { SelectSlot(position); });
    Combo3->setGeometry(TwipRect(1320, 120, 2055, 330));

    auto* launch = new QPushButton(QStringLiteral("启动游戏"), this);
    launch->setObjectName(QStringLiteral("Command7"));
    launch->setGeometry(TwipRect(960, 9000, 1335, 495));
    connect(launch, &QPushButton::clicked, this, &frmMain::LaunchGame);

    emperor_ = std::make_unique<EmperorView>(this, context_, document_);
    officials_ = std::make_unique<OfficialsView>(this, context_, document_);
    consorts_ = std::make_unique<ConsortsView>(this, context_, document_);
    children_ = std::make_unique<ChildrenView>(this, context_, document_);
    regions_ = std::make_unique<RegionsView>(this, context_, document_);

    context_.reloadFrom = [this](const std::optional<SaveFile>& file) { Load(file); };
    StartUp();
}

frmMain::~frmMain() = default;

void frmMain::StartUp() {
    ShowEntry(Combo3, 0);
    SelectSlot(0);
}

void frmMain::SelectSlot(int position) {
    context_.session.savePath = SaveFileIn(gameDir_, position + 1);
    Load(context_.io->Read(context_.session.savePath));
}

void frmMain::Load(std::optional<SaveFile> file) {
    document_ = LoadDocument(context_.session, std::move(file), regions_->currentRegion());
    emperor_->ShowLoaded();
    officials_->ShowLoaded();
    consorts_->ShowLoaded();
    children_->ShowLoaded();
    regions_->ShowLoaded();
}

void frmMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (!isActiveWindow()) {
            wasInactive_ = true;
        } else if (wasInactive_) {
            wasInactive_ = false;
            context_.ReadCurrentFile();  // reloads the slot when the game saved meanwhile
        }
    }
    QWidget::changeEvent(event);
}

void frmMain::LaunchGame() {
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    std::optional<std::filesystem::path> winePath;
    if (!wine.isEmpty()) winePath = PathOf(wine);
    StartGame(gameDir_, winePath);
}

}  // namespace velmora
