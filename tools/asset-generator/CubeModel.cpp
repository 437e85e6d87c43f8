/*
 * Builds a cube two units wide, centred on the origin, textured per face.
 */
#include "FaceUv.h"
#include "Models.h"

Mesh buildCubeModel() {
    Mesh cube("cube");
    const glm::vec3 min(-1.0f);
    const glm::vec3 max(1.0f);
    cube.addBox(min, max, stretchedUv(min, max, {{0.0f, 0.0f}, {1.0f, 1.0f}}));
    return cube;
}
