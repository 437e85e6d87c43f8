/*
 * Maps game events to sound cues, without playing anything or keeping state. cueOf gives the
 * ordinary answer to an event, and confirmationOf gives the extra one for a kill. No event kind
 * gets a cue from both. The priorities set here are what SourcePool compares when its sources run
 * out.
 */
#include "audio/SoundCue.h"

#include "game/GameEvents.h"
#include "game/ModelInstance.h"

namespace {

// The end of a game outranks the player's own sounds and enemies bursting, which outrank
// enemy shots; a bullet bursting matters least.
constexpr int kEndPriority = 3;
constexpr int kPlayerPriority = 2;
// Equal to the player's rank, so between the two the pool decides by distance.
constexpr int kEnemyBurstPriority = 2;
constexpr int kEnemyShotPriority = 1;
constexpr int kBulletPriority = 0;

}  // namespace

// Pitch and level are left at their defaults of 1 in each cue made here.
std::optional<SoundCue> cueOf(const GameEvent& event) {
    const bool byPlayer = event.who == Role::Player;
    switch (event.kind) {
        case GameEventKind::Shot:
            if (byPlayer) {
                return SoundCue{SoundId::PlayerShot, event.position, false, kPlayerPriority};
            }
            return SoundCue{SoundId::EnemyShot, event.position, false, kEnemyShotPriority};
        case GameEventKind::Burst:
            if (event.who == Role::Enemy) {
                return SoundCue{SoundId::EnemyBurst, event.position, false, kEnemyBurstPriority};
            }
            // Reached for each role but Enemy, the player's included.
            return SoundCue{SoundId::BulletBurst, event.position, false, kBulletPriority};
        case GameEventKind::Jump:
            // Another role's jump or landing ranks with enemy shots, at 1, so it cannot push out
            // the player's own at 2.
            return SoundCue{SoundId::Jump, event.position, false,
                            byPlayer ? kPlayerPriority : kEnemyShotPriority};
        case GameEventKind::Landing:
            return SoundCue{SoundId::Landing, event.position, false,
                            byPlayer ? kPlayerPriority : kEnemyShotPriority};
        case GameEventKind::Won:
            // With atListener set, the pool ignores the event's position.
            return SoundCue{SoundId::Win, event.position, true, kEndPriority};
        case GameEventKind::GameOver:
            return SoundCue{SoundId::GameOver, event.position, true, kEndPriority};
        case GameEventKind::LifeLost:
            return SoundCue{SoundId::LifeLost, event.position, true, kEndPriority};
        case GameEventKind::Wounded:
            // Shares the bullet burst's sound but ranks 2 instead of 0, so a wound is not lost
            // among bursting bullets.
            return SoundCue{SoundId::BulletBurst, event.position, false, kEnemyBurstPriority};
        // The calm's sting, heard without a place.
        case GameEventKind::WaveAnnounced:
            return SoundCue{SoundId::WaveSting, event.position, true, kEnemyBurstPriority};
        // Kill ends up here too: it is left to confirmationOf.
        default:
            break;
    }
    return std::nullopt;
}

std::optional<SoundCue> confirmationOf(const GameEvent& event) {
    if (event.kind == GameEventKind::Kill) {
        return SoundCue{SoundId::Kill, event.position, true, kEnemyBurstPriority};
    }
    return std::nullopt;
}
