// The Windows file access on real files (under wine here): the save replaced whole through
// ReplaceFileW and nothing left beside it, its attributes kept; the read-only attribute and a game
// holding the save open without sharing it refuse the write with nothing written; the game saving
// at the worst moment, or keeping the replaced file open, gets its save back; a full disk leaves
// the save as it was; a folder named in Chinese; backups complete, never overwritten, rotated.
#include <doctest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/backup.h"
#include "core/file_io.h"
#include "core/save_session.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"
#include "tests/support/temp_folder.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

namespace fs = std::filesystem;

fs::path Utf8Path(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// The names in `folder`, sorted (UTF-8).
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace(name.begin(), name.end());
    }
    return names;
}

// File access where the game interferes at the replace: `beforeReplace` runs right before the
// save is replaced, `afterReplace` right after; a write can be made to fail as on a full disk.
class GameIo : public FileIo {
  public:
    std::function<void()> beforeReplace = [] {};
    std::function<void(const fs::path& replaced)> afterReplace = [](const fs::path&) {};
    bool diskFull = false;
    int replaces = 0;

  protected:
    bool Replace(const fs::path& target, const fs::path& replacement,
                 const fs::path& replaced) override {
        if (++replaces == 1) beforeReplace();
        const bool done = FileIo::Replace(target, replacement, replaced);
        const DWORD error = ::GetLastError();
        if (done && replaces == 1) afterReplace(replaced);
        ::SetLastError(error);
        return done;
    }
    bool WriteAll(FileHandle file, std::span<const std::uint8_t> bytes) override {
        if (!diskFull) return FileIo::WriteAll(file, bytes);
        FileIo::WriteAll(file, bytes.first(bytes.size() / 2));  // part of the file, then no room
        ::SetLastError(ERROR_DISK_FULL);
        return false;
    }
};

// Another process holding `file` open without sharing it, as the game may, until it goes.
class Holder {
  public:
    explicit Holder(const fs::path& file) {
        std::wstring command =
            L"\"" + fs::path(HOLD_FILE).wstring() + L"\" \"" + file.wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        REQUIRE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &process_));
        const fs::path mark = file.wstring() + L".held";
        for (int wait = 0; wait < 400 && !fs::exists(mark); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        REQUIRE(fs::exists(mark));
        fs::remove(mark);
    }
    ~Holder() {
        ::TerminateProcess(process_.hProcess, 0);
        ::WaitForSingleObject(process_.hProcess, INFINITE);
        ::CloseHandle(process_.hThread);
        ::CloseHandle(process_.hProcess);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

  private:
    PROCESS_INFORMATION process_{};
};

std::vector<std::uint8_t> Edited(std::vector<std::uint8_t> bytes) {
    bytes.at(40) ^= 0x5A;
    bytes.at(41) ^= 0x5A;
    bytes.at(2000) ^= 0x01;
    return bytes;
}

}  // namespace

