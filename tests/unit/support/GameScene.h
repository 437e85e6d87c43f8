#pragma once

#include <gtest/gtest.h>

#include "SceneCensus.h"
#include "app/GameState.h"
#include "app/Settings.h"
#include "assets/Material.h"
#include "game/CollisionWorld.h"
#include "game/EnemySpawner.h"
#include "game/InstanceList.h"
#include "game/ModelInstance.h"
#include "game/Player.h"
#include "game/SceneReset.h"
#include "particles/ParticleSystem.h"

// A fresh game around a real collision world and a real player at its start position:
// the globals the enemies, the spawner and the scene update pass read, reset before and
// torn down after each test. Materials are plain records here; no test needs their texture.
class GameScene : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        settings = computeSettings(ConfigMap{});
        particleSystem.clear();
        createCollisionWorld();
        playerMaterial.color = glm::vec3(132.0f, 213.0f, 219.0f);
        pinkMaterial.color = glm::vec3(255.0f, 153.0f, 153.0f);
        enemyMaterial = &pinkMaterial;
        player = new Player(&playerMaterial, &instanceList, collisionWorld);
    }

    void TearDown() override {
        resetScene();
        destroyCollisionWorld();
        enemyMaterial = nullptr;
        settings = computeSettings(ConfigMap{});
    }

    template <typename T>
    T* lastOf() const {
        for (auto it = instanceList.rbegin(); it != instanceList.rend(); ++it) {
            if (auto* object = dynamic_cast<T*>(*it)) {
                return object;
            }
        }
        return nullptr;
    }

    Material playerMaterial;
    Material pinkMaterial;
};
