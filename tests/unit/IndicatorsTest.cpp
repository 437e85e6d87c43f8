// The warnings' geometry: which edge an arrow sits on for a point in each direction, which
// shots threaten, and a real enemy's shot warned of before it hits.
#include "overlay/Indicators.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "config/Settings.h"
#include "demo/DemoFile.h"
#include "demo/DemoPlayer.h"
#include "game/Bullet.h"
#include "game/CollisionWorld.h"
#include "game/Enemy.h"
#include "game/GameState.h"
#include "play/Controls.h"
#include "play/FrameUpdate.h"
#include "play/Game.h"
#include "render/CameraMatrix.h"
#include "support/FreshScene.h"
#include "support/LogicAssets.h"
#include "support/MeadowDemo.h"
#include "support/ProcessState.h"
#include "support/ScriptedInput.h"

namespace {

const glm::vec2 kScreen{1280.0f, 720.0f};
constexpr float kInset = 28.0f;

// An eye at the origin looking along -z, as the game's camera projects: 50 degrees tall,
// 16:9.
glm::mat4 lookingNorth() {
    return glm::perspective(glm::radians(50.0f), kScreen.x / kScreen.y, 0.1f, 300.0f) *
           glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

struct PlaceCase {
    std::string name;
    glm::vec3 world;
    bool inView;
    ScreenEdge edge;
};

const PlaceCase kPlaces[] = {
    {"ahead", {2.0f, 1.0f, -20.0f}, true, ScreenEdge::Bottom},
    {"far left", {-40.0f, 0.0f, -10.0f}, false, ScreenEdge::Left},
    {"far right", {40.0f, 2.0f, -10.0f}, false, ScreenEdge::Right},
    {"high above", {0.0f, 60.0f, -10.0f}, false, ScreenEdge::Top},
    {"far below", {1.0f, -60.0f, -10.0f}, false, ScreenEdge::Bottom},
    {"behind on the left", {-20.0f, 0.0f, 20.0f}, false, ScreenEdge::Left},
    {"behind on the right", {20.0f, 0.0f, 20.0f}, false, ScreenEdge::Right},
    {"behind and below", {0.0f, -10.0f, 20.0f}, false, ScreenEdge::Bottom},
    {"straight behind", {0.0f, 0.0f, 20.0f}, false, ScreenEdge::Bottom},
    {"beside the eye", {-5.0f, 0.0f, 0.0f}, false, ScreenEdge::Left},
};

TEST(IndicatorsTest, EnemiesOutOfViewGetAnArrowOnTheEdgeOfTheirSide) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(c.name);
        IndicatorScene scene;
        scene.enemies.push_back({7, c.world});
        const Indicators shown = indicators(scene, lookingNorth(), kScreen, kInset);
        if (c.inView) {
            EXPECT_TRUE(shown.arrows.empty());
            continue;
        }
        ASSERT_EQ(shown.arrows.size(), 1u);
        const EdgeArrow& arrow = shown.arrows[0];
        EXPECT_EQ(arrow.edge, c.edge);
        EXPECT_FALSE(arrow.threat);
        // On the inset border, inside the screen.
        const glm::vec2 p = arrow.position;
        EXPECT_GE(p.x, kInset - 1e-3f);
        EXPECT_LE(p.x, kScreen.x - kInset + 1e-3f);
        EXPECT_GE(p.y, kInset - 1e-3f);
        EXPECT_LE(p.y, kScreen.y - kInset + 1e-3f);
        const bool onSide = c.edge == ScreenEdge::Left || c.edge == ScreenEdge::Right;
        const float along = onSide ? p.x : p.y;
        const float border = c.edge == ScreenEdge::Left || c.edge == ScreenEdge::Top
                                 ? kInset
                                 : (onSide ? kScreen.x : kScreen.y) - kInset;
        EXPECT_NEAR(along, border, 1e-3f);
    }
}

struct ShotCase {
    std::string name;
    glm::vec3 position;
    glm::vec3 velocity;
    bool threat;
};

