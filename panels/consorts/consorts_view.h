// The consort panel on the main window, the roster view set up with the consorts' field table and
// rules: Label3 "后宫佳丽：" over List2, the 28 consorts; Frame4 with the selected consort's five
// boxes Text8(0) to Text8(4) beside their captions Label6; Command5 "修改" on the form.
#pragma once

#include "core/save_document.h"
#include "panels/consorts/consort_roster.h"
#include "qt/roster_view.h"

namespace velmora {

class ConsortsView : public RosterView<ConsortField, kConsortBoxCount> {
  public:
    ConsortsView(QWidget* form, EditorContext& context, SaveDocument& document);
};

}  // namespace velmora
