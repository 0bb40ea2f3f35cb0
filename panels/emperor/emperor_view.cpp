#include "panels/emperor/emperor_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "qt/control_names.h"
#include "qt/twips.h"

namespace velmora {
namespace {

constexpr int kBoxHeight = 330;
constexpr int kLabelHeight = 255;
constexpr int kLabelDrop = 45;  // a label's text sits level with its box's text

// One text box and its caption. A box of a control array is named "<control>_<index>".
struct BoxPlace {
    EmperorBox box;
    const char* control;
    int index;  // -1 outside a control array
    int label;  // index of its Label1/Label9 caption, -1 for none
    const char* labelControl;
    bool inFrame;  // inside Frame1, positions relative to the frame
    int labelLeft, labelWidth, left, top, width;
};

// The emperor frame: name, era name, then the attributes in one column.
constexpr int kFrameRow0 = 360, kFrameRowStep = 375;
constexpr int FrameRow(int row) {
    return kFrameRow0 + kFrameRowStep * row;
}
// The calendar and court column below the frame: eight boxes from top 6000 to 8640.
constexpr int CourtRow(int row) {
    return 6000 + (8640 - 6000) * row / 7;
}
// The troops: three columns along the bottom.
constexpr int kTroopsTop[] = {8400, 8760, 9120};
constexpr int kTroopsLabelLeft[] = {3720, 6120, 8520};
constexpr int kTroopsLabelWidth = 1080;
constexpr int kTroopsBoxWidth = 1095;

constexpr BoxPlace Framed(EmperorBox box, const char* control, int index, int label, int row) {
    return {box, control, index, label, "Label1", true, 120, 1320, 1440, FrameRow(row), 1215};
}
constexpr BoxPlace Court(EmperorBox box, const char* control, int index, const char* labelControl,
                         int label, int row) {
    return {box, control, index, label, labelControl, false, 240, 1080, 1320, CourtRow(row), 1215};
}
constexpr BoxPlace Troop(EmperorBox box, const char* control, int index, int label, int slot) {
    const int column = slot / 3;
    return {box,
            control,
            index,
            label,
            "Label1",
            false,
            kTroopsLabelLeft[column],
            kTroopsLabelWidth,
            kTroopsLabelLeft[column] + kTroopsLabelWidth,
            kTroopsTop[slot % 3],
            kTroopsBoxWidth};
}

using B = EmperorBox;
constexpr BoxPlace kPlaces[] = {
    Framed(B::kEmperorName, "Text3", -1, 11, 0),
    Framed(B::kEraName, "Text2", -1, 10, 1),
    Framed(B::kAge, "Text1", 0, 0, 2),
    Framed(B::kLifespan, "Text1", 2, 1, 3),
    Framed(B::kCurrentStamina, "Text1", 4, 2, 4),
    Framed(B::kStamina, "Text1", 3, 3, 5),
    Framed(B::kWisdom, "Text1", 5, 4, 6),
    Framed(B::kCharm, "Text1", 6, 5, 7),
    Framed(B::kMartialArts, "Text1", 7, 6, 8),
    Framed(B::kTalent, "Text1", 8, 7, 9),
    Framed(B::kHealth, "Text1", 9, 8, 10),
    Framed(B::kHappiness, "Text1", 10, 9, 11),
    Framed(B::kPrestige, "Text1", 11, 14, 12),
    // No caption; right of the attribute column, reaching past the frame's right edge.
    {B::kUnlabelled, "Text1", 1, -1, "", false, 0, 0, 3000, 600 + FrameRow(2), 660},
    Court(B::kYear, "Text10", 0, "Label9", 0, 0),
    Court(B::kMonth, "Text10", 1, "Label9", 1, 1),
    Court(B::kTenDayPeriod, "Text10", 2, "Label9", 2, 2),
    Court(B::kLabourers, "Text11", -1, "Label1", 13, 3),
    Court(B::kTreasuryCash, "Text13", -1, "Label1", 15, 4),
    Court(B::kTaxRevenue, "Text12", -1, "Label1", 16, 5),
    Court(B::kOfficialSalaries, "Text14", -1, "Label1", 17, 6),
    Court(B::kSoldierPay, "Text15", -1, "Label1", 19, 7),
    Troop(B::kCentralSoldiers, "Text7", -1, 12, 0),
    Troop(B::kSwords, "Text16", 0, 25, 1),
    Troop(B::kSpears, "Text16", 1, 24, 2),
    Troop(B::kWarHorses, "Text16", 2, 23, 3),
    Troop(B::kHelmets, "Text16", 3, 22, 4),
    Troop(B::kLeatherArmour, "Text16", 4, 21, 5),
    Troop(B::kLeatherShields, "Text16", 5, 20, 6),
    Troop(B::kTraining, "Text16", 6, 18, 7),
};

QPushButton* MakeButton(QWidget* form, const char* name, const char* caption, int top) {
    auto* button = new QPushButton(QString::fromUtf8(caption), form);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(TwipRect(2640, top, 855, 975));
    return button;
}

}  // namespace

EmperorView::EmperorView(QWidget* form, EditorContext& context) : QObject(form), context_(context) {
    auto* frame = new QGroupBox(QStringLiteral("皇帝属性:"), form);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(TwipRect(240, 600, 3255, 5295));

    for (const BoxPlace& place : kPlaces) {
        QWidget* parent = place.inFrame ? frame : form;
        if (place.label >= 0) {
            auto* label = new QLabel(FromUtf8(EmperorLabel(place.box)), parent);
            label->setObjectName(ControlName(place.labelControl, place.label));
            label->setGeometry(
                TwipRect(place.labelLeft, place.top + kLabelDrop, place.labelWidth, kLabelHeight));
        }
        auto* box = new QLineEdit(QString::fromLatin1(place.control), parent);
        box->setObjectName(ControlName(place.control, place.index));
        box->setGeometry(TwipRect(place.left, place.top, place.width, kBoxHeight));
        boxes_[static_cast<std::size_t>(place.box)] = box;
    }
    Box(EmperorBox::kUnlabelled)->raise();

    connect(MakeButton(form, "Command9", "最佳值", 6120), &QPushButton::clicked, this,
            &EmperorView::ApplyEmperorBestValues);
    connect(MakeButton(form, "Command1", "修改", 7200), &QPushButton::clicked, this,
            &EmperorView::WriteEmperor);
}

void EmperorView::ShowLoaded(const SaveDocument& document) {
    const EmperorHead head = ReadEmperorHead(document.Head());
    if (head.eraName) loadedEraName_ = *head.eraName;
    if (head.emperorName) loadedEmperorName_ = *head.emperorName;
    Show(head.texts);
    if (const auto troops = document.Troops()) Show(TroopsTexts(*troops));
}

void EmperorView::ApplyEmperorBestValues() {
    Show(EmperorBestValues());
}

void EmperorView::WriteEmperor() {
    // After a load that stopped early the boxes hold another file's values, or none: refuse first.
    if (!context_.LoadReached(LoadStage::kTroops)) return;
    EmperorInput input;
    for (int i = 0; i < kEmperorBoxCount; ++i) {
        input[static_cast<std::size_t>(i)] = ToGb(boxes_[static_cast<std::size_t>(i)]->text());
    }
    // A name box still showing the name as loaded gives the loaded text, so that bytes the window
    // cannot show as GBK go back as they were instead of as "?".
    for (const auto& [box, loaded] : {std::pair{EmperorBox::kEraName, &loadedEraName_},
                                      std::pair{EmperorBox::kEmperorName, &loadedEmperorName_}}) {
        const QString text = Box(box)->text();
        if (text == FromGb(loaded->text)) {
            input[static_cast<std::size_t>(box)] = loaded->text;
        } else if (context_.RefusesUnencodable(text)) {
            return;
        }
    }
    const EmperorWrite write =
        velmora::WriteEmperor(input, loadedEraName_, loadedEmperorName_, context_.session.layout);
    if (!write.message.empty()) {
        context_.showMessage(FromUtf8(write.message));
    } else if (!write.ok()) {
        context_.ShowNameRefusal(write.refusedName, {});
    } else {
        context_.Commit(LoadStage::kTroops, write.patch);
    }
}

void EmperorView::Show(const EmperorTexts& texts) {
    for (const auto& [box, text] : texts) Box(box)->setText(FromGb(text));
}

QLineEdit* EmperorView::Box(EmperorBox box) const {
    return boxes_[static_cast<std::size_t>(box)];
}

}  // namespace velmora
