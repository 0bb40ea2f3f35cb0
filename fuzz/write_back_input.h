// The input of the write-back fuzz target, as FuzzedDataProvider takes it apart: kTextCount box
// texts from the front (each ends with a backslash and one more byte), the save's bytes, and at the
// very end the panel (last byte) and the record index (the byte before it). An empty text leaves
// its box as the load filled it; the last text is a control: its first byte's lowest bit presses
// "最佳值", its second byte picks the title or the wealth level.
#pragma once

#include <string>
#include <vector>

namespace velmora::fuzz {

inline constexpr int kTextCount = 32;
inline constexpr std::size_t kMaxTextLength = 24;

enum Panel { kEmperor, kOfficial, kConsort, kChild, kRegion, kPanelCount };

// An input of the target's format; `texts` are padded with empty texts to kTextCount.
inline std::string WriteBackInput(const std::vector<std::string>& texts, const std::string& save,
                                  int index, int panel) {
    std::string input;
    for (int i = 0; i < kTextCount; ++i) {
        const std::string text = i < static_cast<int>(texts.size()) ? texts[i] : "";
        for (char c : text) input += c == '\\' ? std::string("\\\\") : std::string(1, c);
        input += "\\;";
    }
    input += save;
    input += static_cast<char>(index);
    input += static_cast<char>(panel);
    return input;
}

}  // namespace velmora::fuzz
