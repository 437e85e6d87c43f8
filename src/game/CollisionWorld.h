#pragma once

#include <glm/mat4x4.hpp>

class btCollisionObject;
class btCollisionWorld;

// The most collision objects the world's broadphase can hold at once: the world, the
// player, every enemy and every bullet in flight each take one.
inline constexpr int kMaxCollisionProxies = 16384;

// The one collision world, made at start-up before any scene object.
extern btCollisionWorld* collisionWorld;

// Builds the configuration, dispatcher, simple broadphase (16384 proxies) and world, and
// stores the world in collisionWorld. They live until the process ends.
btCollisionWorld* createCollisionWorld();

// Frees the world and its parts and clears collisionWorld; for tests that start over. Every
// object still in the world must be gone first.
void destroyCollisionWorld();

// Detects contacts and tells both objects of every penetrating point, body 0 first. A point on
// the level (a World) reaches the other object as a face contact, with the normal of that face.
void dispatchContacts();

// Basis from the upper-left 3x3 of the model matrix, origin from its translation column.
void copyTransform(const glm::mat4& model, btCollisionObject& object);
