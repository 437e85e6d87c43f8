#pragma once

#include <cstddef>
#include <vector>

#include "particles/Particle.h"

// The most particles alive at once. Every burst beyond it would only add memory and drawing
// time: a store this full is 65536 cubes in one instanced draw (5 MB of instance data each
// frame), and with the most enemies all firing at the longest particle life the bursts
// would otherwise pile up to millions.
inline constexpr std::size_t kMaxParticles = 65536;

// Every live particle, in creation order.
class ParticleSystem {
public:
    // `count` particles at the source's position, with its material and asset; as many as
    // there is room for below kMaxParticles.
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
