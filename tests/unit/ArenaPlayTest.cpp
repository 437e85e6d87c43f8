// A game on a small arena the test writes itself (a floor and one wall), through the real
// arena reader, model import, collision world and frame update.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "assets/AssetPath.h"
#include "assets/Material.h"
#include "assets/ModelGpuData.h"
#include "assets/ModelImport.h"
#include "config/Settings.h"
#include "game/Arena.h"
#include "game/ArenaFile.h"
#include "game/Bullet.h"
#include "game/CollisionWorld.h"
#include "game/Enemy.h"
#include "game/InstanceList.h"
#include "game/Level.h"
#include "game/Player.h"
#include "game/SceneAssets.h"
#include "game/Teapot.h"
#include "play/FrameUpdate.h"
#include "play/Game.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "support/ArenaScene.h"
#include "support/ProcessState.h"
#include "support/SceneCensus.h"
#include "support/ScriptedInput.h"
#include "support/TestArena.h"

namespace {

class ArenaPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ArenaReading reading = readAndCheckArena(writeTestArena(dir));
        ASSERT_TRUE(reading.arena) << reading.faults.front();
        arena = *reading.arena;
        resetProcessState();
        startGame({&level, &cow, &playerMaterial, &enemy, importScene(arena.modelFile)});
    }

    void TearDown() override {
        endGame();
        arena = Arena{};
        resetProcessState();
        // The meadow's models in their places again, as the other tests expect them.
        importScene(arena.modelFile);
    }

    const TempDir dir;
    Material level{nullptr, glm::vec3(255.0f)};
    Material cow{nullptr, glm::vec3(255.0f)};
    Material playerMaterial{nullptr, glm::vec3(255.0f)};
    Material enemy{nullptr, glm::vec3(255.0f)};
};

TEST_F(ArenaPlayTest, ThePlayerStartsWhereTheArenaSays) {
    EXPECT_EQ(player->position, glm::vec3(-10.0f, 3.0f, -10.0f));
    EXPECT_EQ(player->yaw, 90.0f);
    EXPECT_EQ(camera->farPlane, 200.0f);
    EXPECT_EQ(light.range, 100.0f);
    // The arena has no cow.
    EXPECT_EQ(countOf<Teapot>(), 0);

    // It lands on the floor, one unit below the model's origin, and rests there as it does in
    // the meadow, its box a little wider than the cube.
    ScriptedInput script;
    script.hold(GLFW_KEY_SPACE, 1.0, 1.05);
    FrameStepper frames(script, 1.0);
    frames.runUntil(4.0);
    EXPECT_NEAR(player->position.y, 0.0f, 0.2f);
    EXPECT_EQ(player->position.x, -10.0f);
    EXPECT_EQ(player->position.z, -10.0f);
}

TEST_F(ArenaPlayTest, EnemiesAppearOnlyInItsSpawnArea) {
    settings.numEnemies = 40;
    settings.killsToWin = 1000;
    settings.godMode = true;
    ScriptedInput script;
    FrameStepper frames(script, 1.0);
    frames.step();
    ASSERT_EQ(countOf<Enemy>(), 40);
    for (const ModelInstance* object : instanceList) {
        if (const auto* enemy = dynamic_cast<const Enemy*>(object)) {
            EXPECT_GE(enemy->position.x, -15.0f);
            EXPECT_LE(enemy->position.x, -12.0f);
            EXPECT_GE(enemy->position.z, 10.0f);
            EXPECT_LE(enemy->position.z, 15.0f);
            EXPECT_EQ(enemy->position.y, 6.0f);
        }
    }
}

TEST_F(ArenaPlayTest, BulletsEndAtItsRange) {
    for (const float x : {29.0f, 30.0f, 30.5f, 31.0f}) {
        auto* bullet = &instanceList.make<Bullet>(&cubeAsset, &playerMaterial, &instanceList,
                                                  collisionWorld, player);
        bullet->launch(90.0f, 0.0f, glm::vec3(0.0f), glm::vec3(0.0f));
        bullet->position = glm::vec3(x, 5.0f, 0.0f);
        bullet->update(1.0f, 0.0f);
        EXPECT_EQ(bullet->isMarkedForRemoval(), x > 30.0f) << x;
    }
}

}  // namespace
