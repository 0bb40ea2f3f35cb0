/*
 * Builds the region panel's Qt controls on the form and routes their signals into RegionBoxes,
 * which holds all the panel's logic. The constructor places the 30 buttons, then Frame2's rows,
 * then the two action buttons, and only then sets the Tab order. ShowLoaded lets the action
 * buttons follow whether the load placed the region.
 */
#include "panels/regions/regions_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/panel_edits.h"
#include "panels/regions/regions_look.h"
#include "qt/button_caption.h"
#include "qt/control_names.h"
#include "qt/editor_context.h"
#include "qt/field_box.h"
#include "qt/fixed_drop_down.h"

namespace velmora {

RegionsView::RegionsView(QWidget* form, EditorContext& context, SaveDocument& document)
    : context_(context), boxes_(document) {
    QFont buttonFont;
    // Only the size is set on a default font, so the window's family stays.
    buttonFont.setPointSizeF(kRegionButtonPointSize);  // the family follows the window's font
    for (int i = 0; i < kRegionCount; ++i) {
        const ControlLook look = RegionButton(i);
        auto* button = Placed(new QPushButton(form), look);
        button->setFont(buttonFont);
        // This comes after setFont because the wrap is measured with the button's own font
        // metrics.
        SetWrappedCaption(button, FromUtf8(look.text));
        wiring_.On(button, &QPushButton::clicked, [this, i] { SelectRegion(i); });
    }
    CreateFrame(form);
    bestValues_ = MakeButton(form, kRegionBestValues);
    modify_ = MakeButton(form, kRegionModify);
    wiring_.On(bestValues_, &QPushButton::clicked, [this] { boxes_.ApplyBestValues(); });
    wiring_.On(modify_, &QPushButton::clicked, [this] { boxes_.Write(context_); });
    // This must run last: it looks controls up by object name and throws when one is not made yet.
    ApplyTabOrder(form, RegionsTabOrder());
}

void RegionsView::CreateFrame(QWidget* form) {
    Frame2 = Placed(new QGroupBox(FromUtf8(kRegionFrame.text), form), kRegionFrame);
    boxes_.SetFrame(Frame2);
    for (const RegionField& field : kRegionFields) {
        const FramePlace& place = field.place;
        if (field.rule != RegionRule::kWealthLevel) {
            QLineEdit* box =
                MakeFieldBox(Frame2, field.label, place, InitialBoxText(place), kRegionRows);
            boxes_.Set(field.box, box);
            // The box id is captured by value, so each box edits its own field of the region
            // shown.
            wiring_.On(box, &QLineEdit::textChanged, [this, b = field.box] { boxes_.Edit(b); });
            continue;
        }
        MakeFieldCaption(Frame2, field.label, place, kRegionRows);
        // The wealth row gets no line edit, so its box slot stays null, and Texts and ShowLoaded
        // skip it.
        Combo1 = new QComboBox(Frame2);
        boxes_.SetWealthLevel(Combo1);
        MakeFixedDropDown(Combo1, WealthLevel,
                          [this](int entry) { boxes_.ChooseWealthLevel(entry); });
        // Entry 0 shows until a load puts the region's level in the drop-down.
        ShowEntry(Combo1, kWealthEntryBeforeLoad);
        PlaceFieldControl(Combo1, place, kRegionRows);
    }
}

void RegionsView::ShowLoaded() {
    const bool placed = boxes_.ShowLoaded();
    // When the load stopped early, both buttons stay disabled, because the boxes then hold no
    // region.
    bestValues_->setEnabled(placed);
    modify_->setEnabled(placed);
}

void RegionsView::SelectRegion(int index) {
    boxes_.Select(index, context_);
}

}  // namespace velmora
