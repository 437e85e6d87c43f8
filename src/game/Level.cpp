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

std::shared_ptr<btTriangleMesh> levelTriangles() {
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
    return &instanceList.make<World>(material, std::move(triangles));
}

Teapot* createTeapot(Material* material) {
    if (!arena.cowPlace) {
        return nullptr;
    }
    return &instanceList.make<Teapot>(material, *arena.cowPlace);
}
