// What the stand-in game (tests/app/fake_game.cpp) reports once started: it writes into its
// working folder, as started.txt, the show state it was started with and that folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace velmora::testing {

// The stand-in game's show state (-1 when none was given) and working folder (UTF-8).
struct Started {
    int show = 0;
    std::string folder;
};

// The stand-in game's report in `gameDir`; nothing when none came within ten seconds.
inline std::optional<Started> WaitForStart(const std::filesystem::path& gameDir) {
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

}  // namespace velmora::testing
