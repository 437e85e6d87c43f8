#include "game/LevelProbe.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <assimp/mesh.h>
#include <btBulletCollisionCommon.h>
#include <glm/common.hpp>

#include "game/LevelTriangles.h"

namespace {

// The nearest triangle along the line, with the normal of its drawn side as the model has it.
class NearestHit : public btTriangleRaycastCallback {
public:
    NearestHit(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_KeepUnflippedNormal) {}

    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        if (fraction < nearest) {
            nearest = fraction;
            normalY = normal.y();
        }
        return fraction;
    }

    btScalar nearest = 2.0f;
    btScalar normalY = 0.0f;
};

// Far enough past the level's box that a line from any point in it reaches beyond.
constexpr float kBeyond = 1.0f;

}  // namespace

LevelProbe::LevelProbe(const aiMesh& mesh, glm::vec3 place)
    : place(place), min(place), max(place), triangles(buildTriangleMesh(mesh)) {
    if (mesh.mNumVertices > 0) {
        const aiVector3D& first = mesh.mVertices[0];
        min = max = glm::vec3(first.x, first.y, first.z);
    }
    for (unsigned v = 1; v < mesh.mNumVertices; ++v) {
        const glm::vec3 p(mesh.mVertices[v].x, mesh.mVertices[v].y, mesh.mVertices[v].z);
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    min += place;
    max += place;
    // The library cannot build a tree over nothing; such a probe meets nothing.
    if (triangles->getNumTriangles() > 0) {
        constexpr bool useQuantizedAabbCompression = false;
        shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(),
                                                         useQuantizedAabbCompression, true);
    }
}

LevelProbe::~LevelProbe() = default;

std::optional<LevelProbe::Hit> LevelProbe::firstHit(glm::vec3 from, float toHeight) const {
    if (!shape) {
        return std::nullopt;
    }
    // The triangles are in the model's own space: the line moves, not the level.
    const glm::vec3 start = from - place;
    const btVector3 a(start.x, start.y, start.z);
    const btVector3 b(start.x, toHeight - place.y, start.z);
    NearestHit hit(a, b);
    shape->performRaycast(&hit, a, b);
    if (hit.nearest > 1.0f) {
        return std::nullopt;
    }
    return Hit{from.y + (toHeight - from.y) * hit.nearest, hit.normalY > 0.0f};
}

LevelProbe::Standing LevelProbe::standingAt(glm::vec3 point) const {
    const std::optional<Hit> above = firstHit(point, max.y + kBeyond);
    if (above && above->facesUp) {
        return Standing::inside;
    }
    const std::optional<Hit> below = firstHit(point, min.y - kBeyond);
    if (!below) {
        return Standing::noGround;
    }
    return below->facesUp ? Standing::open : Standing::inside;
}
