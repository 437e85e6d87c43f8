#include "game/Level.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <GLFW/glfw3.h>
#include <assimp/mesh.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "assets/AssetPath.h"
#include "assets/ModelGpuData.h"
#include "assets/ModelImport.h"
#include "game/Bullet.h"
#include "game/Enemy.h"
#include "game/GameState.h"
#include "game/Teapot.h"
#include "game/World.h"
#include "particles/ParticleSystem.h"
#include "support/DataErrorText.h"
#include "support/FreshScene.h"
#include "support/LevelModels.h"
#include "support/ProcessState.h"
#include "support/TempDir.h"

namespace {

// The three corners a triangle of the mesh was given, read back from the library.
std::array<btVector3, 3> triangleOf(const btTriangleMesh& mesh, int index) {
    const unsigned char* vertices = nullptr;
    int vertexCount = 0;
    PHY_ScalarType vertexType{};
    int vertexStride = 0;
    const unsigned char* indices = nullptr;
    int indexStride = 0;
    int faceCount = 0;
    PHY_ScalarType indexType{};
    mesh.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride,
                                          &indices, indexStride, faceCount, indexType);
    std::array<btVector3, 3> corners;
    const auto* face = reinterpret_cast<const unsigned*>(indices + index * indexStride);
    for (int c = 0; c < 3; ++c) {
        const auto* v = reinterpret_cast<const float*>(vertices + face[c] * vertexStride);
        corners[c] = btVector3(v[0], v[1], v[2]);
    }
    return corners;
}

