#include "FaceUv.h"
#include "Models.h"

namespace {

const UvRect kWholeTexture{{0.0f, 0.0f}, {1.0f, 1.0f}};

}  // namespace

Mesh buildHeavyModel() {
    Mesh heavy("heavy");
    const glm::vec3 min(-1.0f);
    const glm::vec3 max(1.0f);
    heavy.addBox(min, max, stretchedUv(min, max, kWholeTexture));
    // A raised plate on every face: armour, and a stepped outline no other cube has.
    constexpr float kPlateHalf = 0.55f;
    constexpr float kPlateHeight = 0.22f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            glm::vec3 plateMin(-kPlateHalf);
            glm::vec3 plateMax(kPlateHalf);
            plateMin[axis] = side > 0.0f ? 1.0f : -1.0f - kPlateHeight;
            plateMax[axis] = side > 0.0f ? 1.0f + kPlateHeight : -1.0f;
            heavy.addBox(plateMin, plateMax, stretchedUv(plateMin, plateMax, kWholeTexture));
        }
    }
    return heavy;
}

Mesh buildRunnerModel() {
    Mesh runner("runner");
    // An eight-sided prism: the cube with its four long edges cut deep, so that it reads as a
    // wheel from the side and a diamond end on.
    constexpr float kChamfer = 0.6f;
    const auto first = chamferedRingX(-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, kChamfer);
    const auto second = chamferedRingX(1.0f, -1.0f, 1.0f, -1.0f, 1.0f, kChamfer);
    runner.addLoft(first, second, stretchedUv(glm::vec3(-1.0f), glm::vec3(1.0f), kWholeTexture));
    return runner;
}
