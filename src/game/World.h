#pragma once

#include <memory>

#include "game/ModelInstance.h"

class btTriangleMesh;

// The static level. Its collision shape is a bounding-volume tree over the level's
// triangles, built once when the object is made.
class World : public ModelInstance {
public:
    // Joins the global instance list and collision world at (0, -1, 0) with worldAsset.
    World(Material* material, std::unique_ptr<btTriangleMesh> mesh);
    ~World() override;

    void update(float, float) override {}
    void onCollision(ModelInstance*, const glm::vec3&, const glm::vec3&) override {}

    // The triangles the collision shape reads; they must outlive the shape.
    std::unique_ptr<btTriangleMesh> mesh;
};
