#pragma once

#include <string>

// The asset root followed by the relative path, with no separator handling. The root is
// "Assets/" (the working directory's folder) unless start-up found the assets elsewhere.
std::string assetPath(const std::string& relativePath);

// The folder every asset path starts with, ending in "/".
void setAssetRoot(std::string root);
