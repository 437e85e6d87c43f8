#include "game/Teapot.h"

#include <glm/gtc/matrix_transform.hpp>

#include "assets/ModelGpuData.h"
#include "game/CollisionWorld.h"

Teapot::Teapot(Material* material, glm::vec3 place)
    // The global world: inside the class the bare name would be the member, unset yet.
    : ModelInstance(&cowAsset, material, &instanceList, ::collisionWorld) {
    transform = glm::translate(glm::mat4(1.0f), place);
}
