#include "core/save_session.h"

#include <system_error>

namespace velmora {

namespace {

// The guards every write passes, on the file as it is now.
CommitStatus Guard(const SaveSession& session, LoadStage needed,
                   const std::optional<SaveFile>& file) {
    if (!file) return CommitStatus::kMissingFile;
    if (session.stage < needed || !session.stamp) return CommitStatus::kIncompleteLoad;
    if (file->stamp() != *session.stamp) return CommitStatus::kChangedOnDisk;
    return CommitStatus::kWritten;
}

}  // namespace

CommitResult CheckWritable(const SaveSession& session, LoadStage needed, FileIo& io) {
    return {Guard(session, needed, io.Read(session.savePath)), {}};
}

CommitResult CommitPatch(SaveSession& session, LoadStage needed, const SavePatch& patch, FileIo& io,
                         Backups* backups) {
    const auto file = io.Read(session.savePath);
    if (const CommitStatus refusal = Guard(session, needed, file);
        refusal != CommitStatus::kWritten) {
        return {refusal, {}};
    }
    if (!patch.FitsFileOf(file->bytes().size())) return {CommitStatus::kOutsideFile, {}};
    if (backups && !backups->BeforeWrite(session.savePath, file->bytes())) {
        return {CommitStatus::kBackupFailed, {}};
    }

    std::vector<std::uint8_t> bytes = file->bytes();
    patch.ApplyTo(bytes);
    if (auto failure = io.ReplaceAtomically(session.savePath, bytes)) {
        return {CommitStatus::kWriteFailed, *failure};
    }
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(session.savePath, ec);
    session.stamp =
        ec ? std::nullopt : std::optional(FileStamp{bytes.size(), modified, HashBytes(bytes)});
    return {};
}

bool ChangedOnDisk(const SaveSession& session, FileIo& io) {
    auto file = io.Read(session.savePath);
    if (!file) return session.stamp.has_value();
    return !session.stamp || file->stamp() != *session.stamp;
}

std::string CommitMessage(const CommitResult& result, const std::filesystem::path& savePath) {
    const std::string name = savePath.filename().string();
    switch (result.status) {
        case CommitStatus::kWritten:
            return {};
        case CommitStatus::kMissingFile:
            return "找不到存档文件 " + name + "，未作修改";
        case CommitStatus::kIncompleteLoad:
            return "存档未完整读取，不能修改";
        case CommitStatus::kOutsideFile:
            return "存档文件太短，放不下所改内容，未作修改";
        case CommitStatus::kChangedOnDisk:
            return "存档已被改动，请重新选择存档";
        case CommitStatus::kBackupFailed:
            return "无法备份存档，未作修改";
        case CommitStatus::kWriteFailed:
            return "无法写入 " + name + "：" + result.reason;
    }
    return {};
}

}  // namespace velmora
