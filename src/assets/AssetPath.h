#pragma once

#include <string>

// "Assets/" followed by the relative path, with no separator handling: every data file the
// game reads is found under the working directory's "Assets" folder.
std::string assetPath(const std::string& relativePath);
