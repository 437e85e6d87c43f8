/*
 * Turns the level model's mesh into collision triangles and puts the level and the cow into the
 * global instance list. levelTriangles converts the mesh and throws DataError if it is empty or
 * does not fit the arena; its result is what createWorld takes. The global arena must be set
 * before levelTriangles or createTeapot runs.
 */
#include "game/Level.h"

#include <utility>

#include <assimp/mesh.h>
#include <btBulletCollisionCommon.h>

#include "assets/ModelGpuData.h"
#include "assets/ModelImport.h"
#include "errors/DataError.h"
#include "game/Arena.h"
#include "game/ArenaCheck.h"
#include "game/InstanceList.h"
#include "game/Teapot.h"
#include "game/World.h"

namespace {

btVector3 toBullet(const aiVector3D& v) {
    return btVector3(v.x, v.y, v.z);
}

}  // namespace

std::unique_ptr<btTriangleMesh> buildTriangleMesh(const aiMesh& mesh) {
    constexpr bool use32BitIndices = true;
    constexpr bool use4ComponentVertices = true;
    auto triangles = std::make_unique<btTriangleMesh>(use32BitIndices, use4ComponentVertices);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        // If every face is skipped the result is an empty mesh, not null; levelTriangles rejects
        // that case.
        if (face.mNumIndices != 3) {
            continue;
        }
        // Duplicates are kept: merging would search every earlier vertex for each new one.
        constexpr bool removeDuplicateVertices = false;
        triangles->addTriangle(toBullet(mesh.mVertices[face.mIndices[0]]),
                               toBullet(mesh.mVertices[face.mIndices[1]]),
                               toBullet(mesh.mVertices[face.mIndices[2]]), removeDuplicateVertices);
    }
    return triangles;
}

std::shared_ptr<btTriangleMesh> levelTriangles() {
    // A Bullet mesh shape keeps only a pointer to its triangles, so they must outlive any shape
    // built over them.
    std::shared_ptr<btTriangleMesh> triangles = buildTriangleMesh(*meshNamed(kLevelModel).source);
    // The library cannot build a bounding-volume tree over nothing (it crashes), and a level
    // of points and lines would leave every cube falling forever anyway.
    if (triangles->getNumTriangles() == 0) {
        throw DataError("Unable to build the level: its mesh has no triangles\n");
    }
    const std::vector<std::string> faults = checkArenaModel(arena, *meshNamed(kLevelModel).source);
    if (!faults.empty()) {
        throw DataError(faultMessage(faults));
    }
    return triangles;
}

World* createWorld(Material* material, std::shared_ptr<btTriangleMesh> triangles) {
    // The list owns the object; the returned pointer is borrowed and dangles once the list
    // destroys it.
    return &instanceList.make<World>(material, std::move(triangles));
}

Teapot* createTeapot(Material* material) {
    if (!arena.cowPlace) {
        return nullptr;
    }
    return &instanceList.make<Teapot>(material, *arena.cowPlace);
}
