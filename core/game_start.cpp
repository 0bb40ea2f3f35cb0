/*
 * Turns a game start's outcome into the UTF-8 message the player reads; a start that happened gets
 * an empty string.
 */
#include "core/game_start.h"

#include "core/error_words.h"

namespace velmora {

std::string GameStartMessage(const GameStart& start) {
    switch (start.outcome) {
        case GameStartOutcome::kStarted:
            return {};
        case GameStartOutcome::kMissing:
            return "找不到 sking.exe";
        case GameStartOutcome::kFailed:
            return "无法启动游戏：" + ErrorWords(start.error);
    }
    return {};
}

}  // namespace velmora
