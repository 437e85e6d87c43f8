/*
 * Writes small OBJ files into a temporary folder, imports them with importModel and checks the
 * records that appear in loadedMeshes. That list is shared by the whole process, so the fixture
 * releases it around each test. expectMatchesItsMesh ties a record to the Assimp mesh behind it,
 * and the tests add what depends on the file: counts, order, lookup by name and error text. The
 * last test does the same with the game's own model files, which it finds relative to the working
 * directory.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <assimp/mesh.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "assets/ModelImport.h"
#include "support/DataErrorText.h"
#include "support/TempDir.h"

namespace {

// Two quads that share an edge: triangulated into four triangles over six distinct corners,
// with texture coordinates and no normals of its own.
constexpr const char* kStripObj = R"(v 0 0 0
v 1 0 0
v 2 0 0
v 0 0 1
v 1 0 1
v 2 0 1
vt 0 0
vt 0.5 0
vt 1 0
vt 0 1
vt 0.5 1
vt 1 1
f 1/1 4/4 5/5 2/2
f 2/2 5/5 6/6 3/3
)";

// Two objects, hence two meshes.
constexpr const char* kTwoObjectsObj = R"(v 0 0 0
v 1 0 0
v 0 1 0
v 5 0 0
v 6 0 0
v 5 1 0
vt 0 0
vt 1 0
vt 0 1
o first
f 1/1 2/2 3/3
o second
f 4/1 5/2 6/3
)";

// The smallest model used here: one mesh, one face, three indices.
constexpr const char* kTriangleObj = R"(v 0 0 0
v 1 0 0
v 0 1 0
vt 0 0
vt 1 0
vt 0 1
f 1/1 2/2 3/3
)";

class ModelImportTest : public testing::Test {
protected:
    // Releasing on the way in as well as on the way out gives each test an empty list, whatever
    // ran before it in the same process. The size checks below count on that.
    ModelImportTest() { releaseModels(); }
    ~ModelImportTest() override { releaseModels(); }

    TempDir files;
};

// Checks that a record points into its own mesh and that its indices are the mesh's
// triangles in face order.
void expectMatchesItsMesh(const MeshData& data) {
    // Without a source there is nothing to compare with, so this stops the helper before the
    // dereference on the next line.
    ASSERT_NE(data.source, nullptr);
    const aiMesh& mesh = *data.source;
    EXPECT_EQ(data.vertexCount, mesh.mNumVertices);
    // These compare addresses, not values: the record points straight into the Assimp mesh instead
    // of holding copies. The pointers are therefore good only for as long as that mesh is alive.
    EXPECT_EQ(data.positions, &mesh.mVertices[0].x);
    EXPECT_EQ(data.normals, &mesh.mNormals[0].x);
    ASSERT_NE(mesh.mTextureCoords[0], nullptr);
    EXPECT_EQ(data.texCoords, &mesh.mTextureCoords[0][0].x);
    // The sizes are asserted before the loop because it indexes data.indices up to 3 * mNumFaces -
    // 1.
    ASSERT_EQ(data.indexCount, 3 * mesh.mNumFaces);
    ASSERT_EQ(data.indices.size(), data.indexCount);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        ASSERT_EQ(mesh.mFaces[f].mNumIndices, 3u);
        for (unsigned corner = 0; corner < 3; ++corner) {
            // Face f fills the three entries from 3 * f on, so corner 1 of face 2 is entry 7.
            EXPECT_EQ(data.indices[3 * f + corner], mesh.mFaces[f].mIndices[corner]);
        }
    }
}

// Two quads become four triangles, hence 12 indices. Unjoined, the quads would bring 4 + 4 = 8
// corners.
TEST_F(ModelImportTest, TriangulatesJoinsCornersAndAddsNormals) {
    importModel("strip", files.write("strip.obj", kStripObj));
    ASSERT_EQ(loadedMeshes.size(), 1u);
    const MeshData& strip = *loadedMeshes[0];
    expectMatchesItsMesh(strip);
    EXPECT_EQ(strip.indexCount, 12u);
    // The two corners on the shared edge are stored once each.
    EXPECT_EQ(strip.vertexCount, 6u);
    // The strip lies flat in the plane y = 0, so each generated normal must point along y. The
    // absolute value accepts either direction, since the winding of the faces decides the sign.
    for (std::uint32_t v = 0; v < strip.vertexCount; ++v) {
        const float* const normal = strip.normals + 3 * v;
        EXPECT_NEAR(std::abs(normal[1]), 1.0f, 1e-5f) << "vertex " << v;
        EXPECT_FLOAT_EQ(strip.positions[3 * v + 1], 0.0f);
    }
    for (const std::uint32_t index : strip.indices) {
        EXPECT_LT(index, strip.vertexCount);
    }
}

TEST_F(ModelImportTest, AppendsEveryMeshOfEveryFileInOrder) {
    importModel("two", files.write("two.obj", kTwoObjectsObj));
    importModel("one", files.write("one.obj", kTriangleObj));
    // A file with two meshes shifts the entries of the files imported after it.
    ASSERT_EQ(loadedMeshes.size(), 3u);
    for (const auto& data : loadedMeshes) {
        expectMatchesItsMesh(*data);
        EXPECT_EQ(data->indexCount, 3u);
    }
    EXPECT_FLOAT_EQ(loadedMeshes[0]->positions[0], 0.0f);
    // The second object's x coordinates are 5, 6 and 5. Their sum of 16 identifies the mesh
    // without depending on the order in which its vertices are stored.
    EXPECT_FLOAT_EQ(loadedMeshes[1]->positions[0] + loadedMeshes[1]->positions[3] +
                        loadedMeshes[1]->positions[6],
                    16.0f);
    EXPECT_NE(loadedMeshes[2]->source, loadedMeshes[0]->source);
}

// Models are found by their names, whatever was imported before them or put in another's
// place since; only a model of exactly one mesh can be used.
TEST_F(ModelImportTest, ModelsAreFoundByNameWhateverIsImportedAroundThem) {
    importModel("cube", files.write("one.obj", kTriangleObj));
    importModel("level", files.write("level.obj", kTriangleObj));
    importModel("cow", files.write("cow.obj", kStripObj));
    // The address of the source mesh serves as its identity: if it is unchanged later, the cow was
    // not imported again or swapped for another mesh.
    const aiMesh* const cow = meshNamed("cow").source;

    replaceModel("level", files.write("two.obj", kTwoObjectsObj));
    // The replacement holds two meshes where one was, so the list grows from 3 to 4. The lookup by
    // name has to cope with that shift.
    EXPECT_EQ(loadedMeshes.size(), 4u);
    EXPECT_EQ(meshNamed("cow").source, cow) << "the cow keeps its mesh";
    // Replacing the model succeeds; the error comes only when the name is used, and it names the
    // new file rather than the old one.
    EXPECT_EQ(dataErrorText([] { meshNamed("level"); }),
              "Unable to use model " + (files.path() / "two.obj").string() +
                  ": it holds 2 meshes, the game needs exactly one\n");
    replaceModel("level", files.write("level.obj", kTriangleObj));
    EXPECT_EQ(meshNamed("level").indexCount, 3u);
    EXPECT_EQ(meshNamed("cow").source, cow);
    EXPECT_THROW(meshNamed("runner"), std::out_of_range);
}

TEST_F(ModelImportTest, ReleaseEmptiesTheListForTheNextImport) {
    importModel("one", files.write("one.obj", kTriangleObj));
    releaseModels();
    EXPECT_TRUE(loadedMeshes.empty());
    importModel("one", files.write("one.obj", kTriangleObj));
    ASSERT_EQ(loadedMeshes.size(), 1u);
    expectMatchesItsMesh(*loadedMeshes[0]);
}

// Each message is a regular expression, which is why its dots are escaped. The value 1e39 is a
// valid number in the text but exceeds the largest float, about 3.4e38, so it must be refused just
// like a written nan.
TEST_F(ModelImportTest, UnreadableModelFailsNamingTheFileAndTheReason) {
    struct Case {
        const char* fileName;
        const char* contents;
        const char* message;
    };
    const Case cases[] = {
        {"absent.obj", nullptr, "absent\\.obj: Unable to open file"},
        {"noise.model", "\x01\x02\x03 this is not a model \xff\xfe", "noise\\.model: .+"},
        {"empty.obj", "", "empty\\.obj: the file is empty"},
        {"comment.obj", "# nothing but a comment\n", "comment\\.obj: no meshes"},
        {"points.obj", "v 0 0 0\nv 1 0 0\n", "points\\.obj: a mesh without faces"},
        {"nan.obj", "v 0 0 0\nv nan 0 0\nv 0 1 0\nf 1 2 3\n",
         "nan\\.obj: a vertex that is not a finite number"},
        {"infinite.obj", "v 0 0 0\nv 1e39 0 0\nv 0 1 0\nf 1 2 3\n",
         "infinite\\.obj: a vertex that is not a finite number"},
        {"nan normal.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 1 0\nvn nan 1 0\nf 1//1 2//2 3//1\n",
         "nan normal\\.obj: a vertex that is not a finite number"},
    };
    for (const Case& c : cases) {
        // Null contents mean that the file is not created, which gives the case of a missing file.
        // An empty string still creates one.
        const std::string path = c.contents != nullptr ? files.write(c.fileName, c.contents)
                                                       : (files.path() / c.fileName).string();
        const std::string failure = dataErrorText([&] { importModel("broken", path); });
        EXPECT_THAT(failure,
                    testing::ContainsRegex(std::string("^Unable to import model .*") + c.message))
            << c.fileName;
        EXPECT_THAT(failure, testing::EndsWith("\n")) << c.fileName;
    }
}

// The shipped models, in the order and with the shapes that the rest of the game relies on.
TEST_F(ModelImportTest, ShippedModelsYieldOneTexturedMeshEach) {
    const char* const paths[] = {"Assets/Models/cube.model", "Assets/Models/world2.obj",
                                 "Assets/Models/cow.obj"};
    for (const char* path : paths) {
        ASSERT_TRUE(std::filesystem::exists(path))
            << path << " missing; run from the repository root";
        // The path doubles as the model's name, so meshNamed can be asked for it below.
        importModel(path, path);
    }
    ASSERT_EQ(loadedMeshes.size(), 3u);
    for (const auto& data : loadedMeshes) {
        expectMatchesItsMesh(*data);
        EXPECT_GT(data->indexCount, 0u);
    }

    const MeshData& cube = meshNamed("Assets/Models/cube.model");
    EXPECT_EQ(cube.indexCount, 36u);
    // The tumble pivots on the cube's bottom edges, so it spans -1 to 1 on every axis.
    for (int axis = 0; axis < 3; ++axis) {
        // Both bounds start from the first vertex, so no made-up starting value can end up in the
        // result. Coordinates are packed in threes: the one for an axis of vertex v is at 3 * v +
        // axis.
        float low = cube.positions[axis];
        float high = low;
        for (std::uint32_t v = 0; v < cube.vertexCount; ++v) {
            low = std::min(low, cube.positions[3 * v + axis]);
            high = std::max(high, cube.positions[3 * v + axis]);
        }
        EXPECT_FLOAT_EQ(low, -1.0f) << "axis " << axis;
        EXPECT_FLOAT_EQ(high, 1.0f) << "axis " << axis;
    }
}

}  // namespace
