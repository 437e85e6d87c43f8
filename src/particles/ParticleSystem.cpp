#include "particles/ParticleSystem.h"

#include <algorithm>
#include <utility>

ParticleSystem particleSystem;

void ParticleSystem::emitBurst(const BurstSource& source, int count, int sizeModulus) {
    const auto room = static_cast<int>(kMaxParticles - std::min(store.size(), kMaxParticles));
    const int emitted = std::min(count, room);
    for (int i = 0; i < emitted; ++i) {
        store.emplace_back(source.position, source.material, source.asset, sizeModulus).fromKill =
            source.fromKill;
    }
}

void ParticleSystem::update(float dt, int ttl) {
    // The integer setting compared as a float: a travel exactly equal to it survives.
    const float limit = static_cast<float>(ttl);
    // One pass that updates and compacts in place. Survivors keep their creation order,
    // which is the order drawing hands the instances to the GPU.
    auto kept = store.begin();
    for (auto it = store.begin(); it != store.end(); ++it) {
        it->update(dt);
        if (it->travel > limit) {
            continue;
        }
        if (kept != it) {
            *kept = std::move(*it);
        }
        ++kept;
    }
    store.erase(kept, store.end());
}
