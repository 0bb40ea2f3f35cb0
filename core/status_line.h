// The status line under the form: what the last load or write did, or why a write was refused, in
// the words the player reads (UTF-8). The Qt window and the Windows window show these texts as
// they are.
#pragma once

#include <array>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/panel_edits.h"
#include "core/save_file.h"
#include "core/save_layout.h"

namespace velmora {

// The save slots as the slot box lists them: slot n is entry n - 1.
inline constexpr std::array<std::string_view, 5> kSlotNames{"存档一", "存档二", "存档三", "存档四",
                                                            "存档五"};

// The local time of `when` as "12:03:05".
std::string ClockText(std::time_t when);

// After a write to `savePath`: "12:03:05 已写入 king2.sav（备份
// backups/king2-20261213-120305.sav）", naming `backup`, the backup made of the save in this run,
// by its place beside the save; without one the parenthesis is left out.
std::string WrittenStatus(std::time_t when, const std::filesystem::path& savePath,
                          const std::filesystem::path* backup);

// What a load of slot `slot` (1 to kSaveSlots) found.
struct LoadReport {
    std::time_t when;
    int slot;
    std::filesystem::path savePath;
    ReadError read;              // why the file could not be read; kNone when it was
    bool likeASave;              // false: the file was read, but its bytes are not a save's
    LoadStage stage;             // how far the load got
    std::vector<Panel> dropped;  // the panels whose unwritten edits the load dropped
};

// After a load: the slot and when it was read ("12:03:05 已读取存档二 king2.sav"), with what a load
// that stopped early could not show; for a slot without a save file "存档四没有存档文件", for a
// file that could not be read the words a write to it is refused with, for a file that does not
// look like a save "king1.sav 不像是存档文件". Edits the load dropped are named by their panels
// behind.
std::string LoadStatus(const LoadReport& report);

}  // namespace velmora
