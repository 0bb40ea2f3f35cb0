// The region panel on frmMain: the 30 region buttons, Frame2 with a box per row of kRegionFields
// for the region shown, and the "修改" and "最佳值" buttons. The boxes hold the values between a
// read and a write; the view remembers only the region shown and the wealth level read with it.
#pragma once

#include <array>

#include "core/save_document.h"
#include "panels/regions/region_record.h"
#include "qt/wiring.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace velmora {

class EditorContext;

class RegionsView {
  public:
    RegionsView(QWidget* form, EditorContext& context);
    RegionsView(const RegionsView&) = delete;
    RegionsView& operator=(const RegionsView&) = delete;

    // The region shown; the load reads this one again at its end, so it survives reloads.
    int currentRegion() const { return currentRegion_; }

    // Shows the region the load of `document` read last, when it got that far.
    void ShowLoaded(const SaveDocument& document);

    // A click on Command2(index): reads that region from the save file of the current slot, read
    // once (the slot is reloaded from those bytes first when the file changed on disk). When it
    // cannot be read, the region shown stays selected with its caption and values, so a later
    // write cannot land in another region.
    void SelectRegion(int index);

  private:
    void CreateFrame(QWidget* form);
    // Shows region `index` as just read: the frame's caption, the values, the wealth level.
    void ShowRegion(int index, const RegionValues& values);
    RegionTexts PanelTexts() const;
    void WriteShownRegion();
    void ShowBestValues();

    EditorContext& context_;
    int currentRegion_ = 0;
    int storedWealth_ = 0;  // the wealth level of the region shown, as read or last written

    QGroupBox* Frame2 = nullptr;
    std::array<QLineEdit*, kRegionBoxCount> boxes_{};  // by RegionBox; none for the wealth level
    QComboBox* Combo1 = nullptr;                       // the wealth level
    // Last, so that it goes first: no reaction runs on a view being destroyed.
    Wiring wiring_;
};

}  // namespace velmora
