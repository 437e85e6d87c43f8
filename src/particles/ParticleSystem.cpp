#include "particles/ParticleSystem.h"

// Placeholder definitions so the game links until the particle module lands.
ParticleSystem particleSystem;

void ParticleSystem::emitBurst(const ModelInstance&, int, int) {}

void ParticleSystem::update(float) {}
