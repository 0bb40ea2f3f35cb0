// The region panel on frmMain: the 30 region buttons, Frame2 with a box per row of kRegionFields
// for the region shown, and the "修改" and "最佳值" buttons. The regions are read from the
// document, and what the player types or picks goes into the region shown there; the view
// remembers the region shown.
#pragma once

#include <array>

#include "core/save_document.h"
#include "panels/regions/region_record.h"
#include "qt/wiring.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velmora {

class EditorContext;

class RegionsView {
  public:
    // `document` is the window's loaded save; it must outlive the view.
    RegionsView(QWidget* form, EditorContext& context, SaveDocument& document);
    RegionsView(const RegionsView&) = delete;
    RegionsView& operator=(const RegionsView&) = delete;

    // The region shown; the load reads this one again at its end, so it survives reloads.
    int currentRegion() const { return currentRegion_; }

    // Shows the region the load of the document read last, when it got that far; otherwise the
    // frame's boxes are emptied and disabled (before any region was shown they keep their initial
    // texts). "最佳值" and "修改" work only when the load placed that region.
    void ShowLoaded();

    // A click on Command2(index): reads the save file of the current slot once, has the window
    // reload the document from those bytes when the file changed on disk, then shows that region
    // from the document. When it cannot be read, the region shown stays selected with its caption
    // and values, so a later write cannot land in another region. While the panel holds unwritten
    // edits, another region first asks whether to drop them (no: nothing changes, nothing is read),
    // and drops them when it shows the other region; the region shown keeps them shown.
    void SelectRegion(int index);

  private:
    void CreateFrame(QWidget* form);
    // Shows region `index` as just read: the frame's caption, the values, the wealth level.
    void ShowRegion(int index, const RegionValues& values);
    // No region shown: the boxes and the wealth level empty and disabled.
    void ClearRegion();
    RegionTexts PanelTexts() const;
    void WriteShownRegion();
    void ShowBestValues();

    EditorContext& context_;
    SaveDocument& document_;
    int currentRegion_ = 0;

    QGroupBox* Frame2 = nullptr;
    std::array<QLineEdit*, kRegionBoxCount> boxes_{};  // by RegionBox; none for the wealth level
    QComboBox* Combo1 = nullptr;                       // the wealth level
    QPushButton* bestValues_ = nullptr;
    QPushButton* modify_ = nullptr;
    bool filled_ = false;  // whether a region has been shown yet
    // Last, so that it goes first: no reaction runs on a view being destroyed.
    Wiring wiring_;
};

}  // namespace velmora
