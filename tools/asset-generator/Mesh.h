#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Texture coordinates of a point on a flat face whose outward normal is given.
using UvMapping = std::function<glm::vec2(const glm::vec3& point, const glm::vec3& normal)>;

// A flat-shaded triangle soup under construction: every face carries its own normal, so the
// import joins only the corners of one face. Faces are convex polygons, fanned into triangles
// wound counter-clockwise seen from the side their normal points to (back faces are culled).
class Mesh {
public:
    explicit Mesh(std::string name) : meshName(std::move(name)) {}

    // Adds a convex polygon, wound so that it faces away from `inside` (a point behind it).
    void addFace(std::vector<glm::vec3> corners, const glm::vec3& inside, const UvMapping& uv);

    // Adds an axis-aligned box facing outwards. The bottom is left out when `withBottom` is
    // false, for boxes standing on a floor where it could never be seen.
    void addBox(const glm::vec3& min, const glm::vec3& max, const UvMapping& uv,
                bool withBottom = true);

    // Adds the closed convex solid between two rings of the same corner count: one side face
    // per ring edge and a cap on each ring. Corner i of one ring joins corner i of the other.
    void addLoft(const std::vector<glm::vec3>& first, const std::vector<glm::vec3>& second,
                 const UvMapping& uv);

    void translate(const glm::vec3& offset);

    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

    const std::string& name() const { return meshName; }
    // Three entries per triangle.
    const std::vector<MeshVertex>& triangleVertices() const { return vertices; }

private:
    std::string meshName;
    std::vector<MeshVertex> vertices;
};

// The eight corners of a rectangle with cut corners, in the plane x = `x`, in order around it.
std::vector<glm::vec3> chamferedRingX(float x, float yMin, float yMax, float zMin, float zMax,
                                      float chamfer);

// The four corners of a horizontal square around `centre`, in order around it.
std::vector<glm::vec3> squareRingY(const glm::vec3& centre, float halfSize);
