/*
 * Answers questions about modes from the rows of kGameModes.
 */
#include "game/GameModes.h"

std::optional<GameMode> gameModeNamed(std::string_view word) {
    for (std::size_t i = 0; i < kGameModes.size(); ++i) {
        if (kGameModes[i].word == word) {
            // The row index is the enum value: "waves" in row 1 gives GameMode::Waves.
            return static_cast<GameMode>(i);
        }
    }
    return std::nullopt;
}

bool playsWaves(GameMode mode) {
    return gameMode(mode).spawning == Spawning::Waves;
}

bool hasKillTarget(GameMode mode) {
    return gameMode(mode).ending == Ending::KillTargetOrLastLife;
}