TEST(BuildTriangleMesh, KeepsOnlyTrianglesWithTheirCornersAsStored) {
    aiMesh mesh;
    mesh.mNumVertices = 4;
    mesh.mVertices = new aiVector3D[4]{{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    const std::vector<std::vector<unsigned>> faces = {{0, 1, 2},    {3},       {1, 3},
                                                      {0, 1, 2, 3}, {2, 1, 0}, {3, 3, 1}};
    mesh.mNumFaces = static_cast<unsigned>(faces.size());
    mesh.mFaces = new aiFace[faces.size()];
    for (std::size_t f = 0; f < faces.size(); ++f) {
        mesh.mFaces[f].mNumIndices = static_cast<unsigned>(faces[f].size());
        mesh.mFaces[f].mIndices = new unsigned[faces[f].size()];
        std::copy(faces[f].begin(), faces[f].end(), mesh.mFaces[f].mIndices);
    }

    const auto triangles = buildTriangleMesh(mesh);

    ASSERT_EQ(triangles->getNumTriangles(), 3);
    // Shared corners are not merged: three new vertices per triangle.
    EXPECT_EQ(triangles->getIndexedMeshArray()[0].m_numVertices, 9);
    const auto second = triangleOf(*triangles, 1);
    EXPECT_EQ(second[0], btVector3(0, 2, 0));
    EXPECT_EQ(second[1], btVector3(1, 0, 0));
    EXPECT_EQ(second[2], btVector3(0, 0, 0));
    const auto third = triangleOf(*triangles, 2);
    EXPECT_EQ(third[0], btVector3(0, 0, 3));
    EXPECT_EQ(third[2], btVector3(1, 0, 0));
}

// The level as the game loads it: the cube first, so the level is the second mesh.
class Level : public ScriptedGame {
protected:
    static void SetUpTestSuite() { importLevelModels(); }
    static void TearDownTestSuite() { releaseModels(); }

    void SetUp() override {
        ScriptedGame::SetUp();
        world = dynamic_cast<World*>(instanceList.front());
        ASSERT_NE(world, nullptr) << "the level comes first, as at start-up";
    }

    // Lets the cube fall from its start and settle, as play begins.
    void settle(FrameStepper& frames) {
        gameState.playStarted = true;
        frames.run(180);
    }

    Material& levelLook = *logicAssets().levelMaterial;
    World* world = nullptr;
};

TEST_F(Level, WorldStandsOneUnitLowWithEveryTriangleOfTheLevel) {
    EXPECT_EQ(world->asset, &worldAsset);
    EXPECT_EQ(world->material, &levelLook);
    EXPECT_EQ(glm::vec3(world->transform[3]), glm::vec3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(world->collisionObject->getWorldTransform().getOrigin(), btVector3(0, -1, 0));
    ASSERT_EQ(world->collisionShape->getShapeType(), TRIANGLE_MESH_SHAPE_PROXYTYPE);
    EXPECT_EQ(world->mesh->getNumTriangles(),
              static_cast<int>(meshNamed(kLevelModel).source->mNumFaces));
    EXPECT_FALSE(static_cast<const btBvhTriangleMeshShape&>(*world->collisionShape)
                     .usesQuantizedAabbCompression());
}

TEST_F(Level, TeapotIsADecorationNothingCanTouch) {
    Teapot* teapot = createTeapot(&levelLook);
    EXPECT_EQ(teapot->asset, &cowAsset);
    EXPECT_EQ(glm::vec3(teapot->transform[3]), glm::vec3(0.0f, 11.0f, 5.0f));
    EXPECT_EQ(teapot->collisionObject, nullptr);
    EXPECT_EQ(instanceList.back(), teapot);
}

TEST_F(Level, DroppedPlayerComesToRestOnTheFloorAndStays) {
    FrameStepper frames(script, 1.0);
    settle(frames);
    // The floor is at -1; the cube rests with its bottom at most one frame's fall below it.
    const float restY = player->position.y;
    EXPECT_LE(restY, 0.2f);
    EXPECT_GT(restY, 0.2f - 32.0f / 60.0f);
    EXPECT_EQ(glm::vec2(player->position.x, player->position.z), glm::vec2(-40.0f, 40.0f));

    float lowest = restY;
    float highest = restY;
    for (int frame = 0; frame < 300; ++frame) {
        frames.step();
        lowest = std::min(lowest, player->position.y);
        highest = std::max(highest, player->position.y);
    }
    EXPECT_EQ(lowest, restY);
    EXPECT_EQ(highest, restY);
}

TEST_F(Level, JumpAtAFewFramesASecondLandsOnTheFloor) {
    // A software renderer under load may draw only a few frames a second; the jump's
    // parabola must still meet the floor instead of passing through it between two frames.
    FrameStepper frames(script, 1.0);
    settle(frames);
    const float resting = player->position.y;
    double time = frames.time();
    for (const double frameTime : {0.2, 0.3, 0.45}) {
        SCOPED_TRACE(frameTime);
        FrameStepper slow(script, time, frameTime);
        // Held over two frames: a jump begun on the ground ends in its own frame, the one
        // begun a frame later, in the air, follows the parabola.
        script.hold(GLFW_KEY_SPACE, slow.time(), slow.time() + 2.5 * frameTime);
        float lowest = resting;
        for (int frame = 0; frame < 10; ++frame) {
            slow.step();
            lowest = std::min(lowest, player->position.y);
        }
        EXPECT_FALSE(player->jumping);
        EXPECT_NEAR(player->position.y, resting, 1.0f);
        EXPECT_GT(lowest, resting - 1.0f);
        time = slow.time();
    }
}

TEST_F(Level, HeldForwardKeyTumblesTheCubeAcrossTheFloor) {
    FrameStepper frames(script, 1.0);
    settle(frames);
    const glm::vec3 start = player->position;
    script.hold(GLFW_KEY_W, frames.time(), frames.time() + 1.0);
    frames.run(60);
    frames.run(20);  // let the last tumble finish

    // At yaw 135 forwards is (+x, -z).
    const glm::vec3 forward(std::sqrt(0.5f), 0.0f, -std::sqrt(0.5f));
    const glm::vec3 moved = player->position - start;
    EXPECT_GT(glm::dot(moved, forward), 9.0f);
    EXPECT_LT(glm::length(moved - glm::dot(moved, forward) * forward), 0.01f);
    EXPECT_FALSE(player->tumbling);
    // Still on the floor, not sunk into it or lifted off.
    EXPECT_NEAR(player->position.y, start.y, 32.0f / 60.0f);
}

TEST_F(Level, TumbleIntoAWallBouncesBack) {
    // Near the west wall (x = -60) and facing it.
    player->position = glm::vec3(-56.0f, 1.0f, 0.0f);
    player->yaw = 270.0f;
    FrameStepper frames(script, 1.0);
    settle(frames);
    script.hold(GLFW_KEY_W, frames.time(), frames.time() + 2.0);

    float westmost = player->position.x;
    bool reversed = false;
    for (int frame = 0; frame < 120; ++frame) {
        frames.step();
        westmost = std::min(westmost, player->position.x);
        reversed = reversed || (player->tumbling && player->tumbleDirection.x > 0.5f);
    }
    EXPECT_TRUE(reversed);
    // The box (half extent 1.2) may reach into the wall by a frame or two of sliding, never
    // through it.
    EXPECT_GT(westmost, -60.0f - 1.2f);
    EXPECT_GT(player->position.x, westmost);
}

// Where the level lets a cube be: the inner faces of the boundary walls stand at x and z of
// +-60 and the floor at y = -1. A contact is only found after the step that made it, so a box
// (half size 1.2) may reach into a wall by what one step moves it (a 60 Hz step of a tumble
// slides it 0.2) before the next contact dispatch sends it back, and into the floor by one
// step's fall, which always leaves its centre above the floor.
constexpr float kArenaHalfSize = 60.0f;
constexpr float kFloorHeight = -1.0f;
constexpr float kBoxHalfSize = 1.2f;
constexpr float kWallReach = 0.5f;

// Fails the test when the cube is deeper in a wall than one step can carry it, or has its
// centre below the floor.
void expectInsideTheArena(const Player& cube, double time) {
    const glm::vec3 p = cube.position;
    EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), kArenaHalfSize - kBoxHalfSize + kWallReach)
        << "at " << time << " s the cube is in or beyond a wall at " << p.x << ", " << p.z;
    EXPECT_GT(p.y, kFloorHeight) << "at " << time << " s the cube is below the floor at " << p.y;
}

struct HeldControls {
    const char* name;
    std::vector<int> keys;
};

void PrintTo(const HeldControls& controls, std::ostream* out) {
    *out << controls.name;
}

const HeldControls kHeldControls[] = {
    {"W", {GLFW_KEY_W}},
    {"A", {GLFW_KEY_A}},
    {"S", {GLFW_KEY_S}},
    {"D", {GLFW_KEY_D}},
    {"SA", {GLFW_KEY_S, GLFW_KEY_A}},
    {"SSpace", {GLFW_KEY_S, GLFW_KEY_SPACE}},
};

// From the start at (-40, 40), heading 135: W tumbles into the pillar at (-24, 24), A into
// the west wall, D into the south wall, S straight into the corner behind.
class HeldControlsAtAFrameRate
    : public Level,
      public ::testing::WithParamInterface<std::tuple<int, HeldControls>> {};

TEST_P(HeldControlsAtAFrameRate, KeepTheCubeInsideTheWallsAndAboveTheFloor) {
    const auto& [framesPerSecond, controls] = GetParam();
    constexpr double kStart = 1.0;
    for (const int key : controls.keys) {
        script.hold(key, kStart, kStart + 100.0);
    }
    FrameStepper frames(script, kStart, 1.0 / framesPerSecond);
    bool reversed = false;
    while (frames.time() < kStart + 8.0 && !HasFailure()) {
        const glm::vec3 heading = player->tumbleDirection;
        frames.step();
        expectInsideTheArena(*player, frames.time());
        reversed = reversed || glm::dot(player->tumbleDirection, heading) < -0.5f;
    }
    // Not a walk in open country: something stood in the way and sent the cube back.
    EXPECT_TRUE(reversed);
}

INSTANTIATE_TEST_SUITE_P(
    Level, HeldControlsAtAFrameRate,
    ::testing::Combine(::testing::Values(5, 10, 30, 60, 144, 240),
                       ::testing::ValuesIn(kHeldControls)),
    [](const ::testing::TestParamInfo<HeldControlsAtAFrameRate::ParamType>& info) {
        return "At" + std::to_string(std::get<0>(info.param)) + "Fps" +
               std::get<1>(info.param).name;
    });

class EnemyAtAFrameRate : public Level, public ::testing::WithParamInterface<int> {};

TEST_P(EnemyAtAFrameRate, DrivenIntoAWallStaysInsideAndAboveTheFloor) {
    constexpr double kStart = 1.0;
    gameState.playStarted = true;
    auto* enemy = &instanceList.make<Enemy>(static_cast<float>(kStart), &enemyLook, &instanceList,
                                            collisionWorld, player->position);
    // Its own controller never acts; the test steers it forwards into the west wall, a few
    // degrees off square.
    enemy->actionDelay = 1.0e6f;
    enemy->position = glm::vec3(-50.0f, 1.0f, 0.0f);
    enemy->yaw = 260.0f;
    FrameStepper frames(script, kStart, 1.0 / GetParam());
    bool reversed = false;
    while (frames.time() < kStart + 8.0 && !HasFailure()) {
        enemy->tumbleForward(static_cast<float>(frames.time()),
                             static_cast<float>(frames.frameTime()));
        const glm::vec3 heading = enemy->tumbleDirection;
        frames.step();
        expectInsideTheArena(*enemy, frames.time());
        reversed = reversed || glm::dot(enemy->tumbleDirection, heading) < -0.5f;
    }
    // It did reach the wall and was sent back.
    EXPECT_TRUE(reversed);
}

INSTANTIATE_TEST_SUITE_P(Level, EnemyAtAFrameRate, ::testing::Values(5, 10, 30, 60, 144, 240),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "At" + std::to_string(info.param) + "Fps";
                         });

