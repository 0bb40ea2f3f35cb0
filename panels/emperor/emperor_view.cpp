/*
 * Builds the emperor panel's controls from kEmperorFields and routes their signals into
 * EmperorBoxes, which carries each edit into the document. The constructor places the frame, one
 * box per table row (inside the frame or on the form, as the row's place says), the two buttons
 * and the Tab order. ShowLoaded later refreshes the boxes after a load and enables the buttons
 * only when that load placed the troops.
 */
#include "panels/emperor/emperor_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "core/panel_edits.h"
#include "qt/control_names.h"
#include "qt/field_box.h"

namespace velmora {

EmperorView::EmperorView(QWidget* form, EditorContext& context, SaveDocument& document)
    : context_(context), boxes_(document) {
    auto* frame = Placed(new QGroupBox(FromUtf8(kEmperorFrame.text), form), kEmperorFrame);

    for (const EmperorField& field : kEmperorFields) {
        const EmperorPlace& place = field.place;
        auto* box = MakeFieldBox(place.inFrame ? frame : form, field.label, place,
                                 InitialBoxText(place), kEmperorRows);
        boxes_.Set(field.box, box);
        if (IsShownOnly(field.rule)) SetShowOnly(box, true);
        // Each box captures its own EmperorBox key by value, so a change edits only that box's
        // entry.
        wiring_.On(box, &QLineEdit::textChanged, [this, b = field.box] { boxes_.Edit(b); });
    }
    // raise() lifts this box above its sibling widgets, which otherwise stack in creation order.
    boxes_.box(EmperorBox::kUnlabelled)->raise();

    bestValues_ = MakeButton(form, kEmperorBestValues);
    modify_ = MakeButton(form, kEmperorModify);
    wiring_.On(bestValues_, &QPushButton::clicked, [this] { boxes_.ApplyBestValues(); });
    wiring_.On(modify_, &QPushButton::clicked, [this] { boxes_.Write(context_); });
    // The boxes are made in the table's order, which is the order a load reads them; Tab follows
    // the screen instead.
    ApplyTabOrder(form, EmperorTabOrder());
}

void EmperorView::ShowLoaded() {
    // The buttons follow the value that boxes_.ShowLoaded returns.
    const bool placed = boxes_.ShowLoaded();
    bestValues_->setEnabled(placed);
    modify_->setEnabled(placed);
}

}  // namespace velmora
