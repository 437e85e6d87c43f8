/*
 * Feeds short lists of frame times in seconds to the summary and checks its millisecond and
 * frames-per-second figures, then the text line built from them.
 */
#include "demo/FrameStatistics.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(FrameStatistics, ASteadyRunWithOneHitch) {
    // 199 frames of 10 ms and one of 210 ms: 2.2 s for 200 frames.
    std::vector<double> frames(199, 0.010);
    // The slow frame sits inside the run, not at its end, so the ranked figures must not depend on
    // arrival order.
    frames.insert(frames.begin() + 50, 0.210);
    const FrameStatistics s = frameStatistics(frames);
    EXPECT_EQ(s.frames, 200);
    EXPECT_NEAR(s.meanFps, 200.0 / 2.2, 1e-9);
    EXPECT_NEAR(s.medianMs, 10.0, 1e-9);
    // 99% of 200 is rank 198, still a 10 ms frame; the two slowest are the 1%.
    EXPECT_NEAR(s.p99Ms, 10.0, 1e-9);
    EXPECT_NEAR(s.onePercentLowFps, 2.0 / 0.22, 1e-9);
    EXPECT_NEAR(s.maxMs, 210.0, 1e-9);
    EXPECT_EQ(timedemoLine(s),
              "Timedemo: frames 200, mean 90.9 fps, median 10.00 ms, p99 10.00 ms, "
              "1% low 9.1 fps, max 210.00 ms");
}

TEST(FrameStatistics, TheMeanScaleEndsTheLineOnlyWhenThereIsOne) {
    FrameStatistics s = frameStatistics({0.010, 0.020});
    const std::string without = timedemoLine(s);
    // Just above the halfway point 0.625, so two decimals give 0.63 whichever way ties round.
    s.meanScale = 0.6251;
    EXPECT_EQ(timedemoLine(s), without + ", mean scale 0.63");
}

TEST(FrameStatistics, FewFramesAndNone) {
    const FrameStatistics two = frameStatistics({0.004, 0.002});
    // An even count has no middle frame: the median is the mean of 2 and 4 ms.
    EXPECT_NEAR(two.medianMs, 3.0, 1e-9);
    EXPECT_NEAR(two.p99Ms, 4.0, 1e-9);
    EXPECT_NEAR(two.onePercentLowFps, 250.0, 1e-9) << "the slowest frame stands for the 1%";

    // An empty run must give zeros, not a division by its zero count.
    const FrameStatistics none = frameStatistics({});
    EXPECT_EQ(none.frames, 0);
    EXPECT_EQ(timedemoLine(none),
              "Timedemo: frames 0, mean 0.0 fps, median 0.00 ms, p99 0.00 ms, 1% low 0.0 fps, "
              "max 0.00 ms");
}

}  // namespace
