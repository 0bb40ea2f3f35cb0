/*
 * Guards and performs the write-back of a patch to the current slot's save, and turns each refusal
 * or failure into the words the player sees. CommitPatch reads the file once through CheckNow,
 * which resolves links, runs Guard and only then asks whether the target may be replaced. After
 * that a backup may be made, the patch is applied to a copy of the bytes just read, and the file
 * is replaced atomically against the stamp it was read with. The session's stamp moves only after
 * a successful replace, so the next commit compares against what this write left.
 */
#include "core/save_session.h"

#include "core/error_words.h"
#include "core/save_likeness.h"

namespace velmora {

// kNone, kMissing and any value the switch does not list all end as kMissingFile.
CommitResult ReadRefusal(const ReadError& why) {
    switch (why.failure) {
        case ReadFailure::kNotASave:
            return {CommitStatus::kNotASave};
        case ReadFailure::kUnreadable:
            return {CommitStatus::kUnreadable, why.error};
        case ReadFailure::kBusy:
            return {CommitStatus::kGameBusy};
        case ReadFailure::kNone:
        case ReadFailure::kMissing:
            break;
    }
    return {CommitStatus::kMissingFile};
}

namespace {

// The guards every write passes, on the file as it is now.
CommitResult Guard(const SaveSession& session, LoadStage needed,
                   const std::optional<SaveFile>& file, const ReadError& why) {
    if (!file) return ReadRefusal(why);
    // Bytes that do not look like a save are named as such when they are the file the last load
    // or write saw; a file changed since is a change first (the game may be rewriting it).
    const bool seen = session.stamp && file->stamp() == *session.stamp;
    if (seen && !LooksLikeASave(file->bytes())) return {CommitStatus::kNotLikeASave};
    // Reached also needs a stamp, so a session whose last load could not read the file stops here
    // even when the file now reads.
    if (!session.Reached(needed)) return {CommitStatus::kIncompleteLoad};
    if (!seen) return {CommitStatus::kChangedOnDisk};
    return {};
}

CommitStatus StatusOf(WriteProblem problem) {
    switch (problem) {
        case WriteProblem::kNone:
            return CommitStatus::kWritten;
        case WriteProblem::kReadOnly:
            return CommitStatus::kReadOnly;
        case WriteProblem::kReadOnlyFileSystem:
            return CommitStatus::kReadOnlyFileSystem;
        case WriteProblem::kFolderNotWritable:
            return CommitStatus::kFolderNotWritable;
        case WriteProblem::kOwnerNotKept:
            return CommitStatus::kOwnerNotKept;
        case WriteProblem::kChanged:
            return CommitStatus::kChangedOnDisk;
        case WriteProblem::kBusy:
            return CommitStatus::kGameBusy;
        case WriteProblem::kSystem:
            return CommitStatus::kWriteFailed;
    }
    // Only a value outside the listed enumerators, such as one cast from an integer, gets here.
    return CommitStatus::kWriteFailed;
}

// The file a write would replace (links followed), as it is now, and what the guards say of it.
struct WriteCheck {
    std::filesystem::path target;
    std::optional<SaveFile> file;
    CommitResult result;
};

WriteCheck CheckNow(const SaveSession& session, LoadStage needed, FileIo& io) {
    // Links are resolved first, so the read, the guards, the backup and the replace all act on the
    // file the link points to, not on the link.
    WriteCheck check{ResolveLinks(session.savePath), std::nullopt, {}};
    ReadError why;
    check.file = io.Read(check.target, &why);
    check.result = Guard(session, needed, check.file, why);
    // Replaceability is asked only after every guard passes, so the refusal names the first guard
    // in the documented order.
    if (check.result.ok()) check.result = {StatusOf(CheckReplaceable(check.target))};
    return check;
}

}  // namespace

bool SaveSession::Describes(const std::optional<SaveFile>& file) const {
    // With no file read, the session matches only when it holds no stamp either, so a file that
    // appeared or vanished since gives false.
    if (!file) return !stamp;
    return stamp && file->stamp() == *stamp;
}

CommitResult CommitPatch(SaveSession& session, LoadStage needed, const SavePatch& patch, FileIo& io,
                         Backups* backups) {
    const WriteCheck now = CheckNow(session, needed, io);
    if (!now.result.ok()) return now.result;
    const SaveFile& file = *now.file;
    // This is checked before the backup, so a patch that does not fit leaves no backup behind.
    if (!patch.FitsFileOf(file.bytes().size())) return {CommitStatus::kOutsideFile};
    if (backups) {
        if (const auto failure = backups->BeforeWrite(now.target, file.bytes())) {
            return {CommitStatus::kBackupFailed, *failure};
        }
    }

    std::vector<std::uint8_t> bytes = file.bytes();
    patch.ApplyTo(bytes);
    // The read's stamp is passed so the replace can report a change made since this read, which
    // StatusOf turns into kChangedOnDisk.
    const WriteOutcome written = io.ReplaceAtomically(now.target, bytes, file.stamp());
    if (!written.ok()) return {StatusOf(written.problem), written.error};
    // The stamp moves only here, so a failed write leaves the session describing the file as it
    // was loaded.
    session.stamp = written.stamp;
    return {};
}

std::string NotLikeASaveMessage(const std::filesystem::path& savePath) {
    return savePath.filename().string() + " 不像是存档文件";
}

std::string CommitMessage(const CommitResult& result, const std::filesystem::path& savePath) {
    const std::string name = savePath.filename().string();
    switch (result.status) {
        case CommitStatus::kWritten:
            return {};
        case CommitStatus::kMissingFile:
            return "找不到存档文件 " + name + "，未作修改";
        case CommitStatus::kNotASave:
            return name + " 不是存档文件，未作修改";
        case CommitStatus::kNotLikeASave:
            return NotLikeASaveMessage(savePath) + "，未作修改";
        case CommitStatus::kUnreadable:
            return "无法读取 " + name + "：" + ErrorWords(result.error) + "，未作修改";
        case CommitStatus::kIncompleteLoad:
            return "存档未完整读取，不能修改";
        case CommitStatus::kOutsideFile:
            return "存档文件太短，放不下所改内容，未作修改";
        case CommitStatus::kChangedOnDisk:
            return "存档已被改动，请重新选择存档";
        case CommitStatus::kGameBusy:
            return "游戏正在使用存档，请稍后再试，未作修改";
        case CommitStatus::kReadOnly:
            return "存档文件是只读的，未作修改";
        case CommitStatus::kFolderNotWritable:
            return "存档所在的文件夹不可写，未作修改";
        case CommitStatus::kBackupFailed:
            return "无法备份存档：" +
                   (result.error == kNotAFolderError ? "backups 不是文件夹"
                                                     : ErrorWords(result.error)) +
                   "，未作修改";
        case CommitStatus::kReadOnlyFileSystem:
            return "存档所在的文件系统是只读的，未作修改";
        case CommitStatus::kOwnerNotKept:
            return "无法保留存档文件的所有者，未作修改";
        case CommitStatus::kWriteFailed:
            return "无法写入 " + name + "：" + ErrorWords(result.error);
    }
    return {};
}

}  // namespace velmora
