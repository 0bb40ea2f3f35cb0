// The window's view of the player's unwritten edits: which panels hold them, the caption that says
// so, dropping one panel's, and whether the last load placed what a panel's "修改" writes. The Qt
// window and the Windows window both ask here; neither decides it itself.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/save_document.h"
#include "core/save_layout.h"

namespace velmora {

// The panels that edit the save, in the window's order.
enum class Panel { kEmperor, kOfficials, kConsorts, kChildren, kRegions };
inline constexpr std::array<Panel, 5> kPanels{Panel::kEmperor, Panel::kOfficials, Panel::kConsorts,
                                              Panel::kChildren, Panel::kRegions};

// The panel's name as the status line gives it (UTF-8): "皇帝", "官员", "后妃", "儿女", "地区".
std::string_view PanelName(Panel panel);

// The load stage that places everything the panel's "修改" writes.
LoadStage WriteStage(Panel panel);
// Whether the load of `document` placed the panel's section: its "修改" and "最佳值" work only
// then, and its boxes show only what the load read.
bool Placed(const SaveDocument& document, Panel panel);
// Whether the panel's boxes take the player's edits (TakesEdits of its WriteStage).
bool TakesEdits(const SaveDocument& document, Panel panel);

// Whether `document` holds edits of the panel's records not yet written.
bool HoldsEdits(const SaveDocument& document, Panel panel);
// The panels holding such edits, in kPanels order.
std::vector<Panel> PanelsWithEdits(const SaveDocument& document);
// Drops the panel's edits: its records read as the file holds them again.
void DropEdits(SaveDocument& document, Panel panel);

// The window's caption: "Velmora", and "Velmora *" while the document holds unwritten edits.
std::string WindowCaption(const SaveDocument& document);

// What the window asks before a choice of the player's would drop unwritten edits, and its two
// answers (UTF-8).
inline constexpr std::string_view kDropEditsQuestion = "有未写入的修改，放弃吗？";
inline constexpr std::string_view kDropEdits = "放弃";
inline constexpr std::string_view kKeepEdits = "取消";

}  // namespace velmora
