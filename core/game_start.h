// What a press of "启动游戏" came to, as the platform's start of the game reports it, and what the
// player reads about it.
#pragma once

#include <string>

namespace velmora {

enum class GameStartOutcome {
    kStarted,  // the game's program runs
    kMissing,  // the game folder holds no sking.exe
    kFailed,   // a step of the start failed; `error` says why
};

struct GameStart {
    GameStartOutcome outcome = GameStartOutcome::kStarted;
    int error = 0;  // the system error number of the step that failed, for kFailed
};

// The message for a start that did not happen (UTF-8): "找不到 sking.exe", or "无法启动游戏："
// and the cause in words; empty when the game started.
std::string GameStartMessage(const GameStart& start);

}  // namespace velmora
