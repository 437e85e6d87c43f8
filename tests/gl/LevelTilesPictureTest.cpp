// The hedge maze drawn in tiles, with what its hedges hide left out of every pass, against the
// same maze drawn whole: the same picture to the last bit, shadows and outlines included, from
// all over the maze.
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/Arena.h"
#include "game/ArenaFile.h"
#include "gl/RenderTestScene.h"
#include "play/CameraPull.h"
#include "support/StandPlayer.h"

namespace {

class LevelTilesPictureTest : public RenderSceneTest {
public:
    static void SetUpTestSuite() {
        const ArenaReading maze = readArenaFile("Assets/Arenas/hedge-maze.arena");
        ASSERT_TRUE(maze.arena.has_value());
        arena = *maze.arena;
        // The shipped window's two samples: edges are where a left-out triangle would show.
        setUpScene(2);
    }

    static void TearDownTestSuite() {
        RenderSceneTest::TearDownTestSuite();
        arena = Arena{};
    }

protected:
    static std::vector<std::uint8_t> frame() {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth * kHeight * 4));
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    // The frame as drawn in tiles and as drawn whole, from the same index buffer.
    std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>> framesBothWays() {
        render();
        std::vector<std::uint8_t> tiled = frame();
        std::optional<LevelTiles> tiles = std::move(gpu->level.tiles);
        gpu->level.tiles.reset();
        render();
        std::vector<std::uint8_t> whole = frame();
        gpu->level.tiles = std::move(tiles);
        return {std::move(tiled), std::move(whole)};
    }
};

TEST_F(LevelTilesPictureTest, LeavingOutHiddenTilesChangesNoPixel) {
    ASSERT_TRUE(gpu->level.tiles.has_value());
    // Every other room of the maze's twelve by twelve (courts included), looking four ways
    // level and once down from higher up, where the eye rises above the hedges.
    int levelViews = 0;
    int levelViewsLeavingOut = 0;
    for (int row = 0; row < 12; row += 2) {
        for (int column = 0; column < 12; column += 2) {
            for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f, 45.0f}) {
                const float pitch = yaw == 45.0f ? 30.0f : 0.0f;
                const glm::vec3 centre{-44.0f + 8.0f * static_cast<float>(column), 0.2f,
                                       -44.0f + 8.0f * static_cast<float>(row)};
                SCOPED_TRACE(::testing::Message() << "room " << column << ", " << row << " yaw "
                                                  << yaw << " pitch " << pitch);
                standPlayer(centre, yaw, pitch);
                followPlayer();
                for (int i = 0; i < 10; ++i) {
                    pullEyeInFrontOfLevel(*collisionWorld, 0.1f, true);
                }
                const auto [tiled, whole] = framesBothWays();
                ASSERT_EQ(tiled, whole);
                if (pitch == 0.0f) {
                    ++levelViews;
                    levelViewsLeavingOut +=
                        gpu->level.tiles->tilesSeen() < gpu->level.tiles->tileCount() ? 1 : 0;
                }
            }
        }
    }
    // Below the hedge tops every view leaves something out, or the comparison proves little.
    EXPECT_EQ(levelViewsLeavingOut, levelViews);
}

}  // namespace
