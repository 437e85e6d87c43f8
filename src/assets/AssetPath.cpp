#include "assets/AssetPath.h"

#include <utility>

namespace {
std::string assetRoot = "Assets/";
}  // namespace

std::string assetPath(const std::string& relativePath) {
    return assetRoot + relativePath;
}

void setAssetRoot(std::string root) {
    assetRoot = std::move(root);
}
