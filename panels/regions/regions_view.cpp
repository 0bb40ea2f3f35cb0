#include "panels/regions/regions_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/panel_edits.h"
#include "qt/button_caption.h"
#include "qt/control_names.h"
#include "qt/editor_context.h"
#include "qt/field_box.h"
#include "qt/fixed_drop_down.h"
#include "qt/twips.h"

namespace velmora {
namespace {

// The button grid: six rows of five, each button 975 x 495 twips, from (9000, 120).
constexpr int kGridLeft = 9000, kGridTop = 120, kGridColumns = 5;
constexpr int kButtonStepX = 960, kButtonStepY = 480, kButtonWidth = 975, kButtonHeight = 495;
constexpr double kButtonPointSize = 9.75;

constexpr int kFrameLeft = 9120, kFrameTop = 3120, kFrameWidth = 4695, kFrameHeight = 5175;
// In twips: box height, caption height, caption below the box's top.
constexpr RowHeights kHeights{315, 315, 0};

}  // namespace

RegionsView::RegionsView(QWidget* form, EditorContext& context, SaveDocument& document)
    : context_(context), document_(document) {
    QFont buttonFont;
    buttonFont.setPointSizeF(kButtonPointSize);  // the family follows the window's font
    for (std::size_t i = 0; i < RegionTable.size(); ++i) {
        const int row = static_cast<int>(i) / kGridColumns;
        const int column = static_cast<int>(i) % kGridColumns;
        auto* button = new QPushButton(form);
        button->setObjectName(ControlName("Command2", static_cast<int>(i)));
        button->setGeometry(TwipRect(kGridLeft + kButtonStepX * column,
                                     kGridTop + kButtonStepY * row, kButtonWidth, kButtonHeight));
        button->setFont(buttonFont);
        SetWrappedCaption(button, FromUtf8(RegionTable[i]));
        wiring_.On(button, &QPushButton::clicked, [this, i] { SelectRegion(static_cast<int>(i)); });
    }
    CreateFrame(form);

    auto* best = new QPushButton(QStringLiteral("最佳值"), form);
    best->setObjectName(QStringLiteral("Command8"));
    best->setGeometry(TwipRect(8040, 6120, 855, 975));
    wiring_.On(best, &QPushButton::clicked, [this] { ShowBestValues(); });

    auto* write = new QPushButton(QStringLiteral("修改"), form);
    write->setObjectName(QStringLiteral("Command6"));
    write->setGeometry(TwipRect(8040, 7200, 855, 975));
    wiring_.On(write, &QPushButton::clicked, [this] { WriteShownRegion(); });
}

void RegionsView::CreateFrame(QWidget* form) {
    Frame2 = new QGroupBox(QStringLiteral("河北："), form);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(TwipRect(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight));
    for (const RegionField& field : kRegionFields) {
        const FramePlace& place = field.place;
        if (field.rule != RegionRule::kWealthLevel) {
            QLineEdit* box = MakeFieldBox(Frame2, field.label, place,
                                          QString::fromLatin1(place.control), kHeights);
            boxes_[static_cast<std::size_t>(field.box)] = box;
            wiring_.On(box, &QLineEdit::textChanged, [this, b = field.box](const QString& text) {
                EditRegionField(document_, currentRegion_, b, ToGb(text));
            });
            continue;
        }
        MakeFieldCaption(Frame2, field.label, place, kHeights);
        Combo1 = new QComboBox(Frame2);
        Combo1->setObjectName(ControlName(place.control, place.index));
        MakeFixedDropDown(Combo1, WealthLevel, [this](int entry) {
            SelectWealthLevel(document_, currentRegion_, entry);
        });
        ShowEntry(Combo1, 0);
        Combo1->setGeometry(TwipRect(place.left, place.top, place.width, kHeights.box));
    }
}

void RegionsView::ShowLoaded() {
    const auto view = document_.Region(document_.currentRegion());
    if (!view) return;
    if (const auto record = ReadRegion(*view)) ShowRegion(document_.currentRegion(), *record);
}

void RegionsView::ShowRegion(int index, const RegionValues& values) {
    const SaveDocument::Showing showing(document_);
    currentRegion_ = index;
    Frame2->setTitle(FromUtf8(RegionTable[static_cast<std::size_t>(index)]) + QLatin1Char(':'));
    const RegionTexts texts = RegionTextsOf(values);
    for (const RegionField& field : kRegionFields) {
        const auto box = static_cast<std::size_t>(field.box);
        if (field.rule == RegionRule::kWealthLevel) {
            ShowEntry(Combo1, WealthEntryOf(values[box]));
        } else {
            boxes_[box]->setText(FromGb(texts[box]));
        }
    }
}

void RegionsView::SelectRegion(int index) {
    const bool edited = HoldsEdits(document_, Panel::kRegions);
    if (edited && index == currentRegion_) {
        // The region's edits stay shown; only a save the game made meanwhile is read.
        context_.ReadCurrentFile();
        return;
    }
    if (edited && !context_.DropsEdits()) return;
    if (!context_.ReadCurrentFile()) return;  // the document is not the file's: nothing is shown
    const auto view = document_.Region(index);
    const auto record = view ? ReadRegion(*view) : std::nullopt;
    if (!record) return;  // the region shown stays, with its edits
    DropEdits(document_, Panel::kRegions);
    ShowRegion(index, *record);
}

RegionTexts RegionsView::PanelTexts() const {
    RegionTexts texts;
    for (std::size_t box = 0; box < texts.size(); ++box) {
        if (boxes_[box]) texts[box] = ToGb(boxes_[box]->text());
    }
    return texts;
}

void RegionsView::WriteShownRegion() {
    // After a load that stopped early the boxes hold another file's region: refuse first.
    if (!context_.LoadReached(LoadStage::kComplete)) return;
    const RegionInput input{PanelTexts(), SelectedEntry(Combo1)};
    context_.CommitAnswer(LoadStage::kComplete, WriteRegion(document_, currentRegion_, input),
                          document_,
                          [this](int field) { return boxes_[static_cast<std::size_t>(field)]; });
}

// Only the boxes whose text changes are set, so a text the rule leaves alone keeps every character,
// even one the code page cannot hold.
void RegionsView::ShowBestValues() {
    const RegionTexts shown = PanelTexts();
    RegionTexts texts = shown;
    ApplyRegionBestValues(texts);
    for (std::size_t box = 0; box < texts.size(); ++box) {
        if (texts[box] != shown[box]) boxes_[box]->setText(FromGb(texts[box]));
    }
}

}  // namespace velmora
