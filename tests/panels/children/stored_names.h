// Children's names whose stored Big5 bytes read as GB2312 text that encodes back to other bytes,
// for the tests of a name typed over and typed back: 丑 (A4 A1) and 儿 (A4 49) read as 丑 and 儿,
// which encode as 醜 (C1 E0) and 兒 (A8 E0). A write that re-encoded such a name would change it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "panels/children/child_roster.h"
#include "tests/support/save_builder.h"

namespace velmora::testing {

// A field of child 0: its bytes, the text the box shows for them (UTF-8) and another name to type
// first.
struct StoredChildName {
    const char* name;
    ChildBox box;
    std::string_view stored;
    const char* shown;
    const char* other;
};

inline constexpr StoredChildName kStoredNames[] = {
    {"name", ChildBox::kName, {"\xA4\xA1\xA4\x49", 4}, "丑儿", "李治"},
    {"mother", ChildBox::kMother, {"\xA4\xA1\x20\x20\xA4\x49", 6}, "丑 儿", "长孙氏"},
};

// The file offset of the field of `box` of child 0 in `contents` built.
inline int StoredNameAt(const SaveContents& contents, ChildBox box) {
    return BuiltChildBase(contents) + ChildFieldOf(box).offset;
}

// `contents` built, with the field of `box` of child 0 holding `stored`.
inline std::vector<std::uint8_t> BuildWithStoredName(const SaveContents& contents, ChildBox box,
                                                     std::string_view stored) {
    std::vector<std::uint8_t> bytes = BuildSave(contents);
    std::copy(stored.begin(), stored.end(), bytes.begin() + StoredNameAt(contents, box));
    return bytes;
}

}  // namespace velmora::testing
