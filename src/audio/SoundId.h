#pragma once

#include <array>
#include <cstddef>

// The game's sounds, each one file of Assets/Sound.
enum class SoundId {
    PlayerShot,
    EnemyShot,
    BulletBurst,
    EnemyBurst,
    Jump,
    Landing,
    Win,
    GameOver,
    MenuClick,
    Kill,
    LifeLost,
    NearMiss,
    // The Waves mode's sting before each wave, and its percussion layer over the music.
    WaveSting,
    Percussion,
    Music,
};

inline constexpr std::size_t kSoundCount = static_cast<std::size_t>(SoundId::Music) + 1;

// The file of each sound, relative to the asset root, in the order of SoundId.
inline constexpr std::array<const char*, kSoundCount> kSoundFiles{
    "Sound/player-shot.ogg", "Sound/enemy-shot.ogg", "Sound/bullet-burst.ogg",
    "Sound/enemy-burst.ogg", "Sound/jump.ogg",       "Sound/landing.ogg",
    "Sound/win.ogg",         "Sound/game-over.ogg",  "Sound/menu-click.ogg",
    "Sound/kill.ogg",        "Sound/life-lost.ogg",  "Sound/near-miss.ogg",
    "Sound/wave-sting.ogg",  "Sound/percussion.ogg", "Sound/music.ogg",
};

constexpr std::size_t indexOf(SoundId id) {
    return static_cast<std::size_t>(id);
}
