/*
 * Checks the target one moment asks for, then how a level moves towards it over time.
 */
#include "audio/FightLevel.h"

#include <gtest/gtest.h>

namespace {

// At 10 s the wave's opening lift is over, so the enemy count alone sets the target.
FightMoment fight(int near, double sinceWaveBegun = 10.0) {
    return {near, false, sinceWaveBegun};
}

TEST(FightLevelTest, TheTargetFollowsEnemiesNearAndTheWavesStart) {
    const struct {
        FightMoment moment;
        float target;
    } cases[] = {
        {FightMoment{}, 0.0f},
        {{6, true, 1.0}, 0.0f},  // the calm silences even a crowd
        {fight(0), 0.0f},
        {fight(1), 0.25f},
        {fight(2), 0.5f},
        {fight(4), 1.0f},
        {fight(9), 1.0f},
        {fight(0, 1.0), 0.6f},  // the wave's first seconds, before anyone
                                // is near
        {fight(3, 1.0), 0.75f},
    };
    // Each enemy adds 0.25 up to 1; the opening is a floor of 0.6, so three near still give 0.75.
    for (const auto& c : cases) {
        EXPECT_EQ(FightLevel::target(c.moment), c.target) << c.moment.enemiesNear;
    }
}

TEST(FightLevelTest, ItFadesInWithinSecondsAndOutMoreSlowly) {
    FightLevel level;
    float previous = 0.0f;
    // One second in all, ending at 0.7, short of the target 1, so every frame can rise.
    for (int frame = 1; frame <= 60; ++frame) {
        const float now = level.follow(fight(4), 1.0 / 60.0);
        EXPECT_GT(now, previous) << "rises every frame";
        previous = now;
    }
    EXPECT_NEAR(level.level(), 0.7f, 1e-4f);
    level.follow(fight(4), 1.0);
    EXPECT_EQ(level.level(), 1.0f);

    // A second of calm takes off 0.35, half of what a second added.
    level.follow(FightMoment{}, 1.0);
    EXPECT_NEAR(level.level(), 0.65f, 1e-4f);
    level.follow(FightMoment{}, 10.0);
    EXPECT_EQ(level.level(), 0.0f);
}

}  // namespace
