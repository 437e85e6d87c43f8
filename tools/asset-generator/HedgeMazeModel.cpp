#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "CellArena.h"
#include "FaceUv.h"
#include "Models.h"

// Hedge maze: close quarters. Rooms of three by three cells (two units each) on a square
// lattice, separated by hedges one cell thick and a little taller than the camera rides, so
// every corner hides what waits behind it and the camera has to come in close. The rooms are
// carved into a maze by a walk with a fixed seed, then some hedges are taken out so that most
// ways have a second way round (a maze of dead ends is a trap, not a fight), and five courts
// of two by two rooms give open ground where enemies drop in. Corridors are six units wide,
// three cubes.

namespace {

constexpr float kCell = 2.0f;
constexpr int kRooms = 12;
constexpr int kRoomCells = 3;
constexpr int kPitch = kRoomCells + 1;
constexpr int kPlanCells = kRooms * kPitch + 1;
constexpr float kFloor = 0.0f;
constexpr float kHedge = 6.5f;
constexpr float kUnitsPerTextureRepeat = 4.0f;
constexpr float kLongestFace = 24.0f;
// A fixed seed and the engine's raw output: the same maze on every run and every library.
constexpr std::uint32_t kSeed = 27;
// One hedge in this many left standing by the walk is taken out again.
constexpr std::uint32_t kOpeningOdds = 4;

// The upper-left room of each two-by-two court: the start's court in the south-west, one in
// each other corner region and one in the middle.
constexpr std::array<std::array<int, 2>, 5> kCourts{{{1, 9}, {9, 1}, {1, 1}, {9, 9}, {5, 5}}};

class MazePlan {
public:
    MazePlan() : cells(kPlanCells, std::string(kPlanCells, '#')) {
        for (int row = 0; row < kRooms; ++row) {
            for (int column = 0; column < kRooms; ++column) {
                fill(column * kPitch + 1, row * kPitch + 1, kRoomCells, kRoomCells);
            }
        }
    }

    // Opens the hedge between a room and its east (`east`) or south neighbour.
    void open(int column, int row, bool east) {
        const int x = column * kPitch + 1;
        const int z = row * kPitch + 1;
        if (east) {
            fill(x + kRoomCells, z, 1, kRoomCells);
        } else {
            fill(x, z + kRoomCells, kRoomCells, 1);
        }
    }

    // Clears the whole block of rooms, the hedge posts between them included.
    void court(int column, int row) {
        fill(column * kPitch + 1, row * kPitch + 1, 2 * kPitch - 1, 2 * kPitch - 1);
    }

    std::vector<std::string> rows() const { return cells; }

private:
    void fill(int x, int z, int width, int depth) {
        for (int r = z; r < z + depth; ++r) {
            for (int c = x; c < x + width; ++c) {
                cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = '.';
            }
        }
    }

    std::vector<std::string> cells;
};

// Depth-first walk over the rooms: a maze where every room is reached exactly one way.
void carve(MazePlan& plan, std::minstd_rand& random) {
    constexpr std::array<std::array<int, 2>, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    std::vector<bool> visited(kRooms * kRooms, false);
    std::vector<std::array<int, 2>> path{{0, kRooms - 1}};
    visited[(kRooms - 1) * kRooms] = true;
    while (!path.empty()) {
        const auto [column, row] = path.back();
        std::vector<std::array<int, 2>> next;
        for (const auto& [dx, dz] : kSteps) {
            const int c = column + dx;
            const int r = row + dz;
            if (c >= 0 && r >= 0 && c < kRooms && r < kRooms && !visited[r * kRooms + c]) {
                next.push_back({c, r});
            }
        }
        if (next.empty()) {
            path.pop_back();
            continue;
        }
        const auto [c, r] = next[random() % next.size()];
        visited[r * kRooms + c] = true;
        plan.open(std::min(column, c), std::min(row, r), c != column);
        path.push_back({c, r});
    }
}

// Takes out some of the hedges the walk left between neighbouring rooms.
void openLoops(MazePlan& plan, std::minstd_rand& random) {
    for (int row = 0; row < kRooms; ++row) {
        for (int column = 0; column < kRooms; ++column) {
            if (column + 1 < kRooms && random() % kOpeningOdds == 0) {
                plan.open(column, row, true);
            }
            if (row + 1 < kRooms && random() % kOpeningOdds == 0) {
                plan.open(column, row, false);
            }
        }
    }
}

std::vector<std::string> hedgeMazePlan() {
    MazePlan plan;
    std::minstd_rand random(kSeed);
    carve(plan, random);
    openLoops(plan, random);
    for (const auto& [column, row] : kCourts) {
        plan.court(column, row);
    }
    return plan.rows();
}

}  // namespace

Mesh buildHedgeMazeModel() {
    Mesh level("hedge-maze");
    const CellPlan plan{kCell, hedgeMazePlan(), {{'.', kFloor}, {'#', kHedge}}};
    addCellPlan(level, plan, worldUv(kUnitsPerTextureRepeat), kLongestFace);
    return level;
}
