#include "app/RendererOffer.h"

#include <optional>
#include <string>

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
    EXPECT_EQ(keepRendererOfferAnswer(*file, false), std::nullopt);
    EXPECT_TRUE(rendererOfferAnswered(*file));
}

// An answer that cannot be kept (a data folder where a file stands) was lost without a word,
// and the offer came at every start; the player is told so, once, at the answer.
TEST(RendererOffer, AnAnswerThatCannotBeKeptIsSaid) {
    TempDir data;
    data.write("marble-meadow", "a file where the folder should be");
    const auto file = rendererOfferFile(data.path() / "marble-meadow" / "records.txt");
    ASSERT_TRUE(file);
    const std::optional<std::string> said = keepRendererOfferAnswer(*file, true);
    ASSERT_TRUE(said);
    EXPECT_EQ(
        said->rfind("Renderer offer: could not keep the answer in " + file->string() + ": ", 0), 0u)
        << *said;
    EXPECT_NE(said->find("; the offer comes again at the next start."), std::string::npos);
    EXPECT_FALSE(rendererOfferAnswered(*file));
}

// The offer stands before the first control only, with one key to take it and one to decline.
TEST(RendererOffer, TheDisplayOffersItUntilTheFirstControl) {
    HudState state;
    state.offerDynamicResolution = true;
    const std::string offer = hudText(state).hint;
    EXPECT_NE(offer.find("Y (pad Y) turns on dynamic resolution"), std::string::npos) << offer;
    EXPECT_NE(offer.find("N (pad X) keeps"), std::string::npos) << offer;
    state.playStarted = true;
    EXPECT_EQ(hudText(state).hint, "");
}

}  // namespace
