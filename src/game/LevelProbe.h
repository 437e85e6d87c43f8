#pragma once

#include <memory>
#include <optional>

#include <glm/vec3.hpp>

class btBvhTriangleMeshShape;
class btTriangleMesh;
struct aiMesh;

// A level model's triangles, placed as the game places them, asked where lines meet them: how
// an arena is checked before it is played (a start inside a wall, a spawn area over nothing).
// The same bounding-volume tree the level's collision shape is.
class LevelProbe {
public:
    LevelProbe(const aiMesh& mesh, glm::vec3 place);
    ~LevelProbe();
    LevelProbe(const LevelProbe&) = delete;
    LevelProbe& operator=(const LevelProbe&) = delete;

    // The corners of the box around the placed triangles.
    glm::vec3 boundsMin() const { return min; }
    glm::vec3 boundsMax() const { return max; }

    // Where a line straight up or down from `from` first meets a triangle, and whether that
    // triangle's drawn side (its counterclockwise side, the outside of the level) faces up.
    struct Hit {
        float height;
        bool facesUp;
    };
    std::optional<Hit> firstHit(glm::vec3 from, float toHeight) const;

    // Whether a point stands outside every solid of the level with ground below it: the first
    // surface below faces up, and the first surface above (if any) does not, as it would
    // over a point inside a wall or under a floor.
    enum class Standing { open, noGround, inside };
    Standing standingAt(glm::vec3 point) const;

private:
    glm::vec3 place;
    glm::vec3 min;
    glm::vec3 max;
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};
