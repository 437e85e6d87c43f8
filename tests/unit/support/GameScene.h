#pragma once

#include <gtest/gtest.h>

#include "LogicAssets.h"
#include "SceneCensus.h"
#include "assets/Material.h"
#include "config/Settings.h"
#include "game/CollisionWorld.h"
#include "game/EnemySpawner.h"
#include "game/GameState.h"
#include "game/InstanceList.h"
#include "game/ModelInstance.h"
#include "game/Player.h"
#include "particles/ParticleSystem.h"
#include "play/Game.h"
#include "support/ProcessState.h"

// The game as start-up builds it (level, cow, player at its start, camera, light) with the
// shipped settings, started anew before and torn down after each test.
class GameScene : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState();
        startGame(logicAssets());
    }

    void TearDown() override {
        endGame();
        resetProcessState();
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

    Material& playerMaterial = *logicAssets().playerMaterial;
    Material& pinkMaterial = *logicAssets().enemyMaterial;
};
