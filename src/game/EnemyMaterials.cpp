#include "game/EnemyMaterials.h"

#include <array>

#include <glm/common.hpp>

#include "assets/Material.h"

Material* enemyMaterial = nullptr;

namespace {

// Enough shades for the kind that takes the most hits; a kind that takes fewer uses the
// first of its row.
constexpr int kMostShades = 3;
std::array<std::array<Material, kMostShades>, kEnemyKindCount> kindMaterials;

}  // namespace

void prepareEnemyMaterials(Material* classic) {
    enemyMaterial = classic;
    for (int k = 0; k < kEnemyKindCount; ++k) {
        const EnemyKind& kind = enemyKind(static_cast<EnemyKindId>(k));
        for (int shade = 0; shade < kMostShades; ++shade) {
            Material& material = kindMaterials[k][shade];
            if (classic != nullptr) {
                material = *classic;
            }
            // From the kind's own colour at its first hit to its wounded colour before the
            // last.
            const float wound = kind.hits > 1 ? static_cast<float>(shade) / (kind.hits - 1) : 0;
            material.color = glm::mix(kind.color, kind.woundedColor, glm::min(wound, 1.0f));
        }
    }
}

Material* enemyMaterialFor(EnemyKindId kind, int hitsTaken) {
    if (kind == EnemyKindId::Classic) {
        return enemyMaterial;
    }
    return &kindMaterials[static_cast<int>(kind)][glm::clamp(hitsTaken, 0, kMostShades - 1)];
}
