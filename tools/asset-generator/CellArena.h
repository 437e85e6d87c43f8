#pragma once

#include <map>
#include <string>
#include <vector>

#include "Mesh.h"

// An arena drawn as a plan of square cells, each a solid column standing up to its own height:
// floors, terraces, steps and walls alike. One character per cell, rows running south (+z) from
// the north edge and columns east (+x) from the west edge; the plan is centred on the origin.
struct CellPlan {
    float cellSize = 4.0f;
    std::vector<std::string> rows;
    // The height of each character's columns. A character the legend lacks is no cell at all:
    // nothing is built there, and no face looks out onto it.
    std::map<char, float> legend;

    int columns() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
    int rowCount() const { return static_cast<int>(rows.size()); }
    bool isCell(int column, int row) const;
    float heightAt(int column, int row) const;
    // The corner of the cell (column, row) with the smallest x and z.
    float xOf(int column) const;
    float zOf(int row) const;
};

// The visible faces of the plan: the top of every cell, and every side where a column rises
// above its neighbour, facing the lower side. Sides facing outside the plan are left out, as the
// meadow's walls have no outer faces. Neighbouring faces of one height are joined into
// rectangles up to `longestFace` units a side: every triangle costs a software renderer in each
// of its passes, and the contour pass draws every edge of the faces turned away. Faces much
// longer than that were found to let a cube jumping at the corner of a raised island end up
// inside it. The faces are ordered so that those that hide others are drawn first.
void addCellPlan(Mesh& mesh, const CellPlan& plan, const UvMapping& uv, float longestFace);
