#include "game/CollisionWorld.h"

#include <memory>

#include <btBulletCollisionCommon.h>

#include "game/ModelInstance.h"

btCollisionWorld* collisionWorld = nullptr;

namespace {

// How far around a contact point the triangle it lies on is looked for.
constexpr float kFaceSearchReach = 0.01f;

// The world's parts, in the order they are made. The game never destroys them before the
// process ends; only tests start over from a fresh world.
struct CollisionParts {
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btSimpleBroadphase> broadphase;
    std::unique_ptr<btCollisionWorld> world;
};
CollisionParts parts;

glm::vec3 toGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

bool isTriangleMesh(const btCollisionObject& body) {
    return body.getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

// The unit normal of one triangle of a mesh body in world space, on the side its corners wind
// counterclockwise about: the side the renderer draws, the outside of the level. `near` is a
// point on the triangle, which finds it in the mesh's bounding-volume tree.
glm::vec3 faceNormal(const btCollisionObject& mesh, int part, int triangle, const btVector3& near) {
    struct Finder : btTriangleCallback {
        Finder(int part, int triangle) : part(part), triangle(triangle) {}
        void processTriangle(btVector3* corners, int p, int t) override {
            if (p == part && t == triangle) {
                normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
            }
        }
        int part;
        int triangle;
        btVector3 normal{0.0f, 0.0f, 0.0f};
    };
    Finder finder(part, triangle);
    const btTransform& place = mesh.getWorldTransform();
    const btVector3 local = place.invXform(near);
    const btVector3 reach(kFaceSearchReach, kFaceSearchReach, kFaceSearchReach);
    static_cast<const btConcaveShape&>(*mesh.getCollisionShape())
        .processAllTriangles(&finder, local - reach, local + reach);
    const btVector3 normal = place.getBasis() * finder.normal;
    // A triangle without area, or none found, has no side; the caller gets no direction.
    if (normal.length2() == 0.0f) {
        return glm::vec3(0.0f);
    }
    return toGlm(normal.normalized());
}

}  // namespace

btCollisionWorld* createCollisionWorld() {
    // The default construction info: no caller pools, 4096 manifolds and algorithms, EPA.
    parts.configuration = std::make_unique<btDefaultCollisionConfiguration>();
    parts.dispatcher = std::make_unique<btCollisionDispatcher>(parts.configuration.get());
    parts.broadphase = std::make_unique<btSimpleBroadphase>(kMaxCollisionProxies);
    parts.world = std::make_unique<btCollisionWorld>(parts.dispatcher.get(), parts.broadphase.get(),
                                                     parts.configuration.get());
    collisionWorld = parts.world.get();
    return collisionWorld;
}

void destroyCollisionWorld() {
    collisionWorld = nullptr;
    parts.world.reset();
    parts.broadphase.reset();
    parts.dispatcher.reset();
    parts.configuration.reset();
}

void dispatchContacts() {
    collisionWorld->performDiscreteCollisionDetection();
    btDispatcher* dispatcher = collisionWorld->getDispatcher();
    // Responses only set flags, so the manifolds stay as they are during this walk.
    const int manifoldCount = dispatcher->getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        const btCollisionObject& bodyA = *manifold->getBody0();
        const btCollisionObject& bodyB = *manifold->getBody1();
        auto* a = static_cast<ModelInstance*>(bodyA.getUserPointer());
        auto* b = static_cast<ModelInstance*>(bodyB.getUserPointer());
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Touching is not a contact: only points that penetrate count.
            if (point.getDistance() >= 0.0f) {
                continue;
            }
            const glm::vec3 onA = toGlm(point.getPositionWorldOnA());
            const glm::vec3 onB = toGlm(point.getPositionWorldOnB());
            if (isTriangleMesh(bodyB)) {
                a->onFaceContact(b, onA, onB,
                                 faceNormal(bodyB, point.m_partId1, point.m_index1,
                                            point.getPositionWorldOnB()));
            } else {
                a->onCollision(b, onA, onB);
            }
            if (isTriangleMesh(bodyA)) {
                b->onFaceContact(a, onB, onA,
                                 faceNormal(bodyA, point.m_partId0, point.m_index0,
                                            point.getPositionWorldOnA()));
            } else {
                b->onCollision(a, onB, onA);
            }
        }
    }
}

void copyTransform(const glm::mat4& model, btCollisionObject& object) {
    // glm indexes column first; Bullet's basis is given row by row.
    const btMatrix3x3 basis(model[0][0], model[1][0], model[2][0],  //
                            model[0][1], model[1][1], model[2][1],  //
                            model[0][2], model[1][2], model[2][2]);
    const btVector3 origin(model[3][0], model[3][1], model[3][2]);
    object.setWorldTransform(btTransform(basis, origin));
}
