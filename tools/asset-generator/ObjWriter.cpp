/*
 * Turns a mesh into OBJ text and writes text to disk. Every coordinate is first rounded to a whole
 * number of quanta, so that equality is exact and equal tuples share one index. Faces are
 * collected as text while the three lists fill up, then the lists are written ahead of them.
 */
#include "ObjWriter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// Four decimals are finer than any feature of our models; rounding first also makes equal
// values share one list entry and keeps -0 out of the file.
constexpr float kQuantum = 1e-4f;

// 1.23456 becomes 12346, printed as 1.2346; -0.00003 becomes 0, as an integer has no negative
// zero.
long quantise(float value) {
    return std::lround(value / kQuantum);
}

std::string formatNumber(long q) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(q) * 1e-4);
    return text;
}

// An indexed list of distinct quantised tuples, numbered from 1 in order of first use.
template <size_t N>
class TupleList {
public:
    int indexOf(const std::array<long, N>& tuple) {
        // The candidate number is the list size plus one, taken before the push, so the first
        // tuple gets 1, as OBJ counts. A known tuple keeps its old number and the list stays
        // unchanged.
        const auto [it, inserted] = indices.try_emplace(tuple, static_cast<int>(order.size()) + 1);
        if (inserted) {
            order.push_back(tuple);
        }
        return it->second;
    }

    void write(std::string& out, const char* keyword) const {
        for (const auto& tuple : order) {
            out += keyword;
            for (long q : tuple) {
                out += ' ';
                out += formatNumber(q);
            }
            out += '\n';
        }
    }

private:
    // The map finds a tuple's number but sorts by value; the vector keeps the order the numbers
    // refer to.
    std::map<std::array<long, N>, int> indices;
    std::vector<std::array<long, N>> order;
};

}  // namespace

std::string objText(const Mesh& mesh) {
    TupleList<3> positions;
    TupleList<2> uvs;
    TupleList<3> normals;
    std::string faces;
    const std::vector<MeshVertex>& vertices = mesh.triangleVertices();
    // Relies on the vertex count being a multiple of three, which addFace ensures.
    for (size_t i = 0; i < vertices.size(); i += 3) {
        faces += 'f';
        for (size_t k = 0; k < 3; ++k) {
            const MeshVertex& v = vertices[i + k];
            const int p = positions.indexOf(
                {quantise(v.position.x), quantise(v.position.y), quantise(v.position.z)});
            const int t = uvs.indexOf({quantise(v.uv.x), quantise(v.uv.y)});
            const int n =
                normals.indexOf({quantise(v.normal.x), quantise(v.normal.y), quantise(v.normal.z)});
            faces += ' ' + std::to_string(p) + '/' + std::to_string(t) + '/' + std::to_string(n);
        }
        faces += '\n';
    }
    std::string out = "# Marble Meadow asset generator\no " + mesh.name() + "\n";
    positions.write(out, "v");
    uvs.write(out, "vt");
    normals.write(out, "vn");
    out += faces;
    return out;
}

void writeTextFile(const std::string& path, const std::string& text) {
    // Binary mode keeps line ends as a bare '\n' on every platform.
    std::ofstream file(path, std::ios::binary);
    file << text;
    // A failed open leaves the stream in a failed state, so this test reports that too.
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}
