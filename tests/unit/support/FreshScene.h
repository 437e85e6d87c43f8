#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec3.hpp>

#include "LogicAssets.h"
#include "assets/Material.h"
#include "config/Settings.h"
#include "game/CollisionWorld.h"
#include "game/EnemySpawner.h"
#include "game/InstanceList.h"
#include "game/ModelInstance.h"
#include "game/Player.h"
#include "game/SceneReset.h"
#include "play/Game.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "support/ProcessState.h"
#include "support/ScriptedInput.h"

// Each test starts from an empty scene around a new real collision world, with the shipped
// settings, and leaves nothing behind. Materials are plain records: no test here draws.
class FreshScene : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState();
        resetScene();
    }

    void TearDown() override {
        resetScene();
        destroyCollisionWorld();
        resetProcessState();
    }

    Material material;
};

// A triangle mesh for a World, in the level model's own coordinates (the World stands one
// unit lower).
inline std::unique_ptr<btTriangleMesh> triangleMesh(
    std::initializer_list<std::array<glm::vec3, 3>> triangles) {
    auto mesh = std::make_unique<btTriangleMesh>(true, true);
    for (const auto& t : triangles) {
        mesh->addTriangle(btVector3(t[0].x, t[0].y, t[0].z), btVector3(t[1].x, t[1].y, t[1].z),
                          btVector3(t[2].x, t[2].y, t[2].z), false);
    }
    return mesh;
}

// One contact a Probe was told of.
struct ContactCall {
    const ModelInstance* receiver;
    const ModelInstance* other;
    glm::vec3 pointOnSelf;
    glm::vec3 pointOnOther;
};

// A box of a class the game does not know, which writes down every contact it is told of in
// a log shared with other probes, so the order of calls across objects shows.
class Probe : public ModelInstance {
public:
    Probe(std::vector<ContactCall>& log, glm::vec3 position, float halfExtent)
        : ModelInstance(nullptr, nullptr, &instanceList, ::collisionWorld), log(log) {
        transform = glm::translate(glm::mat4(1.0f), position);
        auto box = std::make_unique<btBoxShape>(btVector3(halfExtent, halfExtent, halfExtent));
        box->setMargin(0.0f);
        createCollisionObject(std::move(box));
    }

    void update(float, float) override { ++updates; }
    void onCollision(ModelInstance* other, const glm::vec3& pointOnSelf,
                     const glm::vec3& pointOnOther) override {
        log.push_back({this, other, pointOnSelf, pointOnOther});
    }

    std::vector<ContactCall>& log;
    int updates = 0;
};

// A whole game without a window, built as start-up builds it (level, cow, player at its
// start, camera, light) and driven by a script for the controls. numEnemies is 0 unless a
// test wants enemies.
class ScriptedGame : public FreshScene {
protected:
    void SetUp() override {
        FreshScene::SetUp();
        settings.numEnemies = 0;
        startGame(logicAssets());
    }

    void TearDown() override {
        endGame();
        FreshScene::TearDown();
    }

    Material& enemyLook = *logicAssets().enemyMaterial;
    ScriptedInput script;
};
