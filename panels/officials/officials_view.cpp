#include "panels/officials/officials_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "qt/editor_context.h"
#include "qt/field_box.h"
#include "qt/fixed_drop_down.h"

namespace velmora {
namespace {

// The heights of a row of Frame5 by its control, in twips: a text box or the title's drop-down,
// with its caption level with the box's text; the post's text, level with its caption.
constexpr RowHeights kTextRow{270, 210, 120};
constexpr RowHeights kTitleRow{330, 210, 120};
constexpr RowHeights kPostRow{210, 210, 0};

constexpr RosterLook kOfficialsLook{
    .caption = {"Label2", "官员表：", 3720, 120, 855, 255},
    .list = {"List1", "", 3720, 360, 975, 5100},
    .frame = {"Frame5", "Frame5", 3720, 5640, 4095, 2535},
    .modify = {"Command3", "修改", 2400, 1920, 1335, 495},
    .bestValues = {"Command10", "最佳值", 2400, 1440, 1335, 495},
    .buttonsInFrame = true,
    .rows = kTextRow,
};

}  // namespace

OfficialsView::OfficialsView(QWidget* form, EditorContext& context, SaveDocument& document)
    : document_(document),
      roster_(
          form, context, document,
          {.fields = kOfficialFields,
           .rules = kOfficialRoster,
           .look = kOfficialsLook,
           .listLineAsTyped = true,
           .makeControl = [this](QGroupBox* frame,
                                 const OfficialField& field) { return MakeControl(frame, field); },
           .showControls = [this](int entry) { ShowControls(entry); }}) {}

QWidget* OfficialsView::MakeControl(QGroupBox* frame, const OfficialField& field) {
    switch (field.rule) {
        case OfficialRule::kDropDown:
            MakeFieldCaption(frame, field.label, field.place, kTitleRow);
            Combo2 = new QComboBox(frame);
            MakeFixedDropDown(Combo2, NobleTitle, [this](int entry) { ChooseTitle(entry); });
            ShowEntry(Combo2, kTitleCount - 1);  // "无"
            PlaceFieldControl(Combo2, field.place, kTitleRow);
            return Combo2;
        case OfficialRule::kShownPost:
            MakeFieldCaption(frame, field.label, field.place, kPostRow);
            Label8 = new QLabel(QStringLiteral("Label8"), frame);
            PlaceFieldControl(Label8, field.place, kPostRow);
            return Label8;
        case OfficialRule::kZeroTo99:
        case OfficialRule::kRefill:
            break;
    }
    return nullptr;
}

void OfficialsView::ShowControls(int entry) {
    // A title the game has no name for selects no entry and shows the stored number, which is
    // kept.
    const int title = OfficialNumber(document_, entry, OfficialBox::kTitle);
    const auto choice = TitleEntryOf(title);
    ShowEntry(Combo2, choice.value_or(-1));
    if (!choice) Combo2->setEditText(QString::number(title));
    Label8->setText(FromUtf8(PostName(OfficialNumber(document_, entry, OfficialBox::kPost))));
}

void OfficialsView::ChooseTitle(int entry) {
    SelectOfficialTitle(document_, roster_.SelectedEntry(), entry);
}

}  // namespace velmora
