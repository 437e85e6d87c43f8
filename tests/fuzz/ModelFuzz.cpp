// The level model's import on any bytes, as the game takes a player's arena's model: the
// import and its checks, then the arena's checks against the model (the probe), then, for a
// model they pass, the tiles a tiled level is drawn in, asked what an eye at the start sees.
// One importer serves every input, as a fresh one costs far more than a small import.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <assimp/mesh.h>
#include <assimp/Importer.hpp>

#include "assets/ModelImport.h"
#include "errors/DataError.h"
#include "game/Arena.h"
#include "game/ArenaCheck.h"
#include "render/LevelTiles.h"

namespace {

// Three indices a face as the game's buffers hold them: a point or a line padded with its
// last index.
std::vector<std::uint32_t> indicesOf(const aiMesh& mesh) {
    std::vector<std::uint32_t> indices;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        for (unsigned corner = 0; corner < 3; ++corner) {
            indices.push_back(
                face.mIndices[corner < face.mNumIndices ? corner : face.mNumIndices - 1]);
        }
    }
    return indices;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Assimp::Importer importer;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const aiMesh* mesh = nullptr;
    try {
        mesh = &importOnlyMesh(importer, bytes, "fuzz.obj");
    } catch (const DataError&) {
        return 0;
    }
    // The meadow's arena on this model, drawn in tiles as the hedge maze is.
    Arena level;
    level.occlusionTile = 8.0f;
    level.source.file = "fuzz.arena";
    if (!checkArenaModel(level, *mesh).empty()) {
        return 0;
    }
    const std::vector<std::uint32_t> indices = indicesOf(*mesh);
    const LevelTiles tiles(
        std::span<const float>(&mesh->mVertices[0].x, std::size_t{3} * mesh->mNumVertices), indices,
        level.occlusionTile);
    tiles.rangesSeenFrom(level.start - level.modelPlace, 0.1f, LevelTiles::Side::near);
    tiles.rangesSeenFrom(level.start - level.modelPlace, 0.1f, LevelTiles::Side::far);
    return 0;
}
