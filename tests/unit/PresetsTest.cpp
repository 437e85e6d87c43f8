#include "config/Presets.h"

#include <optional>

#include <gtest/gtest.h>

#include "support/GameSetups.h"

namespace {

TEST(Presets, NameTheirSetupsOnly) {
    EXPECT_EQ(presetName(kClassic), "Classic");
    EXPECT_EQ(presetName(kRelaxed), "Relaxed");
    EXPECT_EQ(presetName(setupOf(1, 20, 40, false)), "Hard");
    EXPECT_EQ(presetName(kOwn), std::nullopt);
    // A game that cannot be lost is no Classic game.
    EXPECT_EQ(presetName(setupOf(1, 10, 20, true)), std::nullopt);
    EXPECT_EQ(presetName(GameSetup{}), "Classic") << "the shipped settings";
}

}  // namespace
