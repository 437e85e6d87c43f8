/*
 * Joins by plain concatenation, so an empty argument yields just "Assets/".
 */
#include "assets/AssetPath.h"

std::string assetPath(const std::string& relativePath) {
    return "Assets/" + relativePath;
}
