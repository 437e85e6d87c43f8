#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct aiMesh;
namespace Assimp {
class Importer;
}

// One imported mesh. The vertex arrays point into the importer's scene, which stays alive
// until releaseModels; only the flat index array is the record's own.
struct MeshData {
    // Three floats per vertex each.
    const float* positions = nullptr;
    const float* normals = nullptr;
    const float* texCoords = nullptr;
    std::vector<std::uint32_t> indices;
    std::uint32_t vertexCount = 0;
    std::uint32_t indexCount = 0;
    const aiMesh* source = nullptr;
};

// Every mesh of every imported file, in import order.
using LoadedMeshes = std::vector<std::unique_ptr<MeshData>>;
extern LoadedMeshes loadedMeshes;

// The mesh of the model imported under `name` (the first, if several were), found by name so
// that a file with an extra mesh cannot shift the others. A file that yielded other than
// exactly one mesh throws DataError naming the file; a name never imported, std::out_of_range.
const MeshData& meshNamed(std::string_view name);

// Imports a model file (a path already under "Assets/") under `name` and appends its meshes.
// A file the importer cannot read throws DataError, like the other start-up failures.
void importModel(std::string_view name, const std::string& path);

// Imports a model file in place of the one imported under `name` (a new game's level in
// another arena): its meshes take the old ones' place in loadedMeshes, and the old scene is
// released. Throws DataError as importModel does, leaving everything as it was.
void replaceModel(std::string_view name, const std::string& path);

// Releases every imported scene and every MeshData.
void releaseModels();

// One model file imported on its own, beside loadedMeshes, to look at its shape before the game
// uses it (an arena's model, checked before the arena is offered). Throws DataError as
// importModel and meshOfFile do.
class ModelFile {
public:
    explicit ModelFile(const std::string& path);
    ~ModelFile();
    ModelFile(const ModelFile&) = delete;
    ModelFile& operator=(const ModelFile&) = delete;

    const aiMesh& mesh() const { return *onlyMesh; }

private:
    std::unique_ptr<Assimp::Importer> importer;
    const aiMesh* onlyMesh = nullptr;
};
