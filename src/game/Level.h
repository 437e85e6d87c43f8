#pragma once

#include <memory>

class btTriangleMesh;
class Teapot;
class World;
struct Material;
struct aiMesh;

// The level's triangles as stored in the model, for its collision shape. Faces with other
// than three indices (points and lines the import keeps) are left out.
std::unique_ptr<btTriangleMesh> buildTriangleMesh(const aiMesh& mesh);

// The collision triangles of the level model's mesh (the model named "level"), built once at
// start-up. A level without triangles, or one the arena in play does not fit (its start or a
// spawn area in a wall or over nothing), throws DataError like the other unreadable files.
std::shared_ptr<btTriangleMesh> levelTriangles();

// The level object over `triangles`, in the global instance list and collision world.
// Start-up makes the material, which needs a GL context.
World* createWorld(Material* material, std::shared_ptr<btTriangleMesh> triangles);

// The decorative cow with the given material, where the arena in play puts it; none in an
// arena without it.
Teapot* createTeapot(Material* material);
