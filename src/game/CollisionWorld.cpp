#include "game/CollisionWorld.h"

#include <memory>

#include <btBulletCollisionCommon.h>

#include "game/ModelInstance.h"
#include "game/World.h"

btCollisionWorld* collisionWorld = nullptr;

namespace {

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

// Tells `receiver` of one contact point with `other`. A point on the level (the World, the one
// object in that role) lies on one of its triangles, given by part and index, and arrives as a
// contact with that face.
void tell(ModelInstance& receiver, ModelInstance& other, const glm::vec3& onSelf,
          const glm::vec3& onOther, int otherPart, int otherTriangle) {
    if (other.role() == Role::Level) {
        receiver.onFaceContact(
            &other, onSelf, onOther,
            static_cast<const World&>(other).faceNormal(otherPart, otherTriangle));
    } else {
        receiver.onCollision(&other, onSelf, onOther);
    }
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
        auto* a = static_cast<ModelInstance*>(manifold->getBody0()->getUserPointer());
        auto* b = static_cast<ModelInstance*>(manifold->getBody1()->getUserPointer());
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Touching is not a contact: only points that penetrate count.
            if (point.getDistance() >= 0.0f) {
                continue;
            }
            const glm::vec3 onA = toGlm(point.getPositionWorldOnA());
            const glm::vec3 onB = toGlm(point.getPositionWorldOnB());
            tell(*a, *b, onA, onB, point.m_partId1, point.m_index1);
            tell(*b, *a, onB, onA, point.m_partId0, point.m_index0);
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
