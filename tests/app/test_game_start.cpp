// Starting the game on every platform: sking.exe of the game folder, a folder named in Chinese,
// started in that folder and (on Windows) minimized, without waiting for it; a missing game and a
// file that is no program each say why.
#include <doctest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/game_folder.h"
#include "tests/support/save_builder.h"
#include "tests/support/started_game.h"
#include "tests/support/temp_folder.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

std::filesystem::path Utf8Path(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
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
