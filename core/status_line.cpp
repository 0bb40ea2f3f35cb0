/*
 * Builds the status-line texts shown after a load or a write, in UTF-8 Chinese. LoadStatus picks
 * the first case that fits: no save file, a file that could not be read (worded as a write to it
 * would be refused), bytes not like a save, or a successful read with a note when the load stopped
 * early. It then appends the panels whose unwritten edits were dropped.
 */
#include "core/status_line.h"

#include "core/save_session.h"

namespace velmora {
namespace {

// The panels' names joined with "、".
std::string PanelList(const std::vector<Panel>& panels) {
    std::string list;
    for (const Panel panel : panels) {
        if (!list.empty()) list += "、";
        list += PanelName(panel);
    }
    return list;
}

}  // namespace

std::string ClockText(std::time_t when) {
    std::tm local{};
    // If localtime fails, the zero-initialised tm is formatted and the text reads 00:00:00.
    if (const std::tm* converted = std::localtime(&when)) local = *converted;
    char text[16] = {};
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

std::string WrittenStatus(std::time_t when, const std::filesystem::path& savePath,
                          const std::filesystem::path* backup) {
    std::string status = ClockText(when) + " 已写入 " + savePath.filename().string();
    if (backup) {
        // Only the backup's folder and name are shown: /a/b/backups/k.sav becomes backups/k.sav.
        const std::filesystem::path shown = backup->parent_path().filename() / backup->filename();
        status += "（备份 " + shown.generic_string() + "）";
    }
    return status;
}

std::string LoadStatus(const LoadReport& report) {
    // The slot is 1-based, and at() throws for a slot outside 1 to 5; slot 0 casts to the largest
    // size_t.
    const std::string slot(kSlotNames.at(static_cast<std::size_t>(report.slot - 1)));
    std::string status;
    if (report.read.failure == ReadFailure::kMissing) {
        status = slot + "没有存档文件";
    } else if (report.read.failure != ReadFailure::kNone) {
        status = CommitMessage(ReadRefusal(report.read), report.savePath);
    } else if (!report.likeASave) {
        status = NotLikeASaveMessage(report.savePath);
    } else {
        status =
            ClockText(report.when) + " 已读取" + slot + " " + report.savePath.filename().string();
        if (report.stage < LoadStage::kComplete) status += "，存档未完整读取，只显示读到的部分";
    }
    if (!report.dropped.empty()) status += "；" + PanelList(report.dropped) + "未写入的修改已放弃";
    return status;
}

}  // namespace velmora
