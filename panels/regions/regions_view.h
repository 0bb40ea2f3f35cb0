// The region panel on frmMain: the 30 region buttons, Frame2 with the shown region's 27 values, and
// the "修改" and "最佳值" buttons. The boxes hold the values between a read and a write; the view
// remembers only the region shown and the wealth level read with it.
#pragma once

#include <array>

#include "core/save_document.h"
#include "panels/regions/region_record.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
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
    // Shows region `index` as just read: the frame's caption, the 27 values, the wealth level.
    void ShowRegion(int index, const RegionRecord& record);
    RegionTexts PanelTexts() const;
    void WriteShownRegion();
    void ShowBestValues();

    EditorContext& context_;
    int currentRegion_ = 0;
    int storedWealth_ = 0;  // the wealth level of the region shown, as read or last written

    std::array<QPushButton*, kRegionCount> Command2{};
    QGroupBox* Frame2 = nullptr;
    std::array<QLabel*, region_field::kFieldCount> Label5{};
    std::array<QLineEdit*, region_field::kPopulationCount> Text4{};
    QComboBox* Combo1 = nullptr;
    std::array<QLineEdit*, region_field::kValueCount> Text5{};
    QPushButton* Command6 = nullptr;
    QPushButton* Command8 = nullptr;
};

}  // namespace velmora
