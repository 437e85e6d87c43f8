#include "game/World.h"

#include <utility>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "assets/ModelGpuData.h"
#include "game/CollisionWorld.h"

namespace {
const glm::vec3 kLevelPlace{0.0f, -1.0f, 0.0f};
}  // namespace

World::World(Material* material, std::shared_ptr<btTriangleMesh> triangles)
    // The global world: inside the class the bare name would be the member, unset yet.
    : ModelInstance(&worldAsset, material, &instanceList, ::collisionWorld),
      mesh(std::move(triangles)) {
    transform = glm::translate(glm::mat4(1.0f), kLevelPlace);
    // Quantized bounds would save memory the level does not need and cost precision.
    constexpr bool useQuantizedAabbCompression = false;
    constexpr bool buildBvh = true;
    createCollisionObject(std::make_unique<btBvhTriangleMeshShape>(
        mesh.get(), useQuantizedAabbCompression, buildBvh));
    enterScene();
}

World::~World() {
    // Members of this class die before those of the base, but the shape reads the mesh:
    // leave the world and drop the object and the shape while the mesh still exists.
    if (collisionObject != nullptr && collisionWorld != nullptr) {
        collisionWorld->removeCollisionObject(collisionObject.get());
    }
    collisionObject.reset();
    collisionShape.reset();
}
