#include "panels/consorts/consorts_view.h"

namespace velmora {
namespace {

constexpr RosterLook kConsortsLook{
    .caption = {"Label3", "后宫佳丽：", 4800, 360, 975, 255},
    .list = {"List2", "", 4800, 615, 975, 4845},
    .frame = {"Frame4", "Frame4", 7320, 2880, 1575, 2175},
    .modify = {"Command5", "修改", 7680, 5115, 855, 405},
    .rows = {300, 255, 30},  // box height, caption height, caption below the box's top
};

}  // namespace

ConsortsView::ConsortsView(QWidget* form, EditorContext& context, SaveDocument& document)
    : RosterView(form, context, document,
                 {.fields = kConsortFields, .rules = kConsortRoster, .look = kConsortsLook}) {}

}  // namespace velmora