TEST_CASE("the save is replaced whole, or not at all") {
    enum class Game { kNone, kReadOnly, kHolding, kSavesBefore, kKeepsOpen, kDiskFull };
    struct Row {
        const char* name;
        const char* folder;  // UTF-8
        Game game;
        WriteProblem problem;
        DWORD error;          // for kSystem
        const char* message;  // of a commit through CommitPatch
    };
    // clang-format off
    const Row rows[] = {
        {"replaced",                 "game",        Game::kNone,        WriteProblem::kNone,     0,               ""},
        {"folder named in Chinese",  "大唐 存档",   Game::kNone,        WriteProblem::kNone,     0,               ""},
        {"read-only attribute",      "game",        Game::kReadOnly,    WriteProblem::kReadOnly, 0,               "存档文件是只读的，未作修改"},
        {"held without sharing",     "大唐 存档",   Game::kHolding,     WriteProblem::kBusy,     0,               "游戏正在使用存档，请稍后再试，未作修改"},
        {"game saves at the replace","game",        Game::kSavesBefore, WriteProblem::kChanged,  0,               "存档已被改动，请重新选择存档"},
        {"game keeps the old open",  "game",        Game::kKeepsOpen,   WriteProblem::kBusy,     0,               "游戏正在使用存档，请稍后再试，未作修改"},
        {"disk full",                "game",        Game::kDiskFull,    WriteProblem::kSystem,   ERROR_DISK_FULL, "无法写入 king1.sav：磁盘已满"},
    };
    // clang-format on
    for (const Row& row : rows) {
        for (const bool throughCommit : {false, true}) {
            const std::string name = row.name;
            CAPTURE(name);
            CAPTURE(throughCommit);
            const TempFolder root;
            const fs::path folder = root.path() / Utf8Path(row.folder);
            fs::create_directories(folder);
            const fs::path save = folder / "king1.sav";
            const std::vector<std::uint8_t> before = BuildSave(DefaultSave(3, 2));
            WriteBytes(save, before);
            // An attribute of the player's, which the replaced save keeps.
            REQUIRE(::SetFileAttributesW(
                save.c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  (row.game == Game::kReadOnly ? FILE_ATTRIBUTE_READONLY : 0)));
            const auto loaded = SaveFile::Read(save);
            REQUIRE(loaded);
            const std::vector<std::uint8_t> after = Edited(before);
            std::vector<std::uint8_t> game = before;  // what the game saves meanwhile
            game.at(3000) ^= 0x77;

            GameIo io;
            io.diskFull = row.game == Game::kDiskFull;
            HANDLE keptOpen = INVALID_HANDLE_VALUE;
            if (row.game == Game::kSavesBefore) io.beforeReplace = [&] { WriteBytes(save, game); };
            if (row.game == Game::kKeepsOpen) {
                io.afterReplace = [&](const fs::path& replaced) {
                    keptOpen =
                        ::CreateFileW(replaced.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                };
            }
            std::optional<Holder> holder;
            if (row.game == Game::kHolding) {
                holder.emplace(save);
                // Neither read nor written while the game holds it: the load says so too.
                ReadError why;
                CHECK(!SaveFile::Read(save, &why));
                CHECK(why.failure == ReadFailure::kBusy);
                CHECK(CommitMessage(ReadRefusal(why), save) == row.message);
            }

            if (throughCommit) {
                SaveSession session{save, LoadStage::kComplete, {}, loaded->stamp()};
                SavePatch patch;
                for (const int offset : ChangedOffsets(before, after)) {
                    patch.PutU8(offset, after[static_cast<std::size_t>(offset)]);
                }
                const CommitResult result = CommitPatch(session, LoadStage::kHead, patch, io);
                CHECK(CommitMessage(result, save) == row.message);
                if (result.ok()) CHECK(session.stamp == StampOnDisk(save));
            } else {
                const WriteOutcome outcome = io.ReplaceAtomically(save, after, loaded->stamp());
                CHECK(outcome.problem == row.problem);
                if (row.problem == WriteProblem::kSystem) CHECK(outcome.error == int(row.error));
                if (outcome.ok()) CHECK(outcome.stamp == StampOnDisk(save));
            }
            if (keptOpen != INVALID_HANDLE_VALUE) ::CloseHandle(keptOpen);
            holder.reset();

            // The save holds the editor's bytes, the game's, or what it held; nothing else lies
            // beside it.
            const std::vector<std::uint8_t> expected = row.problem == WriteProblem::kNone ? after
                                                       : row.game == Game::kSavesBefore   ? game
                                                                                          : before;
            CHECK(ReadBytes(save) == expected);
            CHECK(Names(folder) == std::set<std::string>{"king1.sav"});
            const DWORD attributes = ::GetFileAttributesW(save.c_str());
            CHECK((attributes & FILE_ATTRIBUTE_HIDDEN) != 0);
            ::SetFileAttributesW(save.c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
}

TEST_CASE("backups are whole, never overwritten, and rotated") {
    const TempFolder root;
    const fs::path folder = root.path() / Utf8Path("大唐 存档");
    fs::create_directories(folder);
    const fs::path save = folder / "king2.sav";
    const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(1, 1));
    WriteBytes(save, bytes);
    std::time_t now = 1700000000;
    for (int run = 0; run < kBackupsKept + 2; ++run) {
        Backups backups(DefaultFileIo(), [&] { return now; });
        CAPTURE(run);
        REQUIRE(!backups.BeforeWrite(save, bytes));
        const fs::path* made = backups.MadeFor(save);
        REQUIRE(made);
        CHECK(ReadBytes(*made) == bytes);
        if (run % 2 == 1) now += 1;  // two backups in one second: the second gets "-2"
    }
    const std::vector<fs::path> kept = ListBackups(save);
    CHECK(kept.size() == std::size_t(kBackupsKept));
    CHECK(Names(BackupFolder(save)).size() == std::size_t(kBackupsKept));  // nothing else there
    CHECK(kept.back().filename().string().ends_with("-2.sav"));
    // An existing name is never replaced.
    const fs::path taken = BackupFolder(save) / "taken.sav";
    WriteBytes(taken, {1, 2, 3});
    CHECK(DefaultFileIo().CreateNew(taken, bytes, save) == int(ERROR_ALREADY_EXISTS));
    CHECK(ReadBytes(taken) == std::vector<std::uint8_t>{1, 2, 3});
}
