/*
 * Each id comes from the name's position in one fixed list of object names, built on the first
 * call and kept for the run. The list holds the window's Tab order first, then the five frames,
 * then each shown post and finally the status line.
 */
#include "win32/control_ids.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_look.h"

namespace velmora::win32 {
namespace {

constexpr int kFirstId = 100;

// The named controls in id order.
std::vector<std::string> NamedControls() {
    std::vector<std::string> names = WindowTabOrder();
    for (const ControlLook* shown : {&kEmperorFrame, &kOfficialsLook.frame, &kConsortsLook.frame,
                                     &kChildrenLook.frame, &kRegionFrame}) {
        names.push_back(ObjectName(*shown));
    }
    for (const OfficialField& field : kOfficialFields) {
        if (field.rule == OfficialRule::kShownPost) {
            names.push_back(ObjectName(field.place.control, field.place.index));
        }
    }
    names.push_back(kStatusLine);
    return names;
}

}  // namespace

int ControlId(std::string_view objectName) {
    static const std::vector<std::string> names = NamedControls();
    const auto found = std::find(names.begin(), names.end(), objectName);
    // The id is kFirstId plus the name's position: the third name in the list gets 102. A name
    // that is not listed gets kNoId. Since std::find stops at the first match, a name listed twice
    // keeps its first id.
    return found == names.end() ? kNoId : kFirstId + static_cast<int>(found - names.begin());
}

}  // namespace velmora::win32
