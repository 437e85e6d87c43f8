#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// The modes a game is played in, each a row of the table below. Classic: a kill target and
// enemies kept topped up, the game as designed. Waves: numbered waves that grow, a score, no
// win. Daily: the waves of one seed a calendar day, the same for every player of that day.
enum class GameMode { Classic, Waves, Daily };

// Where a game's random sequence starts.
enum class Seeding {
    // Never seeded: a fresh process draws the sequence of seed 1, as designed.
    Unseeded,
    // A seed of each game's own, read from the clock, so no two games start alike.
    EachGame,
    // One seed a calendar day (UTC), so every player of a day meets the same game.
    EachDay,
};

// Which enemies that go count as kills.
enum class KillRule {
    // Every enemy that goes, as designed.
    EveryEnemy,
    // Only those the player's own shots destroyed; each scores.
    PlayerShots,
};

// How enemies come.
enum class Spawning {
    // numEnemies of them, topped up while the game is on.
    KeptToTarget,
    // Numbered waves that grow (game/Waves.h).
    Waves,
};

// What ends a game.
enum class Ending {
    // Won at killsToWin kills, lost with the last life.
    KillTargetOrLastLife,
    // No win: the game ends with the last life.
    LastLife,
};

// What the records keep of the mode's games, beside the games played.
enum class RecordColumns {
    // Wins, the best time, the most kills in a lost game.
    Times,
    // The best score and the furthest wave.
    Scores,
    // Those of Scores, with the best score of the day and the best day.
    Days,
};

// One mode: what the game does differently in it.
struct GameModeRow {
    // The mode setting's word, and the name the menus and the records show.
    std::string_view word;
    const char* title;
    Seeding seeding;
    KillRule kills;
    Spawning spawning;
    Ending ending;
    // A score counts the kills, with a multiplier for kills in a row.
    bool scores;
    RecordColumns records;
};

// Every mode, in the order of GameMode. A new mode is one row here (and what makes it differ,
// in a file of its own).
inline constexpr std::array<GameModeRow, 3> kGameModes = {{
    {"classic", "Classic", Seeding::Unseeded, KillRule::EveryEnemy, Spawning::KeptToTarget,
     Ending::KillTargetOrLastLife, false, RecordColumns::Times},
    {"waves", "Waves", Seeding::EachGame, KillRule::PlayerShots, Spawning::Waves, Ending::LastLife,
     true, RecordColumns::Scores},
    // Waves, with the seed of the day (game/DailySeed.h).
    {"daily", "Daily", Seeding::EachDay, KillRule::PlayerShots, Spawning::Waves, Ending::LastLife,
     true, RecordColumns::Days},
}};

// The words of the mode setting, in the order of GameMode.
inline constexpr std::array<std::string_view, kGameModes.size()> kGameModeWords = [] {
    std::array<std::string_view, kGameModes.size()> words{};
    for (std::size_t i = 0; i < kGameModes.size(); ++i) {
        words[i] = kGameModes[i].word;
    }
    return words;
}();

constexpr const GameModeRow& gameMode(GameMode mode) {
    return kGameModes[static_cast<std::size_t>(mode)];
}
constexpr std::span<const GameModeRow> gameModes() {
    return kGameModes;
}
constexpr std::span<const std::string_view> gameModeWords() {
    return kGameModeWords;
}
// The mode of a setting's word; none for a word that names none.
std::optional<GameMode> gameModeNamed(std::string_view word);

// The mode's own shorthand for what its rows say.
bool playsWaves(GameMode mode);
bool hasKillTarget(GameMode mode);