// Follows one bullet until the scene update pass destroys it; returns where it was after the
// last frame it survived.
glm::vec3 lastPositionOf(Bullet* bullet, FrameStepper& frames, int maxFrames) {
    glm::vec3 last = bullet->position;
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (std::find(instanceList.begin(), instanceList.end(), bullet) == instanceList.end()) {
            return last;
        }
        last = bullet->position;
        frames.step();
    }
    ADD_FAILURE() << "the bullet is still flying";
    return last;
}

Bullet* fireOnce(ScriptedInput& script, FrameStepper& frames) {
    // Down for the next frame only.
    script.holdButton(GLFW_MOUSE_BUTTON_LEFT, frames.time(),
                      frames.time() + 1.5 * frames.frameTime());
    frames.step();
    for (ModelInstance* object : instanceList) {
        if (auto* bullet = dynamic_cast<Bullet*>(object)) {
            return bullet;
        }
    }
    return nullptr;
}

TEST_F(Level, ShotVanishesAtTheFirstWallInItsWay) {
    FrameStepper frames(script, 1.0);
    settle(frames);
    // From (-40, 40) towards the centre: the pillar at x, z from -25.5 to -22.5 is in the way.
    Bullet* bullet = fireOnce(script, frames);
    ASSERT_NE(bullet, nullptr);
    const glm::vec3 last = lastPositionOf(bullet, frames, 120);
    EXPECT_NEAR(last.x, -25.5f, 1.5f);
    EXPECT_NEAR(last.z, 25.5f, 1.5f);
    EXPECT_EQ(particleSystem.size(), static_cast<std::size_t>(settings.particleCount));
}

