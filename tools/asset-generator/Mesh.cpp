/*
 * Builds flat-shaded solids as a plain list of vertices, three to a triangle. Boxes and lofts only
 * work out corners and a point inside the solid; addFace then settles winding, normal, texture
 * coordinates and triangles for them all. Corner lists may therefore run either way round, as long
 * as they go around the face in order. The ring helpers at the end supply such lists for addLoft.
 */
#include "Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace {

// Newell's normal: robust for polygons whose corners are not exactly coplanar.
glm::vec3 polygonNormal(const std::vector<glm::vec3>& corners) {
    glm::vec3 sum(0.0f);
    // Sums one term per edge, the last corner joining back to the first. The sum points to the
    // side from which the corners run counter-clockwise: (0,0,0), (1,0,0), (1,1,0), (0,1,0) give
    // (0,0,2), hence +z. A polygon without area has no direction to normalise.
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec3& a = corners[i];
        const glm::vec3& b = corners[(i + 1) % corners.size()];
        sum += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                         (a.x - b.x) * (a.y + b.y));
    }
    return glm::normalize(sum);
}

glm::vec3 centroid(const std::vector<glm::vec3>& points) {
    glm::vec3 sum(0.0f);
    for (const glm::vec3& p : points) {
        sum += p;
    }
    return sum / static_cast<float>(points.size());
}

}  // namespace

void Mesh::addFace(std::vector<glm::vec3> corners, const glm::vec3& inside, const UvMapping& uv) {
    if (corners.size() < 3) {
        throw std::logic_error("a face needs at least three corners");
    }
    glm::vec3 normal = polygonNormal(corners);
    // A negative dot product means the normal points towards `inside`. Order and normal are
    // flipped together, since culling goes by the one and lighting by the other.
    if (glm::dot(normal, centroid(corners) - inside) < 0.0f) {
        std::reverse(corners.begin(), corners.end());
        normal = -normal;
    }
    // Flat faces with exact axis normals keep the file free of -0.0 and 0.9999 noise.
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(normal[axis]) < 1e-6f) {
            normal[axis] = 0.0f;
        }
    }
    // A fan around corner 0: a quad gives triangles 0,1,2 and 0,2,3, and n corners give n - 2. It
    // stays within the outline only if the polygon is convex.
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        for (const glm::vec3& p : {corners[0], corners[i], corners[i + 1]}) {
            vertices.push_back({p, normal, uv(p, normal)});
        }
    }
}

void Mesh::addBox(const glm::vec3& min, const glm::vec3& max, const UvMapping& uv,
                  bool withBottom) {
    const glm::vec3 inside = (min + max) * 0.5f;
    const auto corner = [&](int x, int y, int z) {
        return glm::vec3(x ? max.x : min.x, y ? max.y : min.y, z ? max.z : min.z);
    };
    // Each face as the fixed axis (0 x, 1 y, 2 z) and the side of the box it lies on.
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            if (axis == 1 && side == 0 && !withBottom) {
                continue;
            }
            std::array<int, 3> c{};
            std::vector<glm::vec3> corners;
            const int a = (axis + 1) % 3;
            const int b = (axis + 2) % 3;
            // Both sides of an axis walk their corners in the same rotation, so the list for the
            // min side faces into the box and addFace reverses it.
            for (const auto& [ia, ib] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                c[axis] = side;
                c[a] = ia;
                c[b] = ib;
                corners.push_back(corner(c[0], c[1], c[2]));
            }
            addFace(corners, inside, uv);
        }
    }
}

void Mesh::addLoft(const std::vector<glm::vec3>& first, const std::vector<glm::vec3>& second,
                   const UvMapping& uv) {
    if (first.size() != second.size() || first.size() < 3) {
        throw std::logic_error("a loft needs two rings of the same size");
    }
    std::vector<glm::vec3> all = first;
    all.insert(all.end(), second.begin(), second.end());
    // The mean of all corners lies within a convex solid, so it serves as the point behind every
    // side and both caps.
    const glm::vec3 inside = centroid(all);
    const size_t n = first.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        addFace({first[i], first[j], second[j], second[i]}, inside, uv);
    }
    addFace(first, inside, uv);
    addFace(second, inside, uv);
}

// Texture coordinates stay as addFace computed them, so a mapping based on position does not shift
// with the mesh.
void Mesh::translate(const glm::vec3& offset) {
    for (MeshVertex& v : vertices) {
        v.position += offset;
    }
}

// An empty mesh yields +infinity here and -infinity from boundsMax.
glm::vec3 Mesh::boundsMin() const {
    glm::vec3 result(INFINITY);
    for (const MeshVertex& v : vertices) {
        result = glm::min(result, v.position);
    }
    return result;
}

glm::vec3 Mesh::boundsMax() const {
    glm::vec3 result(-INFINITY);
    for (const MeshVertex& v : vertices) {
        result = glm::max(result, v.position);
    }
    return result;
}

// The chamfer must stay below half the shorter side, or neighbouring corners meet or cross. The
// corner order is fixed, so two of these rings can be lofted corner to corner.
std::vector<glm::vec3> chamferedRingX(float x, float yMin, float yMax, float zMin, float zMax,
                                      float chamfer) {
    return {{x, yMin, zMin + chamfer}, {x, yMin + chamfer, zMin}, {x, yMax - chamfer, zMin},
            {x, yMax, zMin + chamfer}, {x, yMax, zMax - chamfer}, {x, yMax - chamfer, zMax},
            {x, yMin + chamfer, zMax}, {x, yMin, zMax - chamfer}};
}

std::vector<glm::vec3> squareRingY(const glm::vec3& centre, float halfSize) {
    const float h = halfSize;
    return {centre + glm::vec3(-h, 0, -h), centre + glm::vec3(h, 0, -h),
            centre + glm::vec3(h, 0, h), centre + glm::vec3(-h, 0, h)};
}
