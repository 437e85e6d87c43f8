#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include <GLFW/glfw3.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "game/GameState.h"
#include "support/CubeReach.h"
#include "support/FreshScene.h"

// What the arenas' heights rest on: which rises a cube climbs with the jump and tumble keys
// held, at any frame rate and from straight ahead or at a slant (support/CubeReach.h). The
// reachability walk over the arenas takes its one rule from here. The highest rise an arena
// asks a cube to climb is the causeways' steps; the lowest it counts on to stop one is the
// terraces' low floor against the high one (hedges and walls stand higher still).

namespace {

// A floor from -48 to 48 with a ledge of `height` filling everything east of x = 8: its top
// and its west face, wound counterclockwise seen from the side the cube is on.
std::shared_ptr<btTriangleMesh> ledgeLevel(float height) {
    auto mesh = std::make_shared<btTriangleMesh>(true, true);
    const auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const auto v = [](glm::vec3 p) { return btVector3(p.x, p.y, p.z); };
        mesh->addTriangle(v(a), v(b), v(c), false);
        mesh->addTriangle(v(a), v(c), v(d), false);
    };
    constexpr float kCell = 8.0f;
    constexpr float kEdge = 8.0f;
    for (float x = -48.0f; x < 48.0f; x += kCell) {
        const float y = x < kEdge ? 0.0f : height;
        for (float z = -48.0f; z < 48.0f; z += kCell) {
            quad({x, y, z}, {x, y, z + kCell}, {x + kCell, y, z + kCell}, {x + kCell, y, z});
        }
    }
    for (float z = -48.0f; z < 48.0f; z += kCell) {
        quad({kEdge, 0, z}, {kEdge, 0, z + kCell}, {kEdge, height, z + kCell}, {kEdge, height, z});
    }
    return mesh;
}

struct Approach {
    const char* name;
    // Degrees; 90 looks along +x, straight at the ledge.
    float yaw;
};

void PrintTo(const Approach& approach, std::ostream* out) {
    *out << approach.name;
}

const Approach kApproaches[] = {{"HeadOn", 90.0f}, {"SlantLeft", 60.0f}, {"SlantRight", 120.0f}};

class ClimbAtAFrameRate : public FreshScene,
                          public ::testing::WithParamInterface<std::tuple<int, Approach>> {
protected:
    void TearDown() override {
        endGame();
        FreshScene::TearDown();
    }

    // Holds the jump and the tumble forward for three seconds from six units before the ledge;
    // whether the cube then stands on top of it.
    bool climbs(float height) {
        const auto& [framesPerSecond, approach] = GetParam();
        SceneAssets assets = logicAssets();
        assets.levelTriangles = ledgeLevel(height);
        settings.numEnemies = 0;
        startGame(assets);
        gameState.playStarted = true;
        player->position = glm::vec3(2.0f, 1.0f, 0.0f);
        player->yaw = approach.yaw;
        ScriptedInput script;
        FrameStepper frames(script, 1.0, 1.0 / framesPerSecond);
        frames.runUntil(2.0);
        script.hold(GLFW_KEY_W, frames.time(), frames.time() + 3.0);
        script.hold(GLFW_KEY_SPACE, frames.time(), frames.time() + 3.0);
        frames.runUntil(frames.time() + 4.0);
        const bool onTop = player->position.x > 9.5f && player->position.y > height - 1.0f;
        endGame();
        return onTop;
    }
};

TEST_P(ClimbAtAFrameRate, ClimbsEveryStepAndNoWall) {
    EXPECT_TRUE(climbs(kHighestStep)) << "a step of " << kHighestStep;
    EXPECT_FALSE(climbs(kLowestWall)) << "a wall of " << kLowestWall;
}

INSTANTIATE_TEST_SUITE_P(Climb, ClimbAtAFrameRate,
                         ::testing::Combine(::testing::Values(5, 30, 60, 240),
                                            ::testing::ValuesIn(kApproaches)),
                         [](const ::testing::TestParamInfo<ClimbAtAFrameRate::ParamType>& info) {
                             return "At" + std::to_string(std::get<0>(info.param)) + "Fps" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
