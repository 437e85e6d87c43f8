#include "game/World.h"

#include <cstddef>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "assets/ModelGpuData.h"
#include "game/Arena.h"
#include "game/CollisionWorld.h"

namespace {

// The unit normal of every triangle of `mesh` placed at `place`, by triangle index. The mesh
// keeps all its triangles in one part, the only one the library's triangle mesh has.
std::vector<glm::vec3> faceNormalsOf(const btTriangleMesh& mesh, const btTransform& place) {
    struct Collector : btInternalTriangleIndexCallback {
        Collector(const btMatrix3x3& basis, int count)
            : basis(basis), normals(static_cast<std::size_t>(count), glm::vec3(0.0f)) {}
        void internalProcessTriangleIndex(btVector3* corners, int part, int triangle) override {
            if (part != 0) {
                return;
            }
            const btVector3 normal =
                basis * (corners[1] - corners[0]).cross(corners[2] - corners[0]);
            // A triangle without area has no side.
            if (normal.length2() != 0.0f) {
                const btVector3 unit = normal.normalized();
                normals[static_cast<std::size_t>(triangle)] =
                    glm::vec3(unit.x(), unit.y(), unit.z());
            }
        }
        const btMatrix3x3& basis;
        std::vector<glm::vec3> normals;
    };
    Collector collector(place.getBasis(), mesh.getNumTriangles());
    // The bounds are the library's signature only: every triangle is visited.
    mesh.InternalProcessAllTriangles(&collector, btVector3(0.0f, 0.0f, 0.0f),
                                     btVector3(0.0f, 0.0f, 0.0f));
    return std::move(collector.normals);
}

}  // namespace

World::World(Material* material, std::shared_ptr<btTriangleMesh> triangles)
    // The global world: inside the class the bare name would be the member, unset yet.
    : ModelInstance(&worldAsset, material, &instanceList, ::collisionWorld),
      mesh(std::move(triangles)) {
    transform = glm::translate(glm::mat4(1.0f), arena.modelPlace);
    // Quantized bounds would save memory the level does not need and cost precision.
    constexpr bool useQuantizedAabbCompression = false;
    constexpr bool buildBvh = true;
    createCollisionObject(std::make_unique<btBvhTriangleMeshShape>(
        mesh.get(), useQuantizedAabbCompression, buildBvh));
    faceNormals = faceNormalsOf(*mesh, collisionObject->getWorldTransform());
}

glm::vec3 World::faceNormal(int part, int triangle) const {
    if (part != 0 || triangle < 0 || static_cast<std::size_t>(triangle) >= faceNormals.size()) {
        return glm::vec3(0.0f);
    }
    return faceNormals[static_cast<std::size_t>(triangle)];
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
