#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "app/Startup.h"
#include "assets/Material.h"
#include "assets/ModelImport.h"
#include "config/Settings.h"
#include "game/CollisionWorld.h"
#include "game/EnemySpawner.h"
#include "game/InstanceList.h"
#include "game/Player.h"
#include "game/World.h"
#include "gl/support/GlContext.h"
#include "particles/ParticleSystem.h"
#include "play/Game.h"
#include "render/Camera.h"
#include "render/CameraMatrix.h"
#include "render/FrameRenderer.h"
#include "render/GpuAssets.h"
#include "render/Light.h"
#include "render/MeshBuffers.h"
#include "render/ShadowMap.h"
#include "support/ProcessState.h"

// One colour pixel read back from the window.
struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;

    int brightest() const { return std::max({r, g, b}); }
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << '(' << p.r << ", " << p.g << ", " << p.b << ')';
}

// A scene in which a shadow shows: the player rests on the open floor near the start, seen by
// the start camera from 10 units behind; the light stands 3 units above a point 2 units ahead
// of it and shines along +z. A block to the light's front right throws its shadow diagonally
// away from the light, over one of two floor points mirrored about the light's axis.
namespace shadowScene {
inline const glm::vec3 kPlayerPlace{-40.0f, 0.0f, 30.0f};
inline const glm::vec3 kBlockPlace{-36.0f, 1.0f, 36.0f};
inline const glm::vec3 kShadowedFloor{-31.0f, -1.0f, 42.0f};
inline const glm::vec3 kLitFloor{-49.0f, -1.0f, 42.0f};
}  // namespace shadowScene

// The game's own start-up, run once per test suite in a real context: the fixed GL state, the
// three real models with their programs and buffers, the reticle, the materials, the game
// (level, cow, player, camera, light), the shadow map and the debug view. Each test starts
// from resetGame, places the player and a few blocks, changes settings and renders real
// frames.
class RenderSceneTest : public ::testing::Test {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    static void SetUpTestSuite() { setUpScene(0); }

    // `samples` per pixel in the window; 0 single-sampled.
    static void setUpScene(int samples) {
        useTestSettings();
        // Built with the debug program, so that each test may switch the view on or off.
        settings.showShadowMap = true;
        context = std::make_unique<GlContext>(kWidth, kHeight, samples);
        gpu = startUp();
        ASSERT_NE(gpu, nullptr);
        playerMaterial = player->material;
        enemyMaterial = ::enemyMaterial;
    }

    static void TearDownTestSuite() {
        endGame();
        gpu.reset();
        releaseModels();
        context.reset();
        resetProcessState();
    }

protected:
    static void useTestSettings() {
        resetProcessState();
        settings.screenWidth = kWidth;
        settings.screenHeight = kHeight;
    }

    void SetUp() override {
        useTestSettings();
        resetGame();
    }

    // The player moved to `position` (its centre), the start camera behind it and the light
    // placed as the frame update places it.
    Player* addPlayer(const glm::vec3& position) {
        place(*player, position);
        followPlayer();
        return player;
    }

    // A second cube that only stands somewhere and throws a shadow.
    Player* addBlock(const glm::vec3& position) {
        auto* block = &instanceList.make<Player>(enemyMaterial, &instanceList, collisionWorld);
        place(*block, position);
        return block;
    }

    // The game's level, first in the scene as after start-up.
    World* addLevel() { return dynamic_cast<World*>(instanceList.front()); }

    static void place(Player& cube, const glm::vec3& position) {
        cube.position = position;
        cube.transform = glm::translate(glm::mat4(1.0f), position);
        copyTransform(cube.transform, *cube.collisionObject);
        collisionWorld->updateAabbs();
    }

    // The first thing a ray from `from` to `to` meets in the collision world, if any.
    static const btCollisionObject* firstHit(const glm::vec3& from, const glm::vec3& to,
                                             glm::vec3* point = nullptr) {
        const btVector3 a(from.x, from.y, from.z);
        const btVector3 b(to.x, to.y, to.z);
        btCollisionWorld::ClosestRayResultCallback result(a, b);
        collisionWorld->rayTest(a, b, result);
        if (!result.hasHit()) {
            return nullptr;
        }
        if (point != nullptr) {
            *point = glm::vec3(result.m_hitPointWorld.x(), result.m_hitPointWorld.y(),
                               result.m_hitPointWorld.z());
        }
        return result.m_collisionObject;
    }

    // Height of the level's surface under (x, z), found by dropping a ray on it.
    static float floorHeightAt(float x, float z) {
        glm::vec3 hit;
        const btCollisionObject* object = firstHit({x, 200.0f, z}, {x, -200.0f, z}, &hit);
        EXPECT_NE(object, nullptr) << "no level under " << x << ", " << z;
        return hit.y;
    }

    // Window pixel of a world position in the frame that cameraMatrix describes; y counts
    // from the bottom row, as glReadPixels does.
    static glm::ivec2 pixelOf(const glm::vec3& world) {
        const glm::vec4 clip = cameraMatrix() * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth),
                static_cast<int>((ndc.y * 0.5f + 0.5f) * kHeight)};
    }

    // Mean brightness of a 7 x 7 patch around the pixel where `world` projects, which evens
    // out the noise texture.
    static float patchBrightness(const glm::vec3& world) {
        const glm::ivec2 centre = pixelOf(world);
        float sum = 0.0f;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const Pixel p = readPixel(centre.x + dx, centre.y + dy);
                sum += static_cast<float>(p.r + p.g + p.b);
            }
        }
        return sum / (49.0f * 3.0f);
    }

    // With MM_RENDER_DUMP set to a folder, every rendered frame is also saved there as a PPM
    // image named after the test, for a look at what a failing probe saw.
    void render() {
        renderFrame(*gpu, renderOptionsOf(settings));
        glFinish();
        if (const char* folder = std::getenv("MM_RENDER_DUMP")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            saveFrame(std::string(folder) + "/" + info->test_suite_name() + "." + info->name() +
                      "." + std::to_string(framesSaved++) + ".ppm");
        }
    }

    static void saveFrame(const std::string& path) {
        std::ofstream file(path, std::ios::binary);
        file << "P6\n" << kWidth << ' ' << kHeight << "\n255\n";
        // Rows are read bottom-up; the image format wants the top row first.
        for (int y = kHeight - 1; y >= 0; --y) {
            for (const Pixel& p : readRow(y)) {
                file.put(static_cast<char>(p.r))
                    .put(static_cast<char>(p.g))
                    .put(static_cast<char>(p.b));
            }
        }
    }

    static Pixel readPixel(int x, int y) {
        std::array<std::uint8_t, 4> rgba{};
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return {rgba[0], rgba[1], rgba[2]};
    }

    static std::vector<Pixel> readRow(int y) {
        std::vector<std::uint8_t> rgba(kWidth * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, y, kWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<Pixel> row(kWidth);
        for (int x = 0; x < kWidth; ++x) {
            row[x] = {rgba[x * 4], rgba[x * 4 + 1], rgba[x * 4 + 2]};
        }
        return row;
    }

    int framesSaved = 0;
    inline static std::unique_ptr<GlContext> context;
    inline static std::unique_ptr<GpuAssets> gpu;
    inline static Material* playerMaterial = nullptr;
    inline static Material* enemyMaterial = nullptr;
};
