/*
 * Copies the three-cornered faces of an imported mesh, in the model's own coordinates, into a
 * Bullet triangle mesh that the caller owns.
 */
#include "game/LevelTriangles.h"

#include <assimp/mesh.h>
#include <btBulletCollisionCommon.h>

namespace {

btVector3 toBullet(const aiVector3D& v) {
    return btVector3(v.x, v.y, v.z);
}

}  // namespace

std::unique_ptr<btTriangleMesh> buildTriangleMesh(const aiMesh& mesh) {
    constexpr bool use32BitIndices = true;
    constexpr bool use4ComponentVertices = true;
    auto triangles = std::make_unique<btTriangleMesh>(use32BitIndices, use4ComponentVertices);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices != 3) {
            continue;
        }
        // Duplicates are kept: merging would search every earlier vertex for each new one.
        constexpr bool removeDuplicateVertices = false;
        // Corner order is kept, since it decides which way a face's normal points. Two triangles
        // sharing an edge store six vertices, not four.
        triangles->addTriangle(toBullet(mesh.mVertices[face.mIndices[0]]),
                               toBullet(mesh.mVertices[face.mIndices[1]]),
                               toBullet(mesh.mVertices[face.mIndices[2]]), removeDuplicateVertices);
    }
    return triangles;
}