TEST_F(Level, ShotAboveTheWallsVanishesBeyondTheRange) {
    FrameStepper frames(script, 1.0);
    settle(frames);
    player->pitch = -25.0f;  // as far up as the mouse can aim
    Bullet* bullet = fireOnce(script, frames);
    ASSERT_NE(bullet, nullptr);
    const glm::vec3 step = bullet->direction * bullet->speed / 60.0f;
    const glm::vec3 last = lastPositionOf(bullet, frames, 600);
    // It survived up to the edge and left in the next frame's move.
    const auto farthest = [](glm::vec3 p) {
        return std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)});
    };
    EXPECT_LE(farthest(last), 100.0f);
    EXPECT_GT(farthest(last + step), 100.0f);
}

}  // namespace

namespace {

// A level file of lines only: the import takes it, but it has nothing to stand on.
TEST(LevelWithoutTriangles, FailsStartUpWithAMessage) {
    TempDir folder;
    const std::string lines =
        folder.write("lines.obj", "v 0 0 0\nv 1 0 0\nv 0 0 1\nl 1 2\nl 2 3\n");
    resetProcessState();
    releaseModels();
    importModel(kCubeModel, assetPath("Models/cube.model"));
    importModel(kLevelModel, lines);
    EXPECT_EQ(dataErrorText([] { levelTriangles(); }),
              "Unable to build the level: its mesh has no triangles\n");
    releaseModels();
}

}  // namespace
