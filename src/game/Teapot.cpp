#include "game/Teapot.h"

#include <glm/gtc/matrix_transform.hpp>

#include "assets/ModelGpuData.h"
#include "game/CollisionWorld.h"

namespace {
const glm::vec3 kTeapotPlace{0.0f, 11.0f, 5.0f};
}  // namespace

Teapot::Teapot(Material* material)
    // The global world: inside the class the bare name would be the member, unset yet.
    : ModelInstance(&cowAsset, material, &instanceList, ::collisionWorld) {
    transform = glm::translate(glm::mat4(1.0f), kTeapotPlace);
    enterScene();
}
