#include "assets/ModelImport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <assimp/mesh.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include "errors/DataError.h"
#include "files/WholeFile.h"

LoadedMeshes loadedMeshes;

namespace {

// Join identical vertices, triangulate, generate smooth normals where the file has none,
// improve cache locality and split meshes by primitive type.
constexpr unsigned kImportFlags = 0x884A;
static_assert(kImportFlags == (aiProcess_JoinIdenticalVertices | aiProcess_Triangulate |
                               aiProcess_GenSmoothNormals | aiProcess_ImproveCacheLocality |
                               aiProcess_SortByPType));

// The level, the largest shipped model, is some 44 KB.
constexpr std::size_t kLargestModelFile = std::size_t{64} << 20;

// MeshData hands the importer's vectors to GL as plain float triples.
static_assert(sizeof(aiVector3D) == 3 * sizeof(float));

// Each importer owns its scene, and MeshData points into the scenes, so every importer lives
// until releaseModels.
std::vector<std::unique_ptr<Assimp::Importer>> importers;

// Where each imported file's meshes sit in loadedMeshes, in import order.
struct ImportedFile {
    std::string name;
    std::string path;
    std::size_t firstMesh;
    std::size_t meshCount;
};
std::vector<ImportedFile> importedFiles;

const float* floatsOf(const aiVector3D* vectors) {
    return vectors != nullptr ? &vectors->x : nullptr;
}

// Three indices per face, in face order. Triangulation leaves only triangles, points and
// lines; a point or line is padded with its last index into a degenerate triangle, which
// draws nothing instead of reading past the face.
std::vector<std::uint32_t> triangleIndicesOf(const aiMesh& mesh) {
    std::vector<std::uint32_t> indices;
    indices.reserve(std::size_t{mesh.mNumFaces} * 3);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        for (unsigned corner = 0; corner < 3; ++corner) {
            const unsigned used = std::min(corner, face.mNumIndices - 1);
            indices.push_back(face.mIndices[used]);
        }
    }
    return indices;
}

std::unique_ptr<MeshData> meshDataOf(const aiMesh& mesh) {
    auto data = std::make_unique<MeshData>();
    data->positions = floatsOf(mesh.mVertices);
    data->normals = floatsOf(mesh.mNormals);
    data->texCoords = floatsOf(mesh.mTextureCoords[0]);
    data->indices = triangleIndicesOf(mesh);
    data->vertexCount = mesh.mNumVertices;
    data->indexCount = static_cast<std::uint32_t>(data->indices.size());
    data->source = &mesh;
    return data;
}

// Whether every component of the vectors is a finite number. A NaN or infinite corner
// reaches the collision shape and the buffers as it is and leaves nothing playable, with no
// word of why.
bool allFinite(const aiVector3D* vectors, unsigned count) {
    if (vectors == nullptr) {
        return true;
    }
    return std::all_of(vectors, vectors + count, [](const aiVector3D& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    });
}

bool hasFiniteVertices(const aiMesh& mesh) {
    return allFinite(mesh.mVertices, mesh.mNumVertices) &&
           allFinite(mesh.mNormals, mesh.mNumVertices) &&
           allFinite(mesh.mTextureCoords[0], mesh.mNumVertices);
}

// Why a scene cannot be drawn, or null when it can. A mesh without faces (vertices only)
// would reach the buffers and the level's collision shape with nothing in it, so it ends
// start-up here with the other unreadable files.
const char* problemOf(const aiScene* scene, const Assimp::Importer& importer) {
    if (scene == nullptr) {
        return importer.GetErrorString();
    }
    if (scene->mNumMeshes == 0) {
        return "no meshes";
    }
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        if (scene->mMeshes[m]->mNumFaces == 0) {
            return "a mesh without faces";
        }
        if (!hasFiniteVertices(*scene->mMeshes[m])) {
            return "a vertex that is not a finite number";
        }
    }
    return nullptr;
}

// The model's bytes, read as every data file is: a FIFO blocked start-up for good.
std::string modelBytes(const std::string& path) {
    WholeFile file = readWholeFile(path, kLargestModelFile);
    std::string problem = file.problem;
    if (file.unopened) {
        problem = "Unable to open file \"" + path + "\".";
    } else if (problem.empty() && file.bytes.empty()) {
        problem = "the file is empty";
    }
    if (!problem.empty()) {
        throw DataError("Unable to import model " + path + ": " + problem + "\n");
    }
    return std::move(file.bytes);
}

