#include "game/ArenaCheck.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "game/LevelProbe.h"

std::string arenaFault(std::string_view file, int line, std::string_view key,
                       std::string_view what) {
    return std::string(file) + ':' + std::to_string(line) + ": " + std::string(key) + ": " +
           std::string(what);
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

std::vector<std::string> checkArenaModel(const Arena& arena, const aiMesh& levelMesh) {
    const LevelProbe probe(levelMesh, arena.modelPlace);
    std::vector<std::string> faults;
    const auto add = [&](const std::string& key, const std::string& what) {
        const auto found = arena.source.lines.find(key);
        const int line = found == arena.source.lines.end() ? 0 : found->second;
        faults.push_back(arenaFault(arena.source.file, line, key, what));
    };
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