// The player at the origin; shots fly at the game's 60 units a second. A shot warns only when
// it will reach the player's cube (its centre within 1.8 units) within 0.45 s.
const ShotCase kShots[] = {
    {"will hit, there in 0.4 s", {0.0f, 1.0f, 24.0f}, {0.0f, 0.0f, -60.0f}, true},
    {"will hit, but not for 0.6 s", {0.0f, 1.0f, 36.0f}, {0.0f, 0.0f, -60.0f}, false},
    {"passing 1 unit aside", {1.0f, 0.0f, 20.0f}, {0.0f, 0.0f, -60.0f}, true},
    {"grazing a face, 1.7 units aside", {1.7f, 0.0f, 20.0f}, {0.0f, 0.0f, -60.0f}, true},
    {"passing 3 units aside", {3.0f, 0.0f, 20.0f}, {0.0f, 0.0f, -60.0f}, false},
    {"passing 6 units aside", {0.0f, 6.0f, 20.0f}, {0.0f, 0.0f, -60.0f}, false},
    {"flying away from close by", {0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 60.0f}, false},
    {"touching, flying away", {0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 60.0f}, true},
    {"crossing just behind the player", {-20.0f, 0.0f, -1.5f}, {60.0f, 0.0f, 0.0f}, true},
};

TEST(IndicatorsTest, ShotsThreatenOnlyWhenTheyWillReachThePlayersCubeSoon) {
    IndicatorScene scene;
    for (const ShotCase& c : kShots) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(threatens(c.position, c.velocity, glm::vec3(0.0f)), c.threat);
        scene.hostileShots.push_back({1, c.position, c.velocity});
    }
    EXPECT_EQ(threatCount(scene), std::count_if(std::begin(kShots), std::end(kShots),
                                                [](const ShotCase& c) { return c.threat; }));
}

// The player stands 10 units ahead of the eye; every shot below heads straight for it.
TEST(IndicatorsTest, ThreateningShotTurnsItsShootersArrowRedOrFlashesItsEdge) {
    const glm::vec3 player{0.0f, 0.0f, -10.0f};
    const auto shotFrom = [&](std::uint64_t shooter, glm::vec3 from) {
        return IndicatorScene::Shot{shooter, from, glm::normalize(player - from) * 60.0f};
    };
    IndicatorScene scene;
    scene.player = player;
    // Shooter 1 out of view on the left, shooter 2 in view, shooter 3 gone.
    scene.enemies = {
        {1, {-40.0f, 0.0f, -10.0f}}, {2, {0.5f, 9.0f, -38.0f}}, {4, {40.0f, 0.0f, 0.0f}}};
    // Each shot is 0.3 s away.
    scene.hostileShots = {shotFrom(1, {-28.0f, 1.0f, -10.0f}), shotFrom(2, {0.5f, 6.0f, -26.0f}),
                          shotFrom(3, {15.0f, 1.0f, 0.0f})};
    const Indicators shown = indicators(scene, lookingNorth(), kScreen, kInset);

    ASSERT_EQ(shown.arrows.size(), 3u);
    EXPECT_EQ(shown.arrows[0].edge, ScreenEdge::Left);
    EXPECT_TRUE(shown.arrows[0].threat);
    // The quiet enemy on the right keeps its plain arrow.
    EXPECT_EQ(shown.arrows[1].edge, ScreenEdge::Right);
    EXPECT_FALSE(shown.arrows[1].threat);
    // The shot of the gone shooter, out of view on the right, has its own red arrow.
    EXPECT_EQ(shown.arrows[2].edge, ScreenEdge::Right);
    EXPECT_TRUE(shown.arrows[2].threat);
    // The shot in view comes down from the top half of the screen.
    EXPECT_TRUE(shown.flashes[static_cast<int>(ScreenEdge::Top)]);
    EXPECT_FALSE(shown.flashes[static_cast<int>(ScreenEdge::Left)]);
    EXPECT_FALSE(shown.flashes[static_cast<int>(ScreenEdge::Bottom)]);
    EXPECT_FALSE(shown.flashes[static_cast<int>(ScreenEdge::Right)]);
}

// Arrows in the top-left corner, where the kill count's panel stands, move along their edge
// out of it, to the side that stays on the screen; arrows elsewhere stay where they were.
TEST(IndicatorsTest, ArrowsMoveAlongTheirEdgeOutOfThePanels) {
    const std::vector<ScreenBox> panels{{{16.0f, 16.0f}, {200.0f, 120.0f}}};
    std::vector<EdgeArrow> arrows{
        {{28.0f, 60.0f}, {-1.0f, 0.0f}, ScreenEdge::Left},
        {{100.0f, 28.0f}, {0.0f, -1.0f}, ScreenEdge::Top},
        {{28.0f, 300.0f}, {-1.0f, 0.0f}, ScreenEdge::Left},
        {{28.0f, 20.0f}, {-1.0f, 0.0f}, ScreenEdge::Left},
    };
    keepArrowsClear(arrows, panels, 20.0f, kScreen);
    EXPECT_EQ(arrows[0].position, glm::vec2(28.0f, 140.0f)) << "below: above is off the screen";
    EXPECT_EQ(arrows[1].position, glm::vec2(220.0f, 28.0f));
    EXPECT_EQ(arrows[2].position, glm::vec2(28.0f, 300.0f));
    EXPECT_EQ(arrows[3].position, glm::vec2(28.0f, 140.0f));
}