// The importer reads the bytes already checked; the extension only hints at the format,
// which it finds by the content otherwise.
const aiScene& importScene(Assimp::Importer& importer, const std::string& path) {
    const std::string bytes = modelBytes(path);
    const std::string hint = std::filesystem::path(path).extension().string();
    const aiScene* const scene =
        importer.ReadFileFromMemory(bytes.data(), bytes.size(), kImportFlags,
                                    hint.size() > 1 && hint.size() < 8 ? hint.c_str() + 1 : "");
    const char* const problem = problemOf(scene, importer);
    if (problem != nullptr) {
        throw DataError("Unable to import model " + path + ": " + problem + "\n");
    }
    return *scene;
}

std::string meshCountProblem(const std::string& path, std::size_t meshCount) {
    return "Unable to use model " + path + ": it holds " + std::to_string(meshCount) +
           " meshes, the game needs exactly one\n";
}

// The place of the file imported under `name` in import order.
std::size_t fileNamed(std::string_view name) {
    const auto found = std::find_if(importedFiles.begin(), importedFiles.end(),
                                    [&](const ImportedFile& file) { return file.name == name; });
    if (found == importedFiles.end()) {
        throw std::out_of_range("no model named " + std::string(name) + " was imported");
    }
    return static_cast<std::size_t>(found - importedFiles.begin());
}

}  // namespace

void importModel(std::string_view name, const std::string& path) {
    auto importer = std::make_unique<Assimp::Importer>();
    const aiScene* const scene = &importScene(*importer, path);
    importedFiles.push_back({std::string(name), path, loadedMeshes.size(), scene->mNumMeshes});
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        loadedMeshes.push_back(meshDataOf(*scene->mMeshes[m]));
    }
    importers.push_back(std::move(importer));
}

void replaceModel(std::string_view name, const std::string& path) {
    const std::size_t file = fileNamed(name);
    auto importer = std::make_unique<Assimp::Importer>();
    const aiScene& scene = importScene(*importer, path);
    ImportedFile& imported = importedFiles.at(file);
    const auto first = loadedMeshes.begin() + static_cast<std::ptrdiff_t>(imported.firstMesh);
    const auto at =
        loadedMeshes.erase(first, first + static_cast<std::ptrdiff_t>(imported.meshCount));
    std::vector<std::unique_ptr<MeshData>> meshes;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        meshes.push_back(meshDataOf(*scene.mMeshes[m]));
    }
    loadedMeshes.insert(at, std::make_move_iterator(meshes.begin()),
                        std::make_move_iterator(meshes.end()));
    // The files after this one move by the difference in meshes.
    for (std::size_t later = file + 1; later < importedFiles.size(); ++later) {
        importedFiles[later].firstMesh =
            importedFiles[later].firstMesh - imported.meshCount + scene.mNumMeshes;
    }
    imported = {imported.name, path, imported.firstMesh, scene.mNumMeshes};
    // The importers are kept in file order, one each.
    importers.at(file)->FreeScene();
    importers.at(file) = std::move(importer);
}

const MeshData& meshNamed(std::string_view name) {
    const ImportedFile& imported = importedFiles[fileNamed(name)];
    if (imported.meshCount != 1) {
        throw DataError(meshCountProblem(imported.path, imported.meshCount));
    }
    return *loadedMeshes[imported.firstMesh];
}

void releaseModels() {
    // The records go first, so no MeshData ever points into a released scene.
    loadedMeshes.clear();
    importedFiles.clear();
    for (const auto& importer : importers) {
        importer->FreeScene();
    }
    importers.clear();
}

ModelFile::ModelFile(const std::string& path) : importer(std::make_unique<Assimp::Importer>()) {
    const aiScene& scene = importScene(*importer, path);
    if (scene.mNumMeshes != 1) {
        throw DataError(meshCountProblem(path, scene.mNumMeshes));
    }
    onlyMesh = scene.mMeshes[0];
}

ModelFile::~ModelFile() = default;
