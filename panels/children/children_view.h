// The children panel on the main window, the roster view set up with the children's field table
// and rules: Label4(0) "儿女：" over List3, the children; Frame3 with the selected child's four
// boxes Text6(0) to Text6(3) beside their captions Label4(1) to Label4(4); Command4 "修改" on the
// form.
#pragma once

#include "core/save_document.h"
#include "panels/children/child_roster.h"
#include "qt/roster_view.h"

namespace velmora {

class ChildrenView : public RosterView<ChildField, kChildBoxCount> {
  public:
    ChildrenView(QWidget* form, EditorContext& context, SaveDocument& document);
};

}  // namespace velmora
