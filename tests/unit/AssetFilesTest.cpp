// The committed model files, imported with the game's own post-processing flags: each must
// yield one triangle mesh with texture coordinates, outward-facing faces, and the shape the
// rest of the game relies on (the cube's pivots, the level's floor and walls, the cow's size).

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <assimp/mesh.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <assimp/Importer.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "game/ArenaFile.h"

namespace {

// JoinIdenticalVertices | Triangulate | GenSmoothNormals | ImproveCacheLocality | SortByPType.
constexpr unsigned kImportFlags = 0x884A;

glm::vec3 toGlm(const aiVector3D& v) {
    return {v.x, v.y, v.z};
}

// One imported model file, its single mesh checked on the way in.
class ImportedModel {
public:
    explicit ImportedModel(const std::string& file) {
        scene = importer.ReadFile("Assets/Models/" + file, kImportFlags);
    }

    // Empty when the file is one triangle mesh with normals and texture coordinates.
    std::string problems() const {
        if (scene == nullptr) {
            return importer.GetErrorString();
        }
        if (scene->mNumMeshes != 1) {
            return std::to_string(scene->mNumMeshes) + " meshes";
        }
        if (mesh().mPrimitiveTypes != aiPrimitiveType_TRIANGLE) {
            return "not only triangles";
        }
        if (!mesh().HasNormals() || !mesh().HasTextureCoords(0)) {
            return "no normals or no texture coordinates";
        }
        return {};
    }

    const aiMesh& mesh() const { return *scene->mMeshes[0]; }

    glm::vec3 corner(unsigned face, unsigned k) const {
        return toGlm(mesh().mVertices[mesh().mFaces[face].mIndices[k]]);
    }

    glm::vec3 boundsMin() const {
        glm::vec3 result(INFINITY);
        for (unsigned i = 0; i < mesh().mNumVertices; ++i) {
            result = glm::min(result, toGlm(mesh().mVertices[i]));
        }
        return result;
    }

    glm::vec3 boundsMax() const {
        glm::vec3 result(-INFINITY);
        for (unsigned i = 0; i < mesh().mNumVertices; ++i) {
            result = glm::max(result, toGlm(mesh().mVertices[i]));
        }
        return result;
    }

    // The height of the highest surface straight above or below (x, z), or -infinity if
    // nothing lies there: what a cube dropped from the sky would land on.
    float topHeightAt(float x, float z) const {
        float top = -INFINITY;
        for (unsigned f = 0; f < mesh().mNumFaces; ++f) {
            const glm::vec3 a = corner(f, 0);
            const glm::vec3 b = corner(f, 1);
            const glm::vec3 c = corner(f, 2);
            // Barycentric coordinates in the xz plane; vertical faces have no area there.
            const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
            if (std::abs(area) < 1e-6f) {
                continue;
            }
            const float s = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / area;
            const float t = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / area;
            if (s >= -1e-5f && t >= -1e-5f && s + t <= 1.0f + 1e-5f) {
                top = std::max(top, a.y + s * (b.y - a.y) + t * (c.y - a.y));
            }
        }
        return top;
    }

private:
    Assimp::Importer importer;
    const aiScene* scene = nullptr;
};

class ModelFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ModelFileTest, IsOneTriangleMeshWithTextureCoordinates) {
    const ImportedModel model(GetParam());
    EXPECT_EQ(model.problems(), "");
}

// Back faces are culled, so every triangle must wind counter-clockwise seen from the side its
// normals point to, and the normals must be of unit length.
TEST_P(ModelFileTest, FacesWindTowardsTheirNormals) {
    const ImportedModel model(GetParam());
    ASSERT_EQ(model.problems(), "");
    const aiMesh& mesh = model.mesh();
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const glm::vec3 a = model.corner(f, 0);
        const glm::vec3 facing = glm::cross(model.corner(f, 1) - a, model.corner(f, 2) - a);
        ASSERT_GT(glm::length(facing), 1e-6f) << "degenerate face " << f;
        for (unsigned k = 0; k < 3; ++k) {
            const glm::vec3 normal = toGlm(mesh.mNormals[mesh.mFaces[f].mIndices[k]]);
            EXPECT_NEAR(glm::length(normal), 1.0f, 1e-3f) << "face " << f;
            ASSERT_GT(glm::dot(glm::normalize(facing), normal), 0.99f) << "face " << f;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CommittedModels, ModelFileTest,
                         ::testing::Values("cube.model", "world2.obj", "cow.obj"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// The cube's bottom edges are the tumble pivots, so it must span exactly -1..1. Its 36 corners
// join to 24 vertices because every face keeps its own normal.
TEST(CubeModelTest, IsTheTwoUnitCubeWithTwelveTriangles) {
    const ImportedModel cube("cube.model");
    ASSERT_EQ(cube.problems(), "");
    EXPECT_EQ(cube.mesh().mNumFaces * 3, 36u);
    EXPECT_EQ(cube.mesh().mNumVertices, 24u);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_FLOAT_EQ(cube.boundsMin()[axis], -1.0f);
        EXPECT_FLOAT_EQ(cube.boundsMax()[axis], 1.0f);
    }
}

// The meadow's model with the meadow's arena file, which says where the player starts and the
// enemies appear.
class LevelModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        level = std::make_unique<ImportedModel>("world2.obj");
        meadow = readArenaFile("Assets/Arenas/meadow.arena").arena.value();
    }
    static void TearDownTestSuite() { level.reset(); }

    static std::unique_ptr<ImportedModel> level;
    static Arena meadow;
};

