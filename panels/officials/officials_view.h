// The officials' panel on the main window, the roster view set up with the officials' field table
// and rules: Label2 "官员表：" over List1, the roster in file order; Frame5 with a control and its
// caption per row of kOfficialFields (the selected official's six numbers and name in Text9, the
// title in the drop-down Combo2, the post in Label8); Command10 "最佳值" and Command3 "修改" inside
// Frame5. The title and the post are this panel's own controls, which it shows and wires itself.
#pragma once

#include "core/save_document.h"
#include "panels/officials/official_roster.h"
#include "qt/roster_view.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QWidget;

namespace velmora {

class EditorContext;

class OfficialsView {
  public:
    // `document` is the window's loaded save, which the view shows and edits; it outlives the view.
    OfficialsView(QWidget* form, EditorContext& context, SaveDocument& document);
    OfficialsView(const OfficialsView&) = delete;
    OfficialsView& operator=(const OfficialsView&) = delete;

    // Lists the officials the last load of the document placed, in file order. When it read the
    // whole section the first is selected, which shows it; otherwise nothing is selected and the
    // frame is emptied (see RosterView::ShowLoaded).
    void ShowLoaded() { roster_.ShowLoaded(); }

  private:
    // The caption and the control of the title's or the post's row in `frame`; null for a row
    // shown in a text box, which the roster view makes.
    QWidget* MakeControl(QGroupBox* frame, const OfficialField& field);
    // Official `entry`'s title and post; -1: none.
    void ShowControls(int entry);
    void ChooseTitle(int entry);

    SaveDocument& document_;
    // Made while roster_ is constructed, so declared before it.
    QComboBox* Combo2 = nullptr;
    QLabel* Label8 = nullptr;
    RosterView<OfficialField, kOfficialBoxCount> roster_;
};

}  // namespace velmora
