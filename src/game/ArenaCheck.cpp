#include "game/ArenaCheck.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <sstream>

#include <assimp/mesh.h>
#include <glm/common.hpp>

#include "files/PrintableText.h"
#include "game/LevelProbe.h"

std::string arenaFault(std::string_view file, int line, std::string_view key,
                       std::string_view what) {
    // The file's name, a key or a value may come from a player's binary file.
    return printableText(file) + ':' + std::to_string(line) + ": " + printableText(key) + ": " +
           printableText(what);
}

std::string spawnKey(int number) {
    return "spawn" + std::to_string(number);
}

std::string faultMessage(const std::vector<std::string>& faults) {
    std::string message;
    for (const std::string& fault : faults) {
        message += fault + '\n';
    }
    return message;
}

namespace {

using Fault = std::optional<std::string>;

std::string shown(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Spawn areas larger than this many points a side are looked at every few units.
constexpr int kMostSamplesPerSide = 128;

// A hundred times the largest shipped level. The level's collision tree, its drawing and the
// check below all grow with it; two million triangles added seconds to every start.
constexpr unsigned kMostLevelTriangles = 100000;
// Every coordinate of a placed level lies within this, as the arena file's own do: the far
// plane reaches no farther.
constexpr float kFarthestVertex = 10000.0f;
// A level drawn in tiles keeps a ground plan of half-unit points over its whole width and
// depth: at this size some 34 MB, where a level 23,170 units wide overflowed its count.
constexpr float kWidestTiledLevel = 2048.0f;

std::string placeText(float x, float z) {
    return "(" + shown(x) + ", " + shown(z) + ")";
}

bool withinBounds(const LevelProbe& probe, float x, float z) {
    return x >= probe.boundsMin().x && x <= probe.boundsMax().x && z >= probe.boundsMin().z &&
           z <= probe.boundsMax().z;
}

std::string boundsText(const LevelProbe& probe) {
    return "the model's bounds: x " + shown(probe.boundsMin().x) + " to " +
           shown(probe.boundsMax().x) + ", z " + shown(probe.boundsMin().z) + " to " +
           shown(probe.boundsMax().z);
}

// Where a point cannot stand, worded for a message; none where it can.
Fault standingFault(const LevelProbe& probe, glm::vec3 point) {
    switch (probe.standingAt(point)) {
        case LevelProbe::Standing::inside:
            return "inside the level at " + placeText(point.x, point.z) + ", height " +
                   shown(point.y);
        case LevelProbe::Standing::noGround:
            return "no ground under " + placeText(point.x, point.z);
        case LevelProbe::Standing::open:
            break;
    }
    return std::nullopt;
}

Fault spawnAreaFault(const LevelProbe& probe, const SpawnArea& area) {
    if (!withinBounds(probe, float(area.minX), float(area.minZ)) ||
        !withinBounds(probe, float(area.maxX), float(area.maxZ))) {
        return "outside " + boundsText(probe);
    }
    const int stepX = std::max(1, (area.maxX - area.minX) / kMostSamplesPerSide);
    const int stepZ = std::max(1, (area.maxZ - area.minZ) / kMostSamplesPerSide);
    for (int x = area.minX; x <= area.maxX; x += stepX) {
        for (int z = area.minZ; z <= area.maxZ; z += stepZ) {
            if (Fault fault = standingFault(probe, {float(x), area.height, float(z)})) {
                return fault;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

namespace {

// Whether the model itself is one the game can hold: its size in triangles and in space, and
// the texture coordinates every level is drawn with. The probe is only built on a model that
// passes, as it costs as much as the level's collision tree.
Fault modelFault(const Arena& arena, const aiMesh& mesh) {
    if (mesh.mNumFaces > kMostLevelTriangles) {
        return "the model has " + std::to_string(mesh.mNumFaces) + " faces; a level has at most " +
               std::to_string(kMostLevelTriangles);
    }
    if (mesh.mTextureCoords[0] == nullptr) {
        return "the model has no texture coordinates (\"vt\" lines), which its texture needs";
    }
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        const aiVector3D& p = mesh.mVertices[v];
        const glm::vec3 placed = glm::vec3(p.x, p.y, p.z) + arena.modelPlace;
        low = glm::min(low, placed);
        high = glm::max(high, placed);
    }
    const float farthest = std::max({-low.x, -low.y, -low.z, high.x, high.y, high.z});
    if (farthest > kFarthestVertex) {
        return "the placed model reaches " + shown(farthest) + " units from the origin; at most " +
               shown(kFarthestVertex);
    }
    const float widest = std::max(high.x - low.x, high.z - low.z);
    if (arena.occlusionTile > 0.0f && widest > kWidestTiledLevel) {
        return "the model is " + shown(widest) + " units across; a level drawn in tiles " +
               "(occlusionTile) is at most " + shown(kWidestTiledLevel);
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> checkArenaModel(const Arena& arena, const aiMesh& levelMesh) {
    std::vector<std::string> faults;
    const auto add = [&](const std::string& key, const std::string& what) {
        const auto found = arena.source.lines.find(key);
        const int line = found == arena.source.lines.end() ? 0 : found->second;
        faults.push_back(arenaFault(arena.source.file, line, key, what));
    };
    if (Fault fault = modelFault(arena, levelMesh)) {
        add("model", *fault);
        return faults;
    }
    const LevelProbe probe(levelMesh, arena.modelPlace);
    if (!withinBounds(probe, arena.start.x, arena.start.z)) {
        add("start", "outside " + boundsText(probe));
    } else if (Fault fault = standingFault(probe, arena.start)) {
        add("start", *fault);
    }
    for (std::size_t i = 0; i < arena.spawnAreas.size(); ++i) {
        if (Fault fault = spawnAreaFault(probe, arena.spawnAreas[i])) {
            add(spawnKey(static_cast<int>(i) + 1), *fault);
        }
    }
    return faults;
}
