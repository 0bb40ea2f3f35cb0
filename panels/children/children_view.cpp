#include "panels/children/children_view.h"

namespace velmora {
namespace {

constexpr RosterLook kChildrenLook{
    .caption = {"Label4_0", "儿女：", 6000, 360, 1095, 255},
    .list = {"List3", "", 6000, 615, 1095, 4845},
    .frame = {"Frame3", "Frame3", 7320, 360, 1575, 1695},
    .modify = {"Command4", "修改", 7680, 2115, 855, 405},
    .rows = {300, 255, 30},  // box height, caption height, caption below the box's top
};

}  // namespace

ChildrenView::ChildrenView(QWidget* form, EditorContext& context, SaveDocument& document)
    : RosterView(form, context, document,
                 {.fields = kChildFields,
                  .rules = kChildRoster,
                  .look = kChildrenLook,
                  .initialTexts = {"1", "", "1", "1"},  // by ChildBox
                  .listLineAsTyped = true}) {}

}  // namespace velmora
