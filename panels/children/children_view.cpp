/*
 * Builds the children panel as a roster view from the children's field table, rules, look and Tab
 * order, with the boxes' texts before the first load and list lines following typed names.
 */
#include "panels/children/children_view.h"

#include "panels/children/children_look.h"

namespace velmora {

ChildrenView::ChildrenView(QWidget* form, EditorContext& context, SaveDocument& document)
    : RosterView(form, context, document,
                 {.fields = kChildFields,
                  .rules = kChildRoster,
                  .look = kChildrenLook,
                  .tabOrder = ChildrenTabOrder(),
                  .initialTexts = kChildInitialTexts,
                  .listLineAsTyped = true}) {}

}  // namespace velmora