using ScriptedShotTest = ScriptedGame;

// An enemy behind the camera fires at the player at rest. From the frame it fires to the
// frame the shot hits, its arrow is red, and the player has seen it for a while before.
TEST_F(ScriptedShotTest, HostileShotIsWarnedOfBeforeItHits) {
    const glm::vec3 rest{-40.0f, 0.0f, 40.0f};
    player->position = rest;
    player->transform = glm::translate(glm::mat4(1.0f), rest);
    copyTransform(player->transform, *player->collisionObject);
    gameState.playStarted = true;
    input = &script;
    handleMouseLook();

    // Behind the camera, which trails the player towards -x, +z at its start heading.
    auto* enemy = &instanceList.make<Enemy>(1.0f, &enemyLook, &instanceList, collisionWorld, rest);
    enemy->position = rest + glm::vec3(-18.0f, 0.0f, 18.0f);
    enemy->transform = glm::translate(glm::mat4(1.0f), enemy->position);
    enemy->stopShooting();
    copyTransform(enemy->transform, *enemy->collisionObject);
    auto* shot =
        &instanceList.make<Bullet>(enemy->asset, &enemyLook, &instanceList, collisionWorld, enemy);
    shot->launch(135.0f, 0.0f, enemy->position, glm::vec3(0.0f));

    FrameStepper frames(script, 1.0);
    int warnedFrames = 0;
    int framesBeforeHit = 0;
    while (!gameState.gameOver && frames.frameCount() < 120) {
        const Indicators shown =
            indicators(currentIndicatorScene(), cameraMatrix(), kScreen, kInset);
        bool warned = false;
        for (const EdgeArrow& arrow : shown.arrows) {
            warned = warned || arrow.threat;
        }
        warnedFrames += warned ? 1 : 0;
        ++framesBeforeHit;
        frames.step();
    }
    ASSERT_TRUE(gameState.gameOver);
    // The shot flies 25 units at 60 a second: about 25 frames, every one of them warned.
    EXPECT_GE(framesBeforeHit, 15);
    EXPECT_EQ(warnedFrames, framesBeforeHit);
}

// The committed demo's minute of play (god mode: the player survives every hit): the warning
// is lit in few of the frames before the win, so it still means something, yet every shot
// that touched the player was warned of in the half second before.
TEST(IndicatorsDemoTest, FewCombatFramesWarnAndEveryHitWasWarnedOf) {
    const Demo demo = readDemo(kMeadowDemoPath);
    settings = replaySettings(ConfigMap{}, demo.header.settings);
    startGame(logicAssets());
    DemoPlayer playback(demo.frames);
    int combatFrames = 0;
    int warnedFrames = 0;
    int hits = 0;
    std::optional<double> lastWarned;
    while (!playback.finished() && !gameState.won) {
        const double time = playback.nextTime();
        const bool combat = gameState.playStarted;
        if (combat && threatCount(currentIndicatorScene()) > 0) {
            ++warnedFrames;
            lastWarned = time;
        }
        combatFrames += combat ? 1 : 0;
        playback.updateFrame();
        if (player->isHit()) {
            ++hits;
            EXPECT_TRUE(lastWarned && time - *lastWarned <= kThreatSeconds)
                << "a hit at " << time << " s came unwarned";
            // God mode keeps the flag; cleared, the next hit shows.
            player->setHit(false);
        }
    }
    endGame();
    resetProcessState();
    const double share = static_cast<double>(warnedFrames) / combatFrames;
    std::cout << "Warned in " << warnedFrames << " of " << combatFrames << " combat frames ("
              << share * 100.0 << "%); " << hits << " hits\n";
    EXPECT_GT(combatFrames, 1000);
    EXPECT_LT(share, 0.1);
    EXPECT_GT(warnedFrames, 0);
}

}  // namespace
