/*
 * Builds the consort panel as a roster view from the consorts' field table, rules, look and Tab
 * order, giving the boxes no initial texts.
 */
#include "panels/consorts/consorts_view.h"

#include "panels/consorts/consorts_look.h"

namespace velmora {

ConsortsView::ConsortsView(QWidget* form, EditorContext& context, SaveDocument& document)
    : RosterView(form, context, document,
                 {.fields = kConsortFields,
                  .rules = kConsortRoster,
                  .look = kConsortsLook,
                  .tabOrder = ConsortsTabOrder()}) {}

}  // namespace velmora
