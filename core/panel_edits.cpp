/*
 * Maps each panel to the file spans its records occupy and to the load stage that places them, and
 * answers the window's questions about unwritten edits through those spans. SpansOf is the shared
 * step: HoldsEdits, PanelsWithEdits and DropEdits all work over the same spans, so a panel's edits
 * are looked for and dropped over identical ranges. Placed and TakesEdits compare the document's
 * load stage with the panel's WriteStage.
 */
#include "core/panel_edits.h"

#include <algorithm>
#include <utility>

namespace velmora {
namespace {

// A span of file offsets [begin, end).
using Span = std::pair<int, int>;

// The file offsets of the panel's records under the document's layout, as far as the load placed
// them; the emperor's head and troops are two spans.
std::array<Span, 2> SpansOf(const SaveDocument& document, Panel panel) {
    const SaveLayout& layout = document.layout();
    // The troops and region offsets come from the layout and are used only once the load reached
    // kChildren; before that those spans stay the empty [0, 0).
    const bool regionsKnown = document.stage() >= LoadStage::kChildren;
    switch (panel) {
        case Panel::kEmperor: {
            const Span troops =
                regionsKnown ? Span{layout.troopsOffset, layout.troopsOffset + kTroopsReadSize}
                             : Span{};
            return {Span{0, head::kReadSize}, troops};
        }
        case Panel::kOfficials:
            // The span ends where record number officialsRead() would start, so it covers only the
            // records the load read.
            return {Span{kOfficialBase, OfficialRecordOffset(document.officialsRead())}, {}};
        case Panel::kConsorts:
            return {Span{layout.consortBase,
                         ConsortRecordOffset(layout.consortBase, document.consortsRead())},
                    {}};
        case Panel::kChildren:
            return {Span{layout.childBase,
                         ChildRecordOffset(layout.childBase, document.childrenRead())},
                    {}};
        case Panel::kRegions:
            return {regionsKnown ? Span{layout.regionBase,
                                        RegionRecordOffset(layout.regionBase, kRegionCount)}
                                 : Span{},
                    {}};
    }
    // Reached only for a value outside the enum: two empty spans.
    return {};
}

}  // namespace

std::string_view PanelName(Panel panel) {
    switch (panel) {
        case Panel::kEmperor:
            return "皇帝";
        case Panel::kOfficials:
            return "官员";
        case Panel::kConsorts:
            return "后妃";
        case Panel::kChildren:
            return "儿女";
        case Panel::kRegions:
            return "地区";
    }
    return {};
}

// The emperor's write needs the troops placed; the regions need a complete load.
LoadStage WriteStage(Panel panel) {
    switch (panel) {
        case Panel::kEmperor:
            return LoadStage::kTroops;
        case Panel::kOfficials:
            return LoadStage::kOfficials;
        case Panel::kConsorts:
            return LoadStage::kConsorts;
        case Panel::kChildren:
            return LoadStage::kChildren;
        case Panel::kRegions:
            return LoadStage::kComplete;
    }
    return LoadStage::kComplete;
}

bool Placed(const SaveDocument& document, Panel panel) {
    return document.stage() >= WriteStage(panel);
}

bool TakesEdits(const SaveDocument& document, Panel panel) {
    return TakesEdits(document, WriteStage(panel));
}

bool HoldsEdits(const SaveDocument& document, Panel panel) {
    // The second span is empty for every panel but the emperor's, whose head and troops are
    // checked separately.
    return std::ranges::any_of(SpansOf(document, panel), [&document](const Span& span) {
        return document.EditedWithin(span.first, span.second);
    });
}

std::vector<Panel> PanelsWithEdits(const SaveDocument& document) {
    std::vector<Panel> panels;
    // Walking kPanels keeps the result in the window's order.
    std::ranges::copy_if(kPanels, std::back_inserter(panels),
                         [&document](Panel panel) { return HoldsEdits(document, panel); });
    return panels;
}

void DropEdits(SaveDocument& document, Panel panel) {
    // Drops over exactly the spans HoldsEdits checks.
    for (const auto& [begin, end] : SpansOf(document, panel)) document.DropEdits(begin, end);
}

std::string WindowCaption(const SaveDocument& document) {
    // Asks the whole document, not the panels' spans.
    return document.HasEdits() ? "Velmora *" : "Velmora";
}

}  // namespace velmora
