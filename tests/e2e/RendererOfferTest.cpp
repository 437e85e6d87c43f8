// A player without a graphics card is offered dynamic resolution before the first control:
// Y takes it at once and saves it as the options screen would, and the answer is kept.
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/support/GameRun.h"
#include "support/FileText.h"

using namespace std::chrono_literals;

namespace {

TEST(RendererOffer, YOnTheSoftwareRendererTurnsOnDynamicResolutionAndIsKept) {
    GameRun::Options options;
    options.config = "screenWidth=320\nscreenHeight=180\nshadowMapSize=256\n";
    options.rendererOfferAnswered = false;
    GameRun game(options);
    game.start();
    ASSERT_TRUE(game.waitUntilPlaying());
    game.holdKey("y", 0.3);
    std::this_thread::sleep_for(1s);
    const GameResult result = game.quit();
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(fileText(game.directory() / "config.cfg").find("dynamicResolution=1"),
              std::string::npos)
        << fileText(game.directory() / "config.cfg");
    EXPECT_EQ(fileText(game.directory() / "user-data" / "marble-meadow" / "renderer-offer.txt"),
              "dynamicResolution offer accepted\n");
}

}  // namespace
