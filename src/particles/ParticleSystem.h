#pragma once

#include <cstddef>
#include <vector>

#include "particles/Particle.h"

// Every live particle, in creation order.
class ParticleSystem {
public:
    // `count` particles at the source's position, with its material and asset.
    void emitBurst(const BurstSource& source, int count, int sizeModulus);

    // Moves every particle, then drops those whose travel exceeds `ttl` (the particleTTL
    // setting).
    void update(float dt, int ttl);

    const std::vector<Particle>& particles() const { return store; }
    std::size_t size() const { return store.size(); }
    void clear() { store.clear(); }

private:
    std::vector<Particle> store;
};

extern ParticleSystem particleSystem;
