#pragma once

#include <memory>

class btTriangleMesh;
struct aiMesh;

// The level's triangles as stored in the model, for its collision shape. Faces with other
// than three indices (points and lines the import keeps) are left out.
std::unique_ptr<btTriangleMesh> buildTriangleMesh(const aiMesh& mesh);
