#include "CellArena.h"

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <vector>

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

// The tops of the cells of one height, as few rectangles up to `longest` cells a side as a
// greedy cover gives: from each cell no earlier rectangle took, as far east as the row allows,
// then as far south as every column of that span allows.
void addTops(Mesh& mesh, const CellPlan& plan, const UvMapping& uv, int longest, float height) {
    std::vector<std::vector<bool>> taken(static_cast<size_t>(plan.rowCount()),
                                         std::vector<bool>(static_cast<size_t>(plan.columns())));
    const auto fits = [&](int column, int row) {
        return column < plan.columns() && row < plan.rowCount() && plan.isCell(column, row) &&
               !taken[static_cast<size_t>(row)][static_cast<size_t>(column)] &&
               plan.heightAt(column, row) == height;
    };
    for (int row = 0; row < plan.rowCount(); ++row) {
        for (int column = 0; column < plan.columns(); ++column) {
            if (!fits(column, row)) {
                continue;
            }
            int width = 1;
            while (width < longest && fits(column + width, row)) {
                ++width;
            }
            const auto spanFits = [&](int r) {
                for (int c = column; c < column + width; ++c) {
                    if (!fits(c, r)) {
                        return false;
                    }
                }
                return true;
            };
            int depth = 1;
            while (depth < longest && spanFits(row + depth)) {
                ++depth;
            }
            for (int r = row; r < row + depth; ++r) {
                for (int c = column; c < column + width; ++c) {
                    taken[static_cast<size_t>(r)][static_cast<size_t>(c)] = true;
                }
            }
            const float h = height;
            const float x0 = plan.xOf(column);
            const float x1 = plan.xOf(column + width);
            const float z0 = plan.zOf(row);
            const float z1 = plan.zOf(row + depth);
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

Side sideBetween(const CellPlan& plan, int c0, int r0, int c1, int r1, bool border) {
    const auto onBorder = [&](int c, int r) {
        return c == 0 || r == 0 || c + 1 == plan.columns() || r + 1 == plan.rowCount();
    };
    if (!plan.isCell(c0, r0) || !plan.isCell(c1, r1) ||
        (onBorder(c0, r0) || onBorder(c1, r1)) != border) {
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
// or south), each line's sides joined into runs: those of the plan's outer ring of cells
// (`border`) or the others.
void addSides(Mesh& mesh, const CellPlan& plan, const UvMapping& uv, int longest, bool border) {
    const Side none;
    for (int column = 0; column + 1 < plan.columns(); ++column) {
        const auto keyOf = [&](int row) {
            return sideBetween(plan, column, row, column + 1, row, border);
        };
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
            return sideBetween(plan, column, row, column, row + 1, border);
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
    std::set<float, std::greater<>> heights;
    for (int row = 0; row < plan.rowCount(); ++row) {
        for (int column = 0; column < plan.columns(); ++column) {
            if (plan.isCell(column, row)) {
                heights.insert(plan.heightAt(column, row));
            }
        }
    }
    // The game draws the faces in this order, and a software renderer shades a pixel once more
    // for every face drawn over it, while a face drawn behind one already there costs little.
    // So the inner sides come first, as they hide most; then the tops from the highest down,
    // the floor, which hides nothing, among the last; and the outer walls' sides, which only
    // the sky lies behind, last of all.
    addSides(mesh, plan, uv, longest, false);
    for (const float height : heights) {
        addTops(mesh, plan, uv, longest, height);
    }
    addSides(mesh, plan, uv, longest, true);
}