std::unique_ptr<ImportedModel> LevelModelTest::level;
Arena LevelModelTest::meadow;

// Every spawn point and the player's start must have ground to land on, low enough to stand on
// after a fall from the spawn heights.
TEST_F(LevelModelTest, GroundLiesUnderEverySpawnPoint) {
    ASSERT_EQ(level->problems(), "");
    const SpawnArea& area = meadow.spawnAreas.at(0);
    for (int x = area.minX; x <= area.maxX; ++x) {
        for (int z = area.minZ; z <= area.maxZ; ++z) {
            const float top = level->topHeightAt(static_cast<float>(x), static_cast<float>(z));
            ASSERT_GE(top, 0.0f) << "no ground at " << x << ", " << z;
            ASSERT_LT(top, 19.0f) << "at " << x << ", " << z;
        }
    }
}

TEST_F(LevelModelTest, FloorIsFlatAtZeroFromMinusSixtyToSixty) {
    ASSERT_EQ(level->problems(), "");
    const glm::vec3 min = level->boundsMin();
    const glm::vec3 max = level->boundsMax();
    EXPECT_LE(min.x, -60.0f);
    EXPECT_LE(min.z, -60.0f);
    EXPECT_GE(max.x, 60.0f);
    EXPECT_GE(max.z, 60.0f);
    EXPECT_FLOAT_EQ(min.y, 0.0f);
    // Open ground along the inside of every wall.
    for (const float along : {-55.0f, 0.0f, 55.0f}) {
        for (const float side : {-59.0f, 59.0f}) {
            EXPECT_FLOAT_EQ(level->topHeightAt(along, side), 0.0f) << along << ", " << side;
            EXPECT_FLOAT_EQ(level->topHeightAt(side, along), 0.0f) << side << ", " << along;
        }
    }
}

// The start stays clear so the first moves are free, whichever way the player sets off.
TEST_F(LevelModelTest, PlayerStartIsOpenGround) {
    ASSERT_EQ(level->problems(), "");
    for (float dx = -6.0f; dx <= 6.0f; dx += 1.0f) {
        for (float dz = -6.0f; dz <= 6.0f; dz += 1.0f) {
            EXPECT_FLOAT_EQ(level->topHeightAt(meadow.start.x + dx, meadow.start.z + dz), 0.0f)
                << dx << ", " << dz;
        }
    }
}

// A jump lifts a cube 3 units: every way out of the arena, from the spawn area's edge to the
// model's, must be blocked by something higher, while something inside must be low enough to
// jump onto.
TEST_F(LevelModelTest, WallsEncloseTheArenaAboveJumpHeight) {
    ASSERT_EQ(level->problems(), "");
    constexpr float kJumpHeight = 3.0f;
    const SpawnArea& area = meadow.spawnAreas.at(0);
    const float spawnEdge =
        static_cast<float>(std::max({-area.minX, area.maxX, -area.minZ, area.maxZ}));
    const float modelEdge = std::min(-level->boundsMin().x, level->boundsMax().x);
    for (float along = -60.0f; along <= 60.0f; along += 2.0f) {
        for (const float sign : {-1.0f, 1.0f}) {
            float highestX = 0.0f;
            float highestZ = 0.0f;
            for (float out = spawnEdge; out <= modelEdge; out += 0.5f) {
                highestX = std::max(highestX, level->topHeightAt(sign * out, along));
                highestZ = std::max(highestZ, level->topHeightAt(along, sign * out));
            }
            EXPECT_GT(highestX, kJumpHeight) << "open at x " << sign * 60 << ", z " << along;
            EXPECT_GT(highestZ, kJumpHeight) << "open at z " << sign * 60 << ", x " << along;
        }
    }
    EXPECT_GT(level->topHeightAt(0.0f, 0.0f), 0.0f);
    EXPECT_LE(level->topHeightAt(0.0f, 0.0f), 2.5f);
}

// The surface texture repeats every few units on the floor: neither stretched once over the
// whole level nor shrunk to noise.
TEST_F(LevelModelTest, FloorTextureRepeatsEveryFewUnits) {
    ASSERT_EQ(level->problems(), "");
    const aiMesh& mesh = level->mesh();
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        const aiVector3D& p0 = mesh.mVertices[face.mIndices[0]];
        const aiVector3D& p1 = mesh.mVertices[face.mIndices[1]];
        if (p0.y != 0.0f || p1.y != 0.0f || p0.x == p1.x) {
            continue;
        }
        const float du =
            mesh.mTextureCoords[0][face.mIndices[1]].x - mesh.mTextureCoords[0][face.mIndices[0]].x;
        const float unitsPerRepeat = std::abs((p1.x - p0.x) / du);
        EXPECT_GE(unitsPerRepeat, 2.0f);
        EXPECT_LE(unitsPerRepeat, 8.0f);
    }
}

TEST(CowModelTest, IsAboutNineUnitsLongAndCentred) {
    const ImportedModel cow("cow.obj");
    ASSERT_EQ(cow.problems(), "");
    const glm::vec3 size = cow.boundsMax() - cow.boundsMin();
    const glm::vec3 centre = (cow.boundsMax() + cow.boundsMin()) * 0.5f;
    const float length = std::max({size.x, size.y, size.z});
    EXPECT_GE(length, 8.0f);
    EXPECT_LE(length, 10.0f);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(centre[axis], 0.0f, 1e-3f) << "axis " << axis;
    }
}

}  // namespace
