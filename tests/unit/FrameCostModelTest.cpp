#include "render/FrameCostModel.h"

#include <gtest/gtest.h>

namespace {

// Milliseconds to a frame at `scale` of a scene with these two parts.
double frameSeconds(double fixedMs, double fullScaleMs, float scale) {
    return (fixedMs + fullScaleMs * static_cast<double>(scale) * scale) / 1000.0;
}

void expectCost(const FrameCostModel& model, double fixedMs, double fullScaleMs) {
    EXPECT_NEAR(model.cost().fixed * 1000.0, fixedMs, 0.15);
    EXPECT_NEAR(model.cost().perPixel * 1000.0, fullScaleMs, 0.6);
}

// Frames at three scales, with a spike in every seventh and a beat of fast and slow frames:
// the line comes out of the frames' typical times, which neither moves.
TEST(FrameCostModel, FitsTheFixedAndThePerPixelPartThroughSpikesAndBeats) {
    FrameCostModel model;
    EXPECT_FALSE(model.known());
    int frame = 0;
    for (const float scale : {0.5f, 0.4f, 0.3f}) {
        for (int i = 0; i < 40; ++i, ++frame) {
            const double spike = frame % 7 == 3 ? 4.0 : 1.0;
            const double beat = frame % 2 == 0 ? 1.05 : 0.95;
            model.add(scale, frameSeconds(6.0, 30.0, scale) * spike * beat);
        }
    }
    EXPECT_TRUE(model.hasSlope());
    EXPECT_EQ(model.age(), 0);
    expectCost(model, 6.0, 30.0);
}

// Once the window holds one scale only, the slope stays what it was learnt to be and the line
// follows that scale's frames; the fit grows old. Before any slope, all of it is the pixels'.
TEST(FrameCostModel, KeepsItsSlopeWhileOneScaleIsDrawn) {
    FrameCostModel model;
    for (int i = 0; i < 10; ++i) {
        model.add(0.5f, frameSeconds(6.0, 30.0, 0.5f));
    }
    EXPECT_TRUE(model.known());
    EXPECT_FALSE(model.hasSlope());
    expectCost(model, 0.0, 4.0 * (6.0 + 30.0 * 0.25));

    for (int i = 0; i < 10; ++i) {
        model.add(0.4f, frameSeconds(6.0, 30.0, 0.4f));
    }
    ASSERT_TRUE(model.hasSlope());
    model.keepLast(10);
    const int frames = static_cast<int>(FrameCostModel::kWindow) + 50;
    for (int i = 0; i < frames; ++i) {
        model.add(0.4f, frameSeconds(8.0, 30.0, 0.4f));
    }
    expectCost(model, 8.0, 30.0);
    EXPECT_GT(model.age(), frames - static_cast<int>(FrameCostModel::kWindow));
}

// More pixels never cost less. Frames that say so were drawn under a load that grew while
// the scale fell, and teach no slope; forgotten, they no longer count.
TEST(FrameCostModel, RefusesASlopeThatFallsWithMorePixels) {
    FrameCostModel model;
    for (int i = 0; i < 20; ++i) {
        model.add(0.5f, frameSeconds(6.0, 30.0, 0.5f));
    }
    for (int i = 0; i < 20; ++i) {
        model.add(0.35f, frameSeconds(6.0, 30.0, 0.5f) * 1.2);
    }
    EXPECT_FALSE(model.hasSlope());

    model.keepLast(20);
    for (int i = 0; i < 20; ++i) {
        model.add(0.45f, frameSeconds(6.0, 30.0, 0.5f) * 1.2 + 0.002);
    }
    EXPECT_TRUE(model.hasSlope());
}

}  // namespace
