#include "assets/AssetPath.h"

#include <gtest/gtest.h>

namespace {

TEST(AssetPath, PutsAssetsInFront) {
    EXPECT_EQ(assetPath("Models/cube.model"), "Assets/Models/cube.model");
    EXPECT_EQ(assetPath("/x"), "Assets//x");
    // A root found elsewhere (an installed game) takes the place of "Assets/".
    setAssetRoot("/usr/share/marble-meadow/Assets/");
    EXPECT_EQ(assetPath("Models/cube.model"), "/usr/share/marble-meadow/Assets/Models/cube.model");
    setAssetRoot("Assets/");
}

}  // namespace
