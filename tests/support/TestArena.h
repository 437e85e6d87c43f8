#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "support/TempDir.h"

// A small arena a test writes for itself: a flat floor from -20 to 20 on x and z at height 0,
// and one closed wall box from x 5 to 7, z -20 to 20, 4 high. Every face is wound
// counterclockwise seen from outside, as the game draws it.
inline std::string testArenaModelText() {
    std::string text = "o test-arena\n";
    int vertices = 0;
    const auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        for (const glm::vec3& p : {a, b, c, d}) {
            text += "v " + std::to_string(p.x) + ' ' + std::to_string(p.y) + ' ' +
                    std::to_string(p.z) + '\n';
        }
        const int n = vertices;
        vertices += 4;
        const auto f = [&](int i, int j, int k) {
            text += "f " + std::to_string(n + i) + "/1 " + std::to_string(n + j) + "/1 " +
                    std::to_string(n + k) + "/1\n";
        };
        f(1, 2, 3);
        f(1, 3, 4);
    };
    text += "vt 0 0\n";
    // Floor, facing up.
    quad({-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20});
    // The wall: top, then the sides, each facing out.
    const float x0 = 5, x1 = 7, h = 4, z0 = -20, z1 = 20;
    quad({x0, h, z0}, {x0, h, z1}, {x1, h, z1}, {x1, h, z0});
    quad({x0, 0, z0}, {x0, 0, z1}, {x0, h, z1}, {x0, h, z0});
    quad({x1, 0, z0}, {x1, h, z0}, {x1, h, z1}, {x1, 0, z1});
    quad({x0, 0, z0}, {x0, h, z0}, {x1, h, z0}, {x1, 0, z0});
    quad({x0, 0, z1}, {x1, 0, z1}, {x1, h, z1}, {x0, h, z1});
    return text;
}

// The arena file for that model, beside it, with `extra` lines first (the first occurrence
// of a key wins, so they replace the values below).
inline std::string testArenaText(const std::string& extra = "") {
    return extra +
           "title=Test yard\n"
           "description=A floor and one wall.\n"
           "model=yard.obj\n"
           "modelPlace=0 -1 0\n"
           "start=-10 3 -10\n"
           "startYaw=90\n"
           "spawn1=-15 10 -12 15 6\n"
           "bulletRange=30\n"
           "farPlane=200\n";
}

// Writes both files into `dir` and returns the arena file's path.
inline std::string writeTestArena(const TempDir& dir, const std::string& extra = "",
                                  const std::string& name = "yard") {
    dir.write("yard.obj", testArenaModelText());
    return dir.write(name + ".arena", testArenaText(extra));
}
