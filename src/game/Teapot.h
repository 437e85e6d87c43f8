#pragma once

#include "game/ModelInstance.h"

// The decorative cow. It has no collision object, so cubes and bullets pass through it.
class Teapot : public ModelInstance {
public:
    // Joins the global instance list at `place` with cowAsset.
    Teapot(Material* material, glm::vec3 place);

    Role role() const override { return Role::Decoration; }
    void update(float, float) override {}
    void onCollision(ModelInstance*, const glm::vec3&, const glm::vec3&) override {}
};
