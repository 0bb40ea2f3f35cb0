// Replacing a save on Windows. The new bytes go to a file beside the save, which is flushed and
// put in the save's place with ReplaceFileW, which keeps the save's attributes and ACL; the file
// replaced is kept under a name of its own until it has been checked: when it is no longer the
// file the editor last saw (the game saved meanwhile), or the game still holds it open for
// writing, it goes back in the save's place. The save's read-only attribute and a game holding the
// save open without sharing it refuse the write before anything is written. Paths are UTF-16
// throughout; errors are GetLastError() codes.
#include "core/file_io.h"

#include <algorithm>
#include <random>
#include <string>

#include "core/temporary_names.h"
#include "core/win32_file.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The file replaced is kept as king1.sav.game-XXXXXX until it has been checked, so that a file
// under the editor's temporary name, which the sweep of leftovers removes, only ever holds the
// editor's bytes: no proof of the editor's own is needed here.

// The attributes of the save its replacement takes (not the read-only one, which refuses the
// write).
constexpr DWORD kCarriedAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                     FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

WriteOutcome SystemFailure(DWORD error) {
    return {WriteProblem::kSystem, static_cast<int>(error), {}};
}

bool Busy(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

bool Gone(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::wstring RandomSuffix() {
    static constexpr wchar_t kLetters[] =
        L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    thread_local std::mt19937 random{std::random_device{}() ^ ::GetCurrentProcessId()};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kLetters) - 2);
    std::wstring suffix(kTemporarySuffixLength, L'0');
    for (wchar_t& letter : suffix) letter = kLetters[pick(random)];
    return suffix;
}

// The file at `path` opened for reading and deleting, without sharing writing or deleting: refused
// (ERROR_SHARING_VIOLATION) while another process holds it open for writing, and while it is held
// no other process may open it so.
win32::Handle OpenAlone(const fs::path& path) {
    return win32::Handle(::CreateFileW(path.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Removes the file open as `file` (opened with DELETE access) once the handle closes.
bool DeleteOnClose(HANDLE file) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
}

}  // namespace

WriteProblem CheckReplaceable(const fs::path& target) {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return WriteProblem::kNone;  // the read reports it
    return (attributes & FILE_ATTRIBUTE_READONLY) ? WriteProblem::kReadOnly : WriteProblem::kNone;
}

std::optional<int> FileIo::WriteTemporary(fs::path& temporary,
                                          std::span<const std::uint8_t> bytes) {
    const FileHandle file = CreateTemporary(temporary);
    if (file.value == FileHandle{}.value) return static_cast<int>(::GetLastError());
    win32::Handle owned(reinterpret_cast<HANDLE>(file.value));
    if (!WriteAll(file, bytes) || !Flush(file)) {
        const DWORD error = ::GetLastError();
        owned.Close();
        ::DeleteFileW(temporary.c_str());
        return static_cast<int>(error);
    }
    if (!owned.Close()) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return static_cast<int>(error);
    }
    return std::nullopt;
}

WriteOutcome FileIo::ReplaceAtomically(const fs::path& target, std::span<const std::uint8_t> bytes,
                                       const FileStamp& expected) {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return Gone(error) ? WriteOutcome{WriteProblem::kChanged, 0, {}} : SystemFailure(error);
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) return {WriteProblem::kReadOnly, 0, {}};
    // The game holding the save open without sharing it: refused before anything is written.
    if (win32::Handle probe(::CreateFileW(target.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        !probe.valid()) {
        const DWORD error = ::GetLastError();
        if (Busy(error)) return {WriteProblem::kBusy, 0, {}};
        if (Gone(error)) return {WriteProblem::kChanged, 0, {}};
        return SystemFailure(error);
    }
    const std::u8string saveName = target.filename().u8string();
    RemoveLeftovers(target.parent_path(), [&](std::string_view owner) {
        return std::ranges::equal(owner, saveName, {}, {}, [](char8_t c) { return char(c); });
    });

    fs::path temporary = TemporaryPattern(target);
    if (const auto error = WriteTemporary(temporary, bytes)) {
        return *error == ERROR_ACCESS_DENIED ? WriteOutcome{WriteProblem::kFolderNotWritable, 0, {}}
                                             : SystemFailure(static_cast<DWORD>(*error));
    }
    // The save's attributes go to the new file (ReplaceFileW carries them on Windows, not under
    // wine); one it cannot take leaves it without, as a file the player's tools made.
    const DWORD carried = attributes & kCarriedAttributes;
    ::SetFileAttributesW(temporary.c_str(), carried != 0 ? carried : FILE_ATTRIBUTE_NORMAL);
    const fs::path kept = KeptName(target, temporary);
    if (!Replace(target, temporary, kept)) {
        const DWORD error = ::GetLastError();
        // The save went to `kept` but the new file could not take its place: the save goes back.
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) PlaceNew(kept, target);
        ::DeleteFileW(temporary.c_str());
        if (Busy(error)) return {WriteProblem::kBusy, 0, {}};
        if (Gone(error) && ::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
            return {WriteProblem::kChanged, 0, {}};  // the game is replacing the save
        }
        return SystemFailure(error);
    }

    // `kept` now names the file that was the save a moment ago: it must still be the file the
    // editor last saw, and no other process may hold it open for writing.
    win32::Handle old = OpenAlone(kept);
    const bool held = !old.valid() && Busy(::GetLastError());
    ReadError why;
    const auto was = old.valid() ? win32::ReadHandle(old.get(), why) : std::nullopt;
    if (was && was->stamp() == expected && DeleteOnClose(old.get())) {
        old.Close();
        // The save now holds the editor's bytes, unless the game saved again since.
        const auto now = SaveFile::Read(target);
        if (now && std::ranges::equal(now->bytes(), bytes)) {
            return {WriteProblem::kNone, 0, now->stamp()};
        }
        return {WriteProblem::kChanged, 0, {}};
    }
    old.Close();
    return PutBack(target, kept, temporary, bytes,
                   held ? WriteProblem::kBusy : WriteProblem::kChanged);
}

