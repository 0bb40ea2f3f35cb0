// The region panel's boxes as both windows work them: the region a load placed, or none; a click
// on a region's button (the file read again, the question before edits are dropped); a box's
// change and the wealth level's choice run through their rules; "最佳值"; and "修改". Written once
// over the window's text and controls: `Edge` as in core/roster_boxes.h, with, besides,
//     using FrameHandle = ...;  void SetTitle(FrameHandle frame, const Text& title);
//     static Text FromUtf8(std::string_view utf8);
//     using DropDownHandle = ...;                             // a drop-down of fixed entries
//     void ShowChoice(DropDownHandle list, int entry);        // -1: none
//     int Choice(DropDownHandle list);                        // -1: none chosen
//     void EnableChoice(DropDownHandle list, bool enabled);
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "core/panel_edits.h"
#include "core/save_document.h"
#include "panels/regions/region_record.h"
#include "panels/regions/regions_look.h"

namespace velmora {

template <typename Edge>
class RegionBoxes {
  public:
    using BoxHandle = typename Edge::BoxHandle;
    using FrameHandle = typename Edge::FrameHandle;
    using DropDownHandle = typename Edge::DropDownHandle;

    // The boxes over `document`, the window's, which each load reassigns.
    explicit RegionBoxes(SaveDocument& document, Edge edge = {})
        : document_(document), edge_(std::move(edge)) {}

    void Set(RegionBox box, BoxHandle handle) { boxes_[At(box)] = handle; }
    void SetFrame(FrameHandle frame) { frame_ = frame; }
    void SetWealthLevel(DropDownHandle list) { wealthLevel_ = list; }

    // The region shown; the load reads this one again at its end, so it survives reloads.
    int currentRegion() const { return currentRegion_; }

    // Shows the region the load of the document read last, when it got that far; otherwise the
    // boxes and the wealth level are emptied (before any region was shown they keep their initial
    // texts) and disabled. True when "最佳值" and "修改" work: the load placed the region.
    bool ShowLoaded() {
        const auto view = document_.Region(document_.currentRegion());
        if (const auto values = view ? ReadRegion(*view) : std::nullopt) {
            Show(document_.currentRegion(), *values);
        } else {
            for (BoxHandle box : boxes_) {
                if (!box) continue;
                edge_.Enable(box, false);
                if (filled_) edge_.ClearQuietly(box);
            }
            edge_.EnableChoice(wealthLevel_, false);
            if (filled_) edge_.ShowChoice(wealthLevel_, -1);
        }
        return Placed(document_, Panel::kRegions);
    }

    // A click on region `index`'s button: reads the save file of the current slot once, has the
    // window reload the document from those bytes when the file changed on disk, then shows that
    // region from the document. When it cannot be read, the region shown stays with its caption and
    // values, so a later write cannot land in another region. While the panel holds unwritten
    // edits, another region first asks whether to drop them (no: nothing changes, nothing is
    // read), and drops them when it shows the other region; the region shown keeps them shown.
    template <typename Context>
    void Select(int index, Context& context) {
        const bool edited = HoldsEdits(document_, Panel::kRegions);
        if (edited && index == currentRegion_) {
            context.ReadCurrentFile();  // only a save the game made meanwhile is read
            return;
        }
        if (edited && !context.DropsEdits()) return;
        if (!context.ReadCurrentFile()) return;  // the document is not the file's: nothing shown
        const auto view = document_.Region(index);
        const auto values = view ? ReadRegion(*view) : std::nullopt;
        if (!values) return;  // the region shown stays, with its edits
        DropEdits(document_, Panel::kRegions);
        Show(index, *values);
    }

    // The text of `box` changed, or the wealth level `entry` was chosen.
    void Edit(RegionBox box) {
        EditRegionField(document_, currentRegion_, box, edge_.ToGb(edge_.TextOf(boxes_[At(box)])));
    }
    void ChooseWealthLevel(int entry) { SelectWealthLevel(document_, currentRegion_, entry); }

    // Only the boxes whose text changes are set, so a text the rule leaves alone keeps every
    // character, even one the code page cannot hold.
    void ApplyBestValues() {
        const RegionTexts shown = Texts();
        RegionTexts texts = shown;
        ApplyRegionBestValues(texts);
        for (std::size_t box = 0; box < texts.size(); ++box) {
            if (texts[box] != shown[box]) edge_.SetText(boxes_[box], edge_.FromGb(texts[box]));
        }
    }

    // "修改": refused first after a load that stopped early (the emptied boxes are no region to
    // convert); then the rules' answer goes to `context.CommitAnswer`. True when written.
    template <typename Context>
    bool Write(Context& context) {
        if (!context.LoadReached(LoadStage::kComplete)) return false;
        const RegionInput input{Texts(), edge_.Choice(wealthLevel_)};
        return context.CommitAnswer(LoadStage::kComplete,
                                    WriteRegion(document_, currentRegion_, input), document_,
                                    [this](int field) { FocusForTyping(field); });
    }

  private:
    // Gives the box of `field` (a box id; none for a row without a box) the focus to type over.
    void FocusForTyping(int field) {
        if (const BoxHandle handle = boxes_[std::size_t(field)]) edge_.FocusForTyping(handle);
    }
    static std::size_t At(RegionBox box) { return static_cast<std::size_t>(box); }

    // Shows region `index` as just read: the frame's caption, the values, the wealth level.
    void Show(int index, const RegionValues& values) {
        const SaveDocument::Showing showing(document_);
        currentRegion_ = index;
        edge_.SetTitle(frame_, edge_.FromUtf8(RegionFrameTitle(index)));
        const RegionTexts texts = RegionTextsOf(values);
        for (const RegionField& field : kRegionFields) {
            const std::size_t box = At(field.box);
            if (field.rule == RegionRule::kWealthLevel) {
                edge_.EnableChoice(wealthLevel_, true);
                edge_.ShowChoice(wealthLevel_, WealthEntryOf(values[box]));
            } else {
                edge_.Enable(boxes_[box], true);
                edge_.SetText(boxes_[box], edge_.FromGb(texts[box]));
            }
        }
        filled_ = true;
    }

    // The texts of the boxes (GB2312), by RegionBox; "" for the wealth level's.
    RegionTexts Texts() const {
        RegionTexts texts;
        for (std::size_t box = 0; box < texts.size(); ++box) {
            if (boxes_[box]) texts[box] = edge_.ToGb(edge_.TextOf(boxes_[box]));
        }
        return texts;
    }

    SaveDocument& document_;
    Edge edge_;
    int currentRegion_ = 0;
    FrameHandle frame_{};
    std::array<BoxHandle, kRegionBoxCount> boxes_{};  // none for the wealth level
    DropDownHandle wealthLevel_{};
    bool filled_ = false;  // whether a region has been shown yet
};

}  // namespace velmora
