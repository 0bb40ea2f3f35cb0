/*
 * Builds the officials panel on a generic roster view and supplies only the controls that are not
 * text boxes: the title drop-down Combo2 and the post label Label8. The roster calls MakeControl
 * while it builds Frame5, and ShowControls when the shown entry changes. A title choice goes
 * through SelectOfficialTitle together with the roster's selected entry.
 */
#include "panels/officials/officials_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "panels/officials/officials_look.h"
#include "qt/editor_context.h"
#include "qt/field_box.h"
#include "qt/fixed_drop_down.h"

namespace velmora {

OfficialsView::OfficialsView(QWidget* form, EditorContext& context, SaveDocument& document)
    : document_(document),
      roster_(
          form, context, document,
          {.fields = kOfficialFields,
           .rules = kOfficialRoster,
           .look = kOfficialsLook,
           .tabOrder = OfficialsTabOrder(),
           .listLineAsTyped = true,
           .makeControl = [this](QGroupBox* frame,
                                 const OfficialField& field) { return MakeControl(frame, field); },
           .showControls = [this](int entry) { ShowControls(entry); }}) {}

// Rows shown in text boxes get nullptr here; this view makes controls only for the title and post
// rows.
QWidget* OfficialsView::MakeControl(QGroupBox* frame, const OfficialField& field) {
    switch (field.rule) {
        case OfficialRule::kDropDown:
            MakeFieldCaption(frame, field.label, field.place, OfficialRowHeights(field));
            Combo2 = new QComboBox(frame);
            MakeFixedDropDown(Combo2, NobleTitle, [this](int entry) { ChooseTitle(entry); });
            ShowEntry(Combo2, kTitleEntryBeforeLoad);
            PlaceFieldControl(Combo2, field.place, OfficialRowHeights(field));
            return Combo2;
        case OfficialRule::kShownPost:
            MakeFieldCaption(frame, field.label, field.place, OfficialRowHeights(field));
            Label8 = new QLabel(FromUtf8(InitialBoxText(field.place)), frame);
            PlaceFieldControl(Label8, field.place, OfficialRowHeights(field));
            return Label8;
        case OfficialRule::kZeroTo99:
        case OfficialRule::kRefill:
            break;
    }
    return nullptr;
}

// A negative entry means no official is shown: the drop-down selects no entry and the post label
// is emptied.
void OfficialsView::ShowControls(int entry) {
    if (entry < 0) {
        ShowEntry(Combo2, -1);
        Label8->clear();
        return;
    }
    // A title the game has no name for selects no entry and shows the stored number, which is
    // kept.
    const int title = OfficialNumber(document_, entry, OfficialBox::kTitle);
    // There are seven entries, 0 to 6. A stored 2 selects "伯". A stored 9 or -1 gives nullopt, so
    // no entry is selected and the edit text shows "9" or "-1".
    const auto choice = TitleEntryOf(title);
    ShowEntry(Combo2, choice.value_or(-1));
    if (!choice) Combo2->setEditText(QString::number(title));
    // PostName maps codes 33, 63 and any code outside 0 to 72, such as 80, to "无".
    Label8->setText(FromUtf8(PostName(OfficialNumber(document_, entry, OfficialBox::kPost))));
}

void OfficialsView::ChooseTitle(int entry) {
    // With no official selected, SelectedRecord finds no record, so the choice stores nothing.
    SelectOfficialTitle(document_, roster_.SelectedEntry(), entry);
}

}  // namespace velmora
