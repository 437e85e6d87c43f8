#include "CellArena.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A run of `length` neighbouring cells along one axis, starting at `first`.
struct Run {
    int first;
    int length;
};

// Splits the cells 0..count-1 into runs of equal keys no longer than `longest`; cells whose key
// is `skip` belong to no run.
template <typename Key, typename KeyOf>
std::vector<Run> runsOf(int count, int longest, const Key& skip, KeyOf keyOf) {
    std::vector<Run> runs;
    int i = 0;
    while (i < count) {
        const Key key = keyOf(i);
        int length = 1;
        while (i + length < count && length < longest && keyOf(i + length) == key) {
            ++length;
        }
        if (!(key == skip)) {
            runs.push_back({i, length});
        }
        i += length;
    }
    return runs;
}

// The tops, one row (z) at a time.
void addTops(Mesh& mesh, const CellPlan& plan, const UvMapping& uv, int longest) {
    constexpr float kNone = -1.0e9f;
    for (int row = 0; row < plan.rowCount(); ++row) {
        const auto keyOf = [&](int column) {
            return plan.isCell(column, row) ? plan.heightAt(column, row) : kNone;
        };
        for (const Run& run : runsOf(plan.columns(), longest, kNone, keyOf)) {
            const float h = keyOf(run.first);
            const float x0 = plan.xOf(run.first);
            const float x1 = plan.xOf(run.first + run.length);
            const float z0 = plan.zOf(row);
            const float z1 = plan.zOf(row + 1);
            mesh.addFace({{x0, h, z0}, {x1, h, z0}, {x1, h, z1}, {x0, h, z1}},
                         {(x0 + x1) * 0.5f, h - 1.0f, (z0 + z1) * 0.5f}, uv);
        }
    }
}

// The side between two neighbouring cells: the taller one's height, the lower one's, and which
// of the two is taller. No side where they are level or either is no cell.
struct Side {
    float top = 0.0f;
    float bottom = 0.0f;
    bool firstTaller = false;
    bool operator==(const Side&) const = default;
};

Side sideBetween(const CellPlan& plan, int c0, int r0, int c1, int r1) {
    if (!plan.isCell(c0, r0) || !plan.isCell(c1, r1)) {
        return {};
    }
    const float h0 = plan.heightAt(c0, r0);
    const float h1 = plan.heightAt(c1, r1);
    if (h0 == h1) {
        return {};
    }
    return {std::max(h0, h1), std::min(h0, h1), h0 > h1};
}

// The sides on the lines between columns (facing east or west) and between rows (facing north
// or south), each line's sides joined into runs.
void addSides(Mesh& mesh, const CellPlan& plan, const UvMapping& uv, int longest) {
    const Side none;
    for (int column = 0; column + 1 < plan.columns(); ++column) {
        const auto keyOf = [&](int row) { return sideBetween(plan, column, row, column + 1, row); };
        const float x = plan.xOf(column + 1);
        for (const Run& run : runsOf(plan.rowCount(), longest, none, keyOf)) {
            const Side side = keyOf(run.first);
            const float z0 = plan.zOf(run.first);
            const float z1 = plan.zOf(run.first + run.length);
            const float inward = side.firstTaller ? x - 1.0f : x + 1.0f;
            mesh.addFace(
                {{x, side.bottom, z0}, {x, side.bottom, z1}, {x, side.top, z1}, {x, side.top, z0}},
                {inward, (side.top + side.bottom) * 0.5f, (z0 + z1) * 0.5f}, uv);
        }
    }
    for (int row = 0; row + 1 < plan.rowCount(); ++row) {
        const auto keyOf = [&](int column) {
            return sideBetween(plan, column, row, column, row + 1);
        };
        const float z = plan.zOf(row + 1);
        for (const Run& run : runsOf(plan.columns(), longest, none, keyOf)) {
            const Side side = keyOf(run.first);
            const float x0 = plan.xOf(run.first);
            const float x1 = plan.xOf(run.first + run.length);
            const float inward = side.firstTaller ? z - 1.0f : z + 1.0f;
            mesh.addFace(
                {{x0, side.bottom, z}, {x1, side.bottom, z}, {x1, side.top, z}, {x0, side.top, z}},
                {(x0 + x1) * 0.5f, (side.top + side.bottom) * 0.5f, inward}, uv);
        }
    }
}

}  // namespace

bool CellPlan::isCell(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns() || row >= rowCount()) {
        return false;
    }
    return legend.contains(rows[static_cast<size_t>(row)][static_cast<size_t>(column)]);
}

float CellPlan::heightAt(int column, int row) const {
    return legend.at(rows[static_cast<size_t>(row)][static_cast<size_t>(column)]);
}

float CellPlan::xOf(int column) const {
    return (static_cast<float>(column) - static_cast<float>(columns()) * 0.5f) * cellSize;
}

float CellPlan::zOf(int row) const {
    return (static_cast<float>(row) - static_cast<float>(rowCount()) * 0.5f) * cellSize;
}

void addCellPlan(Mesh& mesh, const CellPlan& plan, const UvMapping& uv, float longestFace) {
    for (const std::string& row : plan.rows) {
        if (static_cast<int>(row.size()) != plan.columns()) {
            throw std::logic_error("every row of a cell plan needs the same length");
        }
    }
    const int longest = std::max(1, static_cast<int>(longestFace / plan.cellSize));
    addTops(mesh, plan, uv, longest);
    addSides(mesh, plan, uv, longest);
}
