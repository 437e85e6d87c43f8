#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "game/ModelInstance.h"

class btTriangleMesh;

// The static level. Its collision shape is a bounding-volume tree over the level's
// triangles, built once when the object is made.
class World : public ModelInstance {
public:
    // Joins the global instance list and collision world at the arena's model place with
    // worldAsset.
    World(Material* material, std::shared_ptr<btTriangleMesh> mesh);
    ~World() override;

    Role role() const override { return Role::Level; }
    void update(float, float) override {}
    void onCollision(ModelInstance*, const glm::vec3&, const glm::vec3&) override {}

    // The world-space unit normal of one triangle of the collision shape, on the side its
    // corners wind counterclockwise about: the side the renderer draws, the outside of the
    // level. None (zero) for a triangle without area or one the shape does not have.
    glm::vec3 faceNormal(int part, int triangle) const;

    // The triangles the collision shape reads; they must outlive the shape. Shared with the
    // start-up assets, so a new game does not rebuild them.
    std::shared_ptr<btTriangleMesh> mesh;

private:
    // Every triangle's faceNormal, by index, worked out once when the level is made: the
    // level never moves, and every contact with it asks for one.
    std::vector<glm::vec3> faceNormals;
};
