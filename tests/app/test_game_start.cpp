// Starting the game on every platform: sking.exe of the game folder, a folder named in Chinese,
// started in that folder and (on Windows) minimized, without waiting for it; a missing game and a
// file that is no program each say why.
#include <doctest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "app/game_folder.h"
#include "tests/support/save_builder.h"
#include "tests/support/temp_folder.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

std::filesystem::path Utf8Path(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// What the stand-in game wrote into its working folder: its show state and that folder (UTF-8).
struct Started {
    int show = 0;
    std::string folder;
};

// The stand-in game's report in `gameDir`; nothing when none came within ten seconds.
std::optional<Started> WaitForStart(const std::filesystem::path& gameDir) {
    const std::filesystem::path report = gameDir / "started.txt";
    for (int wait = 0; wait < 200; ++wait) {
        std::ifstream in(report, std::ios::binary);
        Started started;
        std::size_t length = 0;
        if (in >> started.show >> length && in.get() == '\n') {
            started.folder.resize(length);
            if (in.read(started.folder.data(), static_cast<std::streamsize>(length))) {
                return started;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

}  // namespace

TEST_CASE("starts sking.exe in the game folder") {
    const TempFolder root;
    const std::filesystem::path game = root.path() / Utf8Path("大唐 游戏");
    std::filesystem::create_directory(game);
    std::filesystem::copy_file(FAKE_GAME, GameExecutableIn(game));
    // Started from elsewhere: the game's working folder is still its own.
    std::filesystem::current_path(root.path());
    const GameStart start = StartGame(game, std::nullopt);
    CHECK(start.outcome == GameStartOutcome::kStarted);
    CHECK(GameStartMessage(start).empty());
    const std::optional<Started> started = WaitForStart(game);
    REQUIRE(started);
    const std::u8string expected = std::filesystem::canonical(game).u8string();
    CHECK(started->folder == std::string(expected.begin(), expected.end()));
#ifdef _WIN32
    CHECK(started->show == 2);  // SW_SHOWMINIMIZED
#endif
    std::filesystem::current_path(std::filesystem::temp_directory_path());
}

TEST_CASE("a game that cannot be started says why") {
    const TempFolder root;
    SUBCASE("no sking.exe") {
        const GameStart start = StartGame(root.path(), std::nullopt);
        CHECK(start.outcome == GameStartOutcome::kMissing);
        CHECK(GameStartMessage(start) == "找不到 sking.exe");
    }
    SUBCASE("no such folder") {
        const GameStart start = StartGame(root.path() / "nowhere", std::nullopt);
        CHECK(start.outcome == GameStartOutcome::kMissing);
    }
    SUBCASE("sking.exe is no program") {
        const std::string text = "MZ not a program\n";
        WriteBytes(GameExecutableIn(root.path()),
                   std::vector<std::uint8_t>(text.begin(), text.end()));
        // Runnable as far as the file's permissions go (on Linux), yet no program.
        std::filesystem::permissions(GameExecutableIn(root.path()),
                                     std::filesystem::perms::owner_all);
        const GameStart start = StartGame(root.path(), std::nullopt);
        CHECK(start.outcome == GameStartOutcome::kFailed);
        CHECK(GameStartMessage(start) == "无法启动游戏：不是可以运行的程序");
    }
}

TEST_CASE("the executable's folder holds this test") {
    const std::optional<std::filesystem::path> folder = ExecutableFolder();
    REQUIRE(folder);
    CHECK(std::filesystem::exists(*folder / FAKE_GAME_NAME));
}
