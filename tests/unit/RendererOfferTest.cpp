#include "app/RendererOffer.h"

#include <gtest/gtest.h>

#include "overlay/HudText.h"
#include "support/TempDir.h"

namespace {

TEST(RendererOffer, SoftwareRenderersAreKnownByTheirName) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"Software Rasterizer", true},
        {"Gallium 0.4 on SWRAST", true},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isSoftwareRenderer(c.renderer), c.software) << c.renderer;
    }
}

// The answer lives beside the records; without a data folder there is nowhere to keep it.
TEST(RendererOffer, AnAnswerIsKeptSoTheOfferIsMadeOnce) {
    EXPECT_FALSE(rendererOfferFile(std::nullopt));
    TempDir data;
    const auto file = rendererOfferFile(data.path() / "marble-meadow" / "records.txt");
    ASSERT_TRUE(file);
    EXPECT_FALSE(rendererOfferAnswered(*file));
    keepRendererOfferAnswer(*file, false);
    EXPECT_TRUE(rendererOfferAnswered(*file));
}

// The offer stands before the first control only, with one key to take it and one to decline.
TEST(RendererOffer, TheDisplayOffersItUntilTheFirstControl) {
    HudState state;
    state.offerDynamicResolution = true;
    const std::string offer = hudText(state).hint;
    EXPECT_NE(offer.find("Y turns on dynamic resolution"), std::string::npos) << offer;
    EXPECT_NE(offer.find("N keeps"), std::string::npos) << offer;
    state.playStarted = true;
    EXPECT_EQ(hudText(state).hint, "");
}

}  // namespace
