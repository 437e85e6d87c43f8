#include "particles/Particle.h"

// Placeholder definitions so the game links until the particle module lands.
Particle::Particle(glm::vec3 position, Material* material, ModelGpuData* asset, int)
    : asset(asset), material(material), position(position), direction(0.0f), speed(0.0f),
      size(0.0f) {}

void Particle::update(float) {}
