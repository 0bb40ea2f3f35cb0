// The region panel on frmMain: the 30 region buttons, Frame2 with a box per row of kRegionFields
// for the region shown, and the "修改" and "最佳值" buttons. The regions are read from the
// document, and what the player types or picks goes into the region shown there; the view
// remembers the region shown.
#pragma once

#include "core/save_document.h"
#include "panels/regions/region_boxes.h"
#include "qt/box_edge.h"
#include "qt/wiring.h"

class QPushButton;
class QWidget;

namespace velmora {

class RegionsView {
  public:
    // `document` is the window's loaded save; it must outlive the view.
    RegionsView(QWidget* form, EditorContext& context, SaveDocument& document);
    RegionsView(const RegionsView&) = delete;
    RegionsView& operator=(const RegionsView&) = delete;

    // The region shown; the load reads this one again at its end, so it survives reloads.
    int currentRegion() const { return boxes_.currentRegion(); }

    // Shows the region the load of the document read last, or none (RegionBoxes::ShowLoaded);
    // "最佳值" and "修改" work only when the load placed that region.
    void ShowLoaded();

    // A click on Command2(index): the file read again, then that region shown
    // (RegionBoxes::Select).
    void SelectRegion(int index);

  private:
    void CreateFrame(QWidget* form);

    EditorContext& context_;
    RegionBoxes<QtBoxEdge> boxes_;
    QGroupBox* Frame2 = nullptr;
    QComboBox* Combo1 = nullptr;  // the wealth level
    QPushButton* bestValues_ = nullptr;
    QPushButton* modify_ = nullptr;
    // Last, so that it goes first: no reaction runs on a view being destroyed.
    Wiring wiring_;
};

}  // namespace velmora
