#pragma once

#include <string>

#include "Mesh.h"

// Writes the mesh as Wavefront OBJ text: one object, no materials, shared position, texture
// coordinate and normal lists, one triangle per face line. The importer then yields exactly
// one mesh. The text starts with a short comment and the "o " and "v " lines, which is what lets
// the importer recognise the format by content when the file name carries another extension.
std::string objText(const Mesh& mesh);

void writeTextFile(const std::string& path, const std::string& text);
