#include "audio/SoundCue.h"

#include <optional>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "game/GameEvents.h"
#include "game/ModelInstance.h"

namespace {

const glm::vec3 kWhere{12.0f, 3.0f, -7.0f};

// Every event the game records, by whom it records it, and the sound that answers it: in the
// world at the event's place, or at the listener for what concerns the player's whole game.
// An event left without a sound (a new kind the switch forgot) is silence in the game.
TEST(SoundCue, EveryEventTheGameRecordsIsHeard) {
    const struct {
        GameEventKind kind;
        Role who;
        SoundId sound;
        bool atListener;
    } cases[] = {
        {GameEventKind::Shot, Role::Player, SoundId::PlayerShot, false},
        {GameEventKind::Shot, Role::Enemy, SoundId::EnemyShot, false},
        {GameEventKind::Burst, Role::Enemy, SoundId::EnemyBurst, false},
        {GameEventKind::Burst, Role::Bullet, SoundId::BulletBurst, false},
        {GameEventKind::Jump, Role::Player, SoundId::Jump, false},
        {GameEventKind::Jump, Role::Enemy, SoundId::Jump, false},
        {GameEventKind::Landing, Role::Player, SoundId::Landing, false},
        {GameEventKind::Landing, Role::Enemy, SoundId::Landing, false},
        {GameEventKind::Won, Role::Other, SoundId::Win, true},
        {GameEventKind::GameOver, Role::Player, SoundId::GameOver, true},
        {GameEventKind::LifeLost, Role::Player, SoundId::LifeLost, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << int(c.kind) << " by role " << int(c.who));
        const std::optional<SoundCue> cue = cueOf({c.kind, c.who, kWhere});
        ASSERT_TRUE(cue.has_value());
        EXPECT_EQ(cue->sound, c.sound);
        EXPECT_EQ(cue->atListener, c.atListener);
        EXPECT_EQ(cue->position, kWhere);
        EXPECT_EQ(cue->pitch, 1.0f);
        EXPECT_EQ(cue->level, 1.0f);
    }
}

int priorityOf(GameEventKind kind, Role who) {
    return cueOf({kind, who, kWhere})->priority;
}

// With every source busy, a cue takes the source of one that matters less: the end of the
// game must never be cut for the fight's noise, and the player's own actions outrank what
// the enemies do far away.
TEST(SoundCue, TheEndOutranksThePlayerWhoOutranksTheEnemiesShots) {
    using enum GameEventKind;
    for (const GameEventKind end : {Won, GameOver, LifeLost}) {
        SCOPED_TRACE(int(end));
        const int ending = priorityOf(end, end == Won ? Role::Other : Role::Player);
        EXPECT_GT(ending, priorityOf(Shot, Role::Player));
        EXPECT_GT(ending, priorityOf(Burst, Role::Enemy));
    }
    for (const GameEventKind own : {Shot, Jump, Landing}) {
        SCOPED_TRACE(int(own));
        EXPECT_GT(priorityOf(own, Role::Player), priorityOf(Shot, Role::Enemy));
        EXPECT_GT(priorityOf(own, Role::Player), priorityOf(own, Role::Enemy));
    }
    EXPECT_GT(priorityOf(Burst, Role::Enemy), priorityOf(Shot, Role::Enemy));
    EXPECT_GT(priorityOf(Shot, Role::Enemy), priorityOf(Burst, Role::Bullet));
}

// A kill is confirmed at the listener over its burst, wherever it happened; nothing else is.
TEST(SoundCue, OnlyAKillIsConfirmed) {
    const std::optional<SoundCue> kill =
        confirmationOf({GameEventKind::Burst, Role::Enemy, kWhere});
    ASSERT_TRUE(kill.has_value());
    EXPECT_EQ(kill->sound, SoundId::Kill);
    EXPECT_TRUE(kill->atListener);
    EXPECT_FALSE(confirmationOf({GameEventKind::Burst, Role::Bullet, kWhere}));
    EXPECT_FALSE(confirmationOf({GameEventKind::Shot, Role::Enemy, kWhere}));
    EXPECT_FALSE(confirmationOf({GameEventKind::GameOver, Role::Player, kWhere}));
}

}  // namespace
