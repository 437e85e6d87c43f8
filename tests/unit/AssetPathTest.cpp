/*
 * Checks that asset paths get their folder prefix by plain concatenation, slashes included.
 */
#include "assets/AssetPath.h"

#include <gtest/gtest.h>

namespace {

TEST(AssetPath, PutsAssetsInFront) {
    EXPECT_EQ(assetPath("Models/cube.model"), "Assets/Models/cube.model");
    EXPECT_EQ(assetPath("/x"), "Assets//x");
}

}  // namespace
