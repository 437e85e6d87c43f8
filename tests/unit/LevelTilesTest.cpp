// A yard in tiles: a floor with one tall wall across it and a patch of floor on each side.
// What the wall hides is left out, what shows is kept, and every eye the rays cannot stand
// for draws everything.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "render/LevelTiles.h"

namespace {

using Side = LevelTiles::Side;

constexpr float kWallTop = 4.0f;

struct Yard {
    std::vector<float> positions;
    std::vector<std::uint32_t> indices;

    // A quad from its corners in order; returns the index of its first triangle's first corner.
    std::uint32_t quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const auto first = static_cast<std::uint32_t>(positions.size() / 3);
        for (const glm::vec3& v : {a, b, c, d}) {
            positions.insert(positions.end(), {v.x, v.y, v.z});
        }
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        return first;
    }

    // A face turned up at height y over [x0, x1] x [z0, z1].
    std::uint32_t top(float x0, float z0, float x1, float z1, float y) {
        return quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0});
    }
};

// A floor 24 units square; a wall 4 thick and 4 high from x = 9 to 13, z = 2 to 22, with its
// two long sides in different tiles; a patch before it and one behind it.
struct YardFaces {
    Yard yard;
    std::uint32_t patchBefore = 0;
    std::uint32_t patchBehind = 0;
    std::uint32_t wallFarSide = 0;

    YardFaces() {
        yard.top(0, 0, 24, 24, 0);
        yard.top(9, 2, 13, 22, kWallTop);
        yard.quad({9, 0, 2}, {9, 0, 22}, {9, kWallTop, 22}, {9, kWallTop, 2});
        // The far side in three, so that its middle lies where no ray passing the wall's ends
        // comes.
        yard.quad({13, 0, 22}, {13, 0, 13}, {13, kWallTop, 13}, {13, kWallTop, 22});
        wallFarSide = yard.quad({13, 0, 13}, {13, 0, 11}, {13, kWallTop, 11}, {13, kWallTop, 13});
        yard.quad({13, 0, 11}, {13, 0, 2}, {13, kWallTop, 2}, {13, kWallTop, 11});
        patchBefore = yard.top(3, 11, 4, 12, 0.01f);
        patchBehind = yard.top(19, 11, 20, 12, 0.01f);
    }
};

// Whether the triangle starting at `corner` is in one of the runs.
bool drawn(const LevelTiles& tiles, std::span<const LevelTiles::Range> runs, std::uint32_t corner) {
    const std::vector<std::uint32_t>& order = tiles.indices();
    std::size_t at = 0;
    while (at < order.size() && order[at] != corner) {
        at += 3;
    }
    return std::any_of(runs.begin(), runs.end(), [&](const LevelTiles::Range& run) {
        return at >= run.first && at < run.first + run.count;
    });
}

std::size_t drawnIndices(std::span<const LevelTiles::Range> runs) {
    std::size_t count = 0;
    for (const LevelTiles::Range& run : runs) {
        count += run.count;
    }
    return count;
}

TEST(LevelTilesTest, AWallHidesWhatIsBehindItAndKeepsWhatIsBefore) {
    const YardFaces faces;
    const LevelTiles tiles(faces.yard.positions, faces.yard.indices, 4.0f);
    ASSERT_EQ(tiles.indices().size(), faces.yard.indices.size());

    const auto near = tiles.rangesSeenFrom({4.0f, 2.0f, 12.0f}, 0.1f, Side::near);
    EXPECT_TRUE(drawn(tiles, near, faces.patchBefore));
    EXPECT_FALSE(drawn(tiles, near, faces.patchBehind));
    EXPECT_LT(tiles.tilesSeen(), tiles.tileCount());

    // The shadow pass keeps the wall's far side, which throws the shadow, and not the patch.
    const auto far = tiles.rangesSeenFrom({4.0f, 2.0f, 12.0f}, 0.1f, Side::far);
    EXPECT_TRUE(drawn(tiles, far, faces.wallFarSide));
    EXPECT_FALSE(drawn(tiles, far, faces.patchBehind));
}

TEST(LevelTilesTest, EyesTheRaysCannotStandForDrawEverything) {
    const YardFaces faces;
    const LevelTiles tiles(faces.yard.positions, faces.yard.indices, 4.0f);
    struct Case {
        const char* name;
        glm::vec3 eye;
    };
    const Case cases[] = {
        {"above the wall's top", {4.0f, kWallTop + 0.5f, 12.0f}},
        {"inside the wall", {11.0f, 2.0f, 12.0f}},
        {"off the plan", {-5.0f, 2.0f, 12.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Side side : {Side::near, Side::far}) {
            EXPECT_EQ(drawnIndices(tiles.rangesSeenFrom(c.eye, 0.1f, side)),
                      tiles.indices().size());
        }
    }
}

// The near plane may cut a wall's near side away where it reaches into it, and the shadow
// pass's its far side: then the wall hides nothing. The eye stands 0.2 before the wall, whose
// far side is 4.2 away.
TEST(LevelTilesTest, AWallWithinTheNearPlanesReachHidesNothing) {
    const YardFaces faces;
    const LevelTiles tiles(faces.yard.positions, faces.yard.indices, 4.0f);
    struct Case {
        Side side;
        float nearReach;
        bool patchBehindDrawn;
    };
    const Case cases[] = {
        {Side::near, 0.1f, false}, {Side::near, 3.0f, true}, {Side::far, 0.1f, false},
        {Side::far, 3.0f, false},  {Side::far, 5.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.side == Side::near ? "near" : "far") << " side, " << c.nearReach);
        EXPECT_EQ(drawn(tiles, tiles.rangesSeenFrom({8.8f, 2.0f, 12.0f}, c.nearReach, c.side),
                        faces.patchBehind),
                  c.patchBehindDrawn);
    }
}

}  // namespace
