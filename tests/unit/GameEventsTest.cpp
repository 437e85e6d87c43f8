/*
 * Checks which events the game records, for whom and in what order. Some tests act on the cubes or
 * call updateScene directly, so events pile up in the shared list; others go through updateFrame,
 * which empties the list first. The comparisons are of whole lists, so an extra, missing or
 * reordered event fails them.
 */
#include "game/GameEvents.h"

#include <gtest/gtest.h>

#include "game/Enemy.h"
#include "game/GameState.h"
#include "game/InstanceList.h"
#include "game/Player.h"
#include "game/SceneUpdate.h"
#include "play/FrameUpdate.h"
#include "support/FreshScene.h"

namespace {

using Kind = GameEventKind;

class GameEventsTest : public ScriptedGame {
protected:
    void SetUp() override {
        ScriptedGame::SetUp();
        // These tests call updateFrame directly and it takes no input argument, so the shared
        // pointer must be set beforehand.
        input = &script;
    }

    // The events of the list as (kind, who) pairs, in their order.
    std::vector<std::pair<Kind, Role>> kinds() const {
        std::vector<std::pair<Kind, Role>> out;
        for (const GameEvent& event : gameEvents.all()) {
            out.emplace_back(event.kind, event.who);
        }
        return out;
    }
};

TEST_F(GameEventsTest, ShotsJumpsAndLandingsAreTheirCubesAndWhereTheyWere) {
    const glm::vec3 start = player->position;
    player->shoot(1.0f, 1.0f / 60.0f);
    player->jump(1.0f, 1.0f / 60.0f);
    auto* enemy = &instanceList.make<Enemy>(0.0f, &enemyLook, &instanceList, collisionWorld, start);
    enemy->shoot(1.0f, 1.0f / 60.0f);

    ASSERT_EQ(kinds(), (std::vector<std::pair<Kind, Role>>{{Kind::Shot, Role::Player},
                                                           {Kind::Jump, Role::Player},
                                                           {Kind::Shot, Role::Enemy}}));
    // The event holds the place where the shot was fired, here the player's start.
    EXPECT_EQ(gameEvents.all()[0].position, start);

    // The jump comes back down on the level with a landing.
    gameState.playStarted = true;
    // Two seconds of frames at 60 Hz. The list is searched after every frame because the next
    // update would drop the landing.
    for (int frame = 1; frame <= 120; ++frame) {
        updateFrame(1.0 + frame / 60.0, 1.0 / 60.0);
        for (const GameEvent& event : gameEvents.all()) {
            if (event.kind == Kind::Landing && event.who == Role::Player) {
                SUCCEED();
                return;
            }
        }
    }
    ADD_FAILURE() << "the player's jump never landed";
}

TEST_F(GameEventsTest, BurstsAndTheEndOfTheGameAreEvents) {
    gameState.playStarted = true;
    // The enemy is put into the list by hand, so the count is raised by hand as well.
    ++gameState.enemyCount;
    instanceList.make<Enemy>(0.0f, &enemyLook, &instanceList, collisionWorld, player->position);
    instanceList.back()->markForRemoval();
    player->setHit(true);
    updateScene(1.0f, 1.0f / 60.0f, gameRules());

    EXPECT_EQ(kinds(), (std::vector<std::pair<Kind, Role>>{{Kind::GameOver, Role::Player},
                                                           {Kind::Burst, Role::Enemy},
                                                           {Kind::Kill, Role::Enemy}}));
}

TEST_F(GameEventsTest, EachFrameUpdateStartsAnEmptyListAndTheWinIsOneEvent) {
    // Leaves a shot in the list before the frame; it must be gone from the list afterwards.
    player->shoot(1.0f, 1.0f / 60.0f);
    // A target of 0 is met without a kill, so the next frame wins.
    settings.killsToWin = 0;
    testing::internal::CaptureStdout();
    updateFrame(2.0, 1.0 / 60.0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(kinds(), (std::vector<std::pair<Kind, Role>>{{Kind::Won, Role::Other}}));
    // The game is still won in this frame, yet the win must not be recorded again.
    updateFrame(2.1, 1.0 / 60.0);
    EXPECT_TRUE(gameEvents.all().empty());
}

}  // namespace
