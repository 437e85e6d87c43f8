#include "render/ResolutionController.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/RenderScale.h"

namespace {

constexpr int kTargetFps = 60;
constexpr double kTarget = 1.0 / kTargetFps;
constexpr double kTargetMs = 1000.0 * kTarget;
constexpr int kFrames = 1200;

// A software renderer's frame: a fixed part (update, overlay, stretch, swap) and a part that
// grows with the scene's pixels, the square of the scale.
struct Scene {
    double fixedMs;
    double fullScaleMs;

    double seconds(float scale) const {
        return (fixedMs + fullScaleMs * static_cast<double>(scale) * scale) / 1000.0;
    }
    // The scale at which a frame takes `ms`, within the controller's range.
    float scaleAt(double ms) const {
        return static_cast<float>(std::clamp(std::sqrt(std::max(ms - fixedMs, 0.0) / fullScaleMs),
                                             static_cast<double>(kLowestRenderScale), 1.0));
    }
};

using FrameSeconds = std::function<double(int, float)>;

// Runs `frames` frames; each frame's time comes from the scale it was drawn at and its
// number. Returns the scale of every frame.
std::vector<float> run(ResolutionController& controller, int frames,
                       const FrameSeconds& frameSeconds, int first = 0) {
    std::vector<float> scales;
    for (int i = first; i < first + frames; ++i) {
        const float drawnAt = controller.scale();
        scales.push_back(drawnAt);
        controller.frameTook(frameSeconds(i, drawnAt));
    }
    return scales;
}

// How often the scale turns from falling to rising or back.
int reversals(const std::vector<float>& scales) {
    int turns = 0;
    int lastDirection = 0;
    for (std::size_t i = 1; i < scales.size(); ++i) {
        const int direction = (scales[i] > scales[i - 1]) - (scales[i] < scales[i - 1]);
        if (direction != 0) {
            turns += lastDirection != 0 && direction != lastDirection;
            lastDirection = direction;
        }
    }
    return turns;
}

bool unchanged(const std::vector<float>& scales, std::size_t from) {
    return std::all_of(scales.begin() + static_cast<long>(from), scales.end(),
                       [&](float s) { return s == scales.back(); });
}

// Frames that come out `amplitude` either side of the scene's cost, at random but the same
// every run.
FrameSeconds noisy(const Scene& scene, double amplitude) {
    auto engine = std::make_shared<std::mt19937>(7);
    auto noise = std::make_shared<std::uniform_real_distribution<double>>(-amplitude, amplitude);
    return [=](int, float s) { return scene.seconds(s) * (1.0 + (*noise)(*engine)); };
}

struct Case {
    std::string name;
    FrameSeconds frameSeconds;
    // The scene of the last frames, and how much slower than it the slowest of them come.
    Scene settledScene;
    double slowest = 1.0;
};

const Scene kPixels{2.0, 40.0};
const Scene kFloor{12.0, 8.0};
const Scene kLight{2.0, 8.0};
const Scene kHeavy{3.0, 40.0};

// Every kind of cost curve settles on the largest scale whose slowest frames meet the target,
// give or take the band below it (within 85% of the target, so the picture is not given up
// for nothing), holds still for the last third of the run, and turns from falling to rising
// at most once on the way.
TEST(ResolutionController, SettlesOnTheLargestScaleThatMeetsTheTarget) {
    const std::vector<Case> cases = {
        {"pixel-dominated", [](int, float s) { return kPixels.seconds(s); }, kPixels},
        {"floor-dominated", [](int, float s) { return kFloor.seconds(s); }, kFloor},
        {"light scene stays at full scale", [](int, float s) { return kLight.seconds(s); }, kLight},
        {"noisy, 15% either side", noisy(kHeavy, 0.15), kHeavy, 1.15},
        // The median of three sees through so regular a beat: the typical frame meets the
        // target.
        {"frames alternating 10% over and under the cost",
         [](int i, float s) { return kHeavy.seconds(s) * (i % 2 == 0 ? 1.1 : 0.9); }, kHeavy},
        {"one hitch of 100 ms every second",
         [](int i, float s) { return i % 60 == 30 ? 0.1 : kHeavy.seconds(s); }, kHeavy},
        {"cost rising slowly over ten seconds",
         [](int i, float s) {
             const double growth = std::min(i, 600) / 600.0;
             return Scene{3.0, 10.0 + 30.0 * growth}.seconds(s);
         },
         kHeavy},
        {"a step when enemies pile up",
         [](int i, float s) {
             return (i < 400 ? Scene{3.0, 25.0} : Scene{8.0, 45.0}).seconds(s);
         },
         Scene{8.0, 45.0}},
    };
    for (const Case& c : cases) {
        ResolutionController controller(kTargetFps, kLowestRenderScale, 1.0f);
        const std::vector<float> scales = run(controller, kFrames, c.frameSeconds);
        const Scene& scene = c.settledScene;
        EXPECT_LE(scales.back(), scene.scaleAt(kTargetMs / c.slowest)) << c.name;
        EXPECT_GE(scales.back(), scene.scaleAt(0.85 * kTargetMs / c.slowest)) << c.name;
        EXPECT_TRUE(unchanged(scales, kFrames * 2 / 3)) << c.name;
        EXPECT_LE(reversals(scales), 1) << c.name;
    }
}

// Where the frame's floor is most of it, a smaller scene saves next to nothing: with the
// target out of reach at every scale, the scale goes down only as far as the pixels still
// left to take are worth a few per cent of the frame.
TEST(ResolutionController, NeverLowersTheScaleWhereItSavesOnlyAFewPerCent) {
    for (const Scene& scene : {Scene{17.0, 3.0}, Scene{30.0, 40.0}}) {
        ResolutionController controller(kTargetFps, kLowestRenderScale, 1.0f);
        const std::vector<float> scales =
            run(controller, kFrames, [&](int, float s) { return scene.seconds(s); });
        const double frame = scene.seconds(scales.back());
        const double saving = (frame - scene.seconds(kLowestRenderScale)) / frame;
        EXPECT_GT(saving, 0.02) << scene.fixedMs;
        EXPECT_LT(saving, 0.05) << scene.fixedMs;
        EXPECT_TRUE(unchanged(scales, kFrames * 2 / 3)) << scene.fixedMs;
        EXPECT_EQ(reversals(scales), 0) << scene.fixedMs;
    }
}

// On a busy machine the same frame now and then comes out much slower. The controller aims
// the typical frame lower by that spread, so that the slow ones meet the target too, and
// still settles on one scale; a rare hitch (one frame a second) is not taken for a spread.
TEST(ResolutionController, AimsLowerWhenFramesStrayOnABusyMachine) {
    const auto strays = [](int i) { return i % 12 == 5 ? 1.6 : 1.0; };
    ResolutionController busy(kTargetFps, kLowestRenderScale, 1.0f);
    const std::vector<float> scales =
        run(busy, kFrames, [&](int i, float s) { return kHeavy.seconds(s) * strays(i); });
    EXPECT_NEAR(busy.spread(), 1.6, 0.01);
    EXPECT_TRUE(unchanged(scales, kFrames * 2 / 3));
    EXPECT_LE(reversals(scales), 1);
    const double slowFrame = kHeavy.seconds(scales.back()) * 1.6;
    EXPECT_LE(slowFrame, kTarget) << "the slow frames meet the target";
    EXPECT_GE(slowFrame, kTarget * 0.85) << "without giving up more of the picture than needed";

    ResolutionController hitched(kTargetFps, kLowestRenderScale, 1.0f);
    run(hitched, kFrames, [](int i, float s) { return i % 60 == 30 ? 0.1 : kHeavy.seconds(s); });
    EXPECT_EQ(hitched.spread(), 1.0);
}

// The fixed part and the per-pixel part come out of frames at a few scales, spikes and all.
TEST(ResolutionController, LearnsTheFloorAndThePixelsCost) {
    ResolutionController controller(kTargetFps, kLowestRenderScale, 1.0f);
    run(controller, kFrames,
        [](int i, float s) { return kHeavy.seconds(s) * (i % 17 == 3 ? 3.0 : 1.0); });
    EXPECT_NEAR(controller.cost().fixed * 1000.0, kHeavy.fixedMs, 0.3);
    EXPECT_NEAR(controller.cost().perPixel * 1000.0, kHeavy.fullScaleMs, 1.0);
}

TEST(ResolutionController, NeverLeavesItsRange) {
    ResolutionController controller(kTargetFps, kLowestRenderScale, 0.5f);
    EXPECT_EQ(controller.scale(), 0.5f) << "it starts at the player's scale";
    run(controller, 300, [](int, float) { return 0.001; });
    EXPECT_EQ(controller.scale(), 0.5f);
    run(controller, 300, [](int, float s) { return Scene{0.0, 20000.0}.seconds(s); });
    EXPECT_GE(controller.scale(), kLowestRenderScale);
    EXPECT_LE(controller.scale(), kLowestRenderScale * 1.03f) << "where it still pays";
    // Times no clock gives change nothing.
    const float low = controller.scale();
    for (const double nonsense : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        EXPECT_EQ(controller.frameTook(nonsense), low);
    }
}

// A single slow frame (a page fault, another program's burst) moves nothing; a scene that
// turns heavy and stays so is followed within a few frames, whichever part of the cost grew.
TEST(ResolutionController, IgnoresOneSlowFrameButDropsFastWhenTheSceneTurnsHeavy) {
    for (const Scene& heavier : {Scene{3.0, 120.0}, Scene{9.0, 60.0}}) {
        ResolutionController controller(kTargetFps, kLowestRenderScale, 1.0f);
        run(controller, 600, [](int, float s) { return kHeavy.seconds(s); });
        const float settled = controller.scale();
        controller.frameTook(0.2);
        EXPECT_EQ(controller.scale(), settled);

        run(controller, 3, [&](int, float s) { return heavier.seconds(s); });
        EXPECT_LT(controller.scale(), settled * 0.9f) << heavier.fixedMs;
        const std::vector<float> scales =
            run(controller, 600, [&](int, float s) { return heavier.seconds(s); });
        for (std::size_t i = 12; i < scales.size(); ++i) {
            ASSERT_LE(heavier.seconds(scales[i]), kTarget * 1.05)
                << heavier.fixedMs << ": within a dozen frames it meets the target, frame " << i;
        }
        EXPECT_GE(scales.back(), heavier.scaleAt(0.85 * kTargetMs)) << heavier.fixedMs;
    }
}

// When the scene turns light again the scale climbs back, but by small steps: at most 3%
// per eight frames, 1% near the aim, so a passing lull does not pump the picture.
TEST(ResolutionController, RisesSlowlyWhenTheSceneTurnsLight) {
    ResolutionController controller(kTargetFps, kLowestRenderScale, 1.0f);
    run(controller, 600, [](int, float s) { return Scene{3.0, 120.0}.seconds(s); });
    const float low = controller.scale();
    const std::vector<float> scales =
        run(controller, 1200, [](int, float s) { return kHeavy.seconds(s); });
    for (std::size_t i = 1; i < scales.size(); ++i) {
        ASSERT_LE(scales[i], scales[i - 1] * 1.0301f) << "frame " << i;
    }
    EXPECT_GT(scales[300], low) << "it rises within five seconds";
    EXPECT_GE(scales.back(), kHeavy.scaleAt(0.85 * kTargetMs));
    EXPECT_LE(kHeavy.seconds(scales.back()), kTarget) << "and stops before the target";
    EXPECT_EQ(reversals(scales), 0);
}

// Held where a smaller scene stopped paying, the controller keeps the slope it learnt. When
// the load changes under it into one that a smaller scene would help, the slope it last
// checked is wrong, and the frames stay over the target at the same cost; a step checks the
// slope once it is old, and the scale then goes where the new load meets the target.
TEST(ResolutionController, ChecksAnOldSlopeWithAStep) {
    const Scene before{17.0, 3.0};
    const Scene after{14.5, 12.0};
    ResolutionController controller(kTargetFps, kLowestRenderScale, 1.0f);
    run(controller, 600, [&](int, float s) { return before.seconds(s); });
    const std::vector<float> scales =
        run(controller, 3000, [&](int, float s) { return after.seconds(s); });
    EXPECT_LE(after.seconds(scales.back()), kTarget);
    EXPECT_GE(scales.back(), after.scaleAt(0.85 * kTargetMs));
    EXPECT_TRUE(unchanged(scales, 2500));
}

}  // namespace