WriteOutcome FileIo::PutBack(const fs::path& target, const fs::path& kept,
                             const fs::path& temporary, std::span<const std::uint8_t> bytes,
                             WriteProblem why) {
    // The game's file takes the save's name again, with the save's attributes and ACL; the
    // editor's file comes out as `temporary`.
    bool back = Replace(target, kept, temporary);
    const DWORD error = back ? ERROR_SUCCESS : ::GetLastError();
    if (!back && error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        back = PlaceNew(kept, target);  // the editor's file left the save's name free
    } else if (!back) {
        // ReplaceFileW cannot move a file the game holds open, a rename can: over the save's name
        // while that still holds the editor's bytes.
        const auto now = SaveFile::Read(target);
        back = now && std::ranges::equal(now->bytes(), bytes) && Rename(kept, target);
    }
    if (!back) return SystemFailure(error);  // the game's file stays beside the save as `kept`

    // What came out is removed when it holds the editor's bytes and nobody holds it open;
    // otherwise (the game saved once more, or writes into it still) it is kept under the name the
    // sweep never removes.
    win32::Handle came = OpenAlone(temporary);
    if (!came.valid() && Gone(::GetLastError())) return {why, 0, {}};  // nothing came out
    ReadError ignored;
    const auto file = came.valid() ? win32::ReadHandle(came.get(), ignored) : std::nullopt;
    if (file && std::ranges::equal(file->bytes(), bytes) && DeleteOnClose(came.get())) {
        came.Close();
        return {why, 0, {}};
    }
    came.Close();
    PlaceNew(temporary, kept);
    return {why, 0, {}};
}

std::optional<int> FileIo::CreateNew(const fs::path& path, std::span<const std::uint8_t> bytes,
                                     const fs::path& /*copyOf*/) {
    // The new file takes the folder's inherited ACL, as any file the player makes there.
    fs::path temporary = TemporaryPattern(path);
    if (const auto error = WriteTemporary(temporary, bytes)) return error;
    // Only a whole file, flushed, takes the name.
    if (PlaceNew(temporary, path)) return std::nullopt;
    const DWORD error = ::GetLastError();
    ::DeleteFileW(temporary.c_str());
    return static_cast<int>(error);
}

FileHandle FileIo::CreateTemporary(fs::path& path) {
    std::wstring name = path.native();
    const std::size_t at = name.size() - kTemporarySuffixLength;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name.replace(at, kTemporarySuffixLength, RandomSuffix());
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            path = name;
            return {reinterpret_cast<std::intptr_t>(file)};
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return {};
}

bool FileIo::WriteAll(FileHandle file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!::WriteFile(reinterpret_cast<HANDLE>(file.value), bytes.data(),
                         static_cast<DWORD>(bytes.size()), &written, nullptr)) {
            return false;
        }
        bytes = bytes.subspan(written);
    }
    return true;
}

bool FileIo::Flush(FileHandle file) {
    return ::FlushFileBuffers(reinterpret_cast<HANDLE>(file.value)) != 0;
}

bool FileIo::Replace(const fs::path& target, const fs::path& replacement,
                     const fs::path& replaced) {
    return ::ReplaceFileW(target.c_str(), replacement.c_str(), replaced.c_str(),
                          REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
}

bool FileIo::Rename(const fs::path& from, const fs::path& to) {
    return ::MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool FileIo::PlaceNew(const fs::path& from, const fs::path& to) {
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}

void GiveOwnerOf(const fs::path& /*made*/, const fs::path& /*like*/) {
    // A folder made on Windows inherits the ACL of the folder it is made in, as the save did.
}

FileIo& DefaultFileIo() {
    static FileIo io;
    return io;
}

}  // namespace velmora
