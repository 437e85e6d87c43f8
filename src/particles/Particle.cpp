#include "particles/Particle.h"

#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

namespace {

// A burst is an even spread of directions: each component is a multiple of 0.02 in
// [-1, 0.98], deliberately not normalised, so diagonal particles fly a little faster.
float randomDirectionComponent() {
    return static_cast<float>((std::rand() % 100) - 50) / 50.0f;
}

constexpr int kMinSpeed = 25;
constexpr int kSpeedRange = 25;
// Travel grows three times as fast as the distance flown, which keeps particleTTL a small
// number in the configuration file.
constexpr float kTravelPerDistance = 3.0f;

}  // namespace

Particle::Particle(glm::vec3 position, Material* material, ModelGpuData* asset, int sizeModulus)
    : asset(asset), material(material), position(position) {
    // The draws are sequenced by statements, never by argument evaluation, because the whole
    // game replays one unseeded random sequence: size, direction x, y, z, then speed.
    size = static_cast<float>(std::rand() % sizeModulus) / 100.0f;
    // Only a scale until the first update, which runs in the same frame before any drawing.
    model = glm::scale(glm::mat4(1.0f), glm::vec3(size));
    direction.x = randomDirectionComponent();
    direction.y = randomDirectionComponent();
    direction.z = randomDirectionComponent();
    speed = static_cast<float>((std::rand() % kSpeedRange) + kMinSpeed);
}

void Particle::update(float dt) {
    position += direction * dt * speed;
    travel += dt * kTravelPerDistance * speed;
    age += dt;
    // Translation first, then the scale: the cube shrinks about its own origin and its
    // origin sits at position.
    model = glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(size));
}
