#include "panels/regions/regions_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "qt/control_names.h"
#include "qt/editor_context.h"
#include "qt/fixed_drop_down.h"
#include "qt/twips.h"

namespace velmora {
namespace {

namespace f = region_field;

// The button grid: six rows of five, each button 975 x 495 twips, from (9000, 120).
constexpr int kGridLeft = 9000, kGridTop = 120, kGridColumns = 5;
constexpr int kButtonStepX = 960, kButtonStepY = 480, kButtonWidth = 975, kButtonHeight = 495;
constexpr double kButtonPointSize = 9.75;

constexpr int kFrameLeft = 9120, kFrameTop = 3120, kFrameWidth = 4695, kFrameHeight = 5175;

// Inside Frame2: three columns of label and box, one row every 360 twips.
struct Column {
    int labelLeft, labelWidth, boxLeft, boxWidth;
};
constexpr Column kLeftColumn{90, 600, 690, 975};       // population, wealth, buildings
constexpr Column kMiddleColumn{1665, 840, 2505, 645};  // state values, level with the buildings
constexpr Column kRightColumn{3150, 840, 3990, 615};   // equipment and training
constexpr int kRowTop = 360, kRowStep = 360, kRowHeight = 315;
constexpr int kLastLeftField = 12, kLastMiddleField = 19;

struct Place {
    const Column& column;
    int row;
};

// Where field `field` (record order, the index of its Label5) sits in the frame.
Place PlaceOf(int field) {
    if (field <= kLastLeftField) return {kLeftColumn, field};
    const int firstMiddleRow = f::kPopulationCount + 1;
    if (field <= kLastMiddleField)
        return {kMiddleColumn, field - kLastLeftField - 1 + firstMiddleRow};
    return {kRightColumn, field - kLastMiddleField - 1};
}

QRect LabelRect(const Place& place) {
    return TwipRect(place.column.labelLeft, kRowTop + kRowStep * place.row, place.column.labelWidth,
                    kRowHeight);
}

QRect BoxRect(const Place& place) {
    return TwipRect(place.column.boxLeft, kRowTop + kRowStep * place.row, place.column.boxWidth,
                    kRowHeight);
}

QLineEdit* CreateBox(QWidget* parent, const char* name, std::size_t index, int field) {
    auto* box = new QLineEdit(QLatin1String(name), parent);
    box->setObjectName(ControlName(name, static_cast<int>(index)));
    box->setGeometry(BoxRect(PlaceOf(field)));
    return box;
}

}  // namespace

RegionsView::RegionsView(QWidget* form, EditorContext& context) : context_(context) {
    QFont buttonFont;
    buttonFont.setPointSizeF(kButtonPointSize);  // the family follows the window's font
    for (std::size_t i = 0; i < Command2.size(); ++i) {
        const int row = static_cast<int>(i) / kGridColumns;
        const int column = static_cast<int>(i) % kGridColumns;
        QPushButton* button = new QPushButton(FromUtf8(RegionTable[i]), form);
        button->setObjectName(ControlName("Command2", i));
        button->setGeometry(TwipRect(kGridLeft + kButtonStepX * column,
                                     kGridTop + kButtonStepY * row, kButtonWidth, kButtonHeight));
        button->setFont(buttonFont);
        QObject::connect(button, &QPushButton::clicked,
                         [this, i] { SelectRegion(static_cast<int>(i)); });
        Command2[i] = button;
    }
    CreateFrame(form);

    Command8 = new QPushButton(QStringLiteral("最佳值"), form);
    Command8->setObjectName(QStringLiteral("Command8"));
    Command8->setGeometry(TwipRect(8040, 6120, 855, 975));
    QObject::connect(Command8, &QPushButton::clicked, [this] { ShowBestValues(); });

    Command6 = new QPushButton(QStringLiteral("修改"), form);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setGeometry(TwipRect(8040, 7200, 855, 975));
    QObject::connect(Command6, &QPushButton::clicked, [this] { WriteShownRegion(); });
}

void RegionsView::CreateFrame(QWidget* form) {
    Frame2 = new QGroupBox(QStringLiteral("河北："), form);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(TwipRect(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight));
    for (std::size_t k = 0; k < Label5.size(); ++k) {
        Label5[k] = new QLabel(FromUtf8(RegionFieldLabels[k]), Frame2);
        Label5[k]->setObjectName(ControlName("Label5", k));
        Label5[k]->setGeometry(LabelRect(PlaceOf(static_cast<int>(k))));
    }
    for (std::size_t k = 0; k < Text4.size(); ++k) {
        Text4[k] = CreateBox(Frame2, "Text4", k, static_cast<int>(k));
    }
    Combo1 = new QComboBox(Frame2);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    MakeFixedDropDown(Combo1, WealthLevel);
    ShowEntry(Combo1, 0);
    Combo1->setGeometry(BoxRect(PlaceOf(f::kPopulationCount)));
    for (std::size_t k = 0; k < Text5.size(); ++k) {
        Text5[k] = CreateBox(Frame2, "Text5", k, f::kPopulationCount + 1 + static_cast<int>(k));
    }
}

void RegionsView::ShowLoaded(const SaveDocument& document) {
    const auto view = document.Region(document.currentRegion());
    if (!view) return;
    if (const auto record = ReadRegion(*view)) ShowRegion(document.currentRegion(), *record);
}

void RegionsView::ShowRegion(int index, const RegionRecord& record) {
    currentRegion_ = index;
    Frame2->setTitle(FromUtf8(RegionTable[static_cast<std::size_t>(index)]) + QLatin1Char(':'));
    const RegionTexts texts = RegionTextsOf(record);
    for (std::size_t k = 0; k < Text4.size(); ++k) Text4[k]->setText(FromGb(texts.population[k]));
    storedWealth_ = record.wealthLevel;
    ShowEntry(Combo1, WealthEntryOf(record.wealthLevel));
    for (std::size_t k = 0; k < Text5.size(); ++k) Text5[k]->setText(FromGb(texts.values[k]));
}

void RegionsView::SelectRegion(int index) {
    const auto file = context_.ReadCurrentFile();
    const SaveSession& session = context_.session;
    if (!file || !session.Reached(LoadStage::kTroops)) return;
    if (const auto record = ReadRegion(RegionView(*file, session.layout.regionBase, index))) {
        ShowRegion(index, *record);
    }
}

RegionTexts RegionsView::PanelTexts() const {
    RegionTexts texts;
    for (std::size_t k = 0; k < Text4.size(); ++k) texts.population[k] = ToGb(Text4[k]->text());
    for (std::size_t k = 0; k < Text5.size(); ++k) texts.values[k] = ToGb(Text5[k]->text());
    return texts;
}

void RegionsView::WriteShownRegion() {
    // After a load that stopped early the boxes hold another file's region: refuse first.
    if (!context_.LoadReached(LoadStage::kComplete)) return;
    const RegionConversion conversion =
        ConvertRegionTexts(PanelTexts(), SelectedEntry(Combo1), storedWealth_);
    if (!conversion.record) {
        context_.showMessage(FromUtf8(conversion.message));
        return;
    }
    const SavePatch patch =
        WriteRegion(context_.session.layout.regionBase, currentRegion_, *conversion.record);
    if (context_.Commit(LoadStage::kComplete, patch))
        storedWealth_ = conversion.record->wealthLevel;
}

// Only the boxes whose text changes are set, so a text the rule leaves alone keeps every character,
// even one the code page cannot hold.
void RegionsView::ShowBestValues() {
    const RegionTexts shown = PanelTexts();
    RegionTexts texts = shown;
    ApplyRegionBestValues(texts);
    for (std::size_t k = 0; k < Text5.size(); ++k) {
        if (texts.values[k] != shown.values[k]) Text5[k]->setText(FromGb(texts.values[k]));
    }
}

}  // namespace velmora
