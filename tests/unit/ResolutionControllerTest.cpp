#include "render/ResolutionController.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/RenderScale.h"

namespace {

constexpr int kTargetFps = 60;
constexpr double kTarget = 1.0 / kTargetFps;
constexpr int kFrames = 1200;

// A software renderer's frame: a fixed part (shadow pass, upscale, present, update) and a
// part that grows with the scene's pixels, the square of the scale.
struct Scene {
    double fixedMs;
    double fullScaleMs;

    double seconds(float scale) const {
        return (fixedMs + fullScaleMs * static_cast<double>(scale) * scale) / 1000.0;
    }
};

// Runs `frames` frames; each frame's time comes from the scale it was drawn at and its
// number. Returns the scale of every frame.
std::vector<float> run(ResolutionController& controller, int frames,
                       const std::function<double(int, float)>& frameSeconds, int first = 0) {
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

struct Case {
    std::string name;
    std::function<double(int, float)> frameSeconds;
    // Where the scale ends, both ends included.
    float lowest;
    float highest;
};

// The scale the sqrt(time) model puts at the aim of 15 ms and at the target, for a scene.
float scaleAt(const Scene& scene, double ms) {
    return static_cast<float>(
        std::clamp(std::sqrt((ms - scene.fixedMs) / scene.fullScaleMs), 0.25, 1.0));
}

const Scene kHeavy{3.0, 40.0};
const Scene kLight{2.0, 8.0};

// The settled scale of each kind of frame-time sequence: it ends inside the band that keeps
// the frame between the rise threshold (12 ms) and the target (16.7 ms), holds still for the
// last third of the run, and turns from falling to rising at most once on the way.
TEST(ResolutionController, SettlesOnOneScaleForEachKindOfSequence) {
    const std::vector<Case> cases = {
        {"steady heavy scene", [](int, float s) { return kHeavy.seconds(s); },
         scaleAt(kHeavy, 12.0), scaleAt(kHeavy, 1000.0 * kTarget)},
        {"light scene stays at full scale", [](int, float s) { return kLight.seconds(s); }, 1.0f,
         1.0f},
        {"cost rising slowly over ten seconds",
         [](int i, float s) {
             const double growth = std::min(i, 600) / 600.0;
             return Scene{3.0, 10.0 + 30.0 * growth}.seconds(s);
         },
         scaleAt(kHeavy, 12.0), scaleAt(kHeavy, 1000.0 * kTarget)},
        {"frames alternating 10% over and under the model",
         [](int i, float s) { return kHeavy.seconds(s) * (i % 2 == 0 ? 1.1 : 0.9); },
         scaleAt(kHeavy, 12.0), scaleAt(kHeavy, 1000.0 * kTarget)},
        {"one hitch of 100 ms every second",
         [](int i, float s) { return i % 60 == 30 ? 0.1 : kHeavy.seconds(s); },
         scaleAt(kHeavy, 12.0), scaleAt(kHeavy, 1000.0 * kTarget)},
        {"too heavy for the lowest scale",
         [](int, float s) {
             return Scene{30.0, 40.0}.seconds(s);
         },
         kLowestRenderScale, kLowestRenderScale},
    };
    for (const Case& c : cases) {
        ResolutionController controller(kTargetFps, kLowestRenderScale, 1.0f);
        const std::vector<float> scales = run(controller, kFrames, c.frameSeconds);
        EXPECT_GE(scales.back(), c.lowest) << c.name;
        EXPECT_LE(scales.back(), c.highest) << c.name;
        EXPECT_TRUE(unchanged(scales, kFrames * 2 / 3)) << c.name;
        EXPECT_LE(reversals(scales), 1) << c.name;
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
    EXPECT_GE(slowFrame, kTarget * 0.7) << "without giving up more of the picture than needed";

    ResolutionController hitched(kTargetFps, kLowestRenderScale, 1.0f);
    run(hitched, kFrames, [](int i, float s) { return i % 60 == 30 ? 0.1 : kHeavy.seconds(s); });
    EXPECT_EQ(hitched.spread(), 1.0);
}

TEST(ResolutionController, NeverLeavesItsRange) {
    ResolutionController controller(kTargetFps, kLowestRenderScale, 0.5f);
    EXPECT_EQ(controller.scale(), 0.5f) << "it starts at the player's scale";
    run(controller, 300, [](int, float) { return 0.001; });
    EXPECT_EQ(controller.scale(), 0.5f);
    run(controller, 300, [](int, float) { return 1.0; });
    EXPECT_EQ(controller.scale(), kLowestRenderScale);
    // Times no clock gives change nothing.
    for (const double nonsense : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        EXPECT_EQ(controller.frameTook(nonsense), kLowestRenderScale);
    }
}

// A single slow frame (a page fault, another program's burst) moves nothing; a scene that
// turns heavy and stays so is followed within a few frames, in one step.
TEST(ResolutionController, IgnoresOneSlowFrameButDropsFastWhenTheSceneTurnsHeavy) {
    ResolutionController controller(kTargetFps, kLowestRenderScale, 1.0f);
    run(controller, 600, [](int, float s) { return kHeavy.seconds(s); });
    const float settled = controller.scale();
    controller.frameTook(0.2);
    EXPECT_EQ(controller.scale(), settled);

    const Scene heavier{3.0, 120.0};
    const std::vector<float> scales =
        run(controller, 4, [&](int, float s) { return heavier.seconds(s); });
    EXPECT_LT(controller.scale(), settled * 0.7f);
    EXPECT_LE(heavier.seconds(controller.scale()), kTarget * 1.1)
        << "three frames over the target are enough to reach it";
}

// When the scene turns light again the scale climbs back, but by small steps: at most 1%
// per eight frames, after a second's wait, so a passing lull does not pump the picture.
TEST(ResolutionController, RisesSlowlyWhenTheSceneTurnsLight) {
    ResolutionController controller(kTargetFps, kLowestRenderScale, 1.0f);
    run(controller, 600, [](int, float s) { return Scene{3.0, 120.0}.seconds(s); });
    const float low = controller.scale();
    const std::vector<float> scales =
        run(controller, 1200, [](int, float s) { return kHeavy.seconds(s); });
    for (std::size_t i = 1; i < scales.size(); ++i) {
        ASSERT_LE(scales[i], scales[i - 1] * 1.0101f) << "frame " << i;
    }
    EXPECT_GT(scales[300], low) << "it rises within five seconds";
    EXPECT_GE(scales.back(), scaleAt(kHeavy, 12.0));
    EXPECT_LE(kHeavy.seconds(scales.back()), kTarget) << "and stops before the target";
    EXPECT_EQ(reversals(scales), 0);
}

}  // namespace
