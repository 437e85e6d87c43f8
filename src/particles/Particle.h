#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

struct Material;
struct ModelGpuData;

// Where a burst comes from: the emitting object's place, and the material and asset its
// pieces share with it.
struct BurstSource {
    glm::vec3 position;
    Material* material;
    ModelGpuData* asset;
    // A destroyed enemy's burst, which the picture may flash as it starts.
    bool fromKill = false;
};

// One small cube of a burst: flies in a straight line at constant speed until its travel
// exceeds particleTTL.
class Particle {
public:
    // Draws five random numbers, in the order size, direction x, y, z, speed.
    Particle(glm::vec3 position, Material* material, ModelGpuData* asset, int sizeModulus);

    void update(float dt);

    ModelGpuData* asset;
    // The emitting object's material, which outlives the object.
    Material* material;
    glm::mat4 model{1.0f};
    float travel = 0.0f;
    glm::vec3 position;
    glm::vec3 direction;
    float speed;
    float size;
    // Seconds since the burst, for drawing only: nothing of the motion reads it.
    float age = 0.0f;
    bool fromKill = false;
};
