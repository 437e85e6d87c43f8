#include "platform/CursorReach.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

// Mouse look in the live game turns by at most a window's worth of pointer travel in one
// frame, whatever the window system reports.
TEST(CursorReach, TravelIsHeldToAWindowsWidthAndHeight) {
    const glm::dvec2 centre(640.0, 360.0);
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        glm::dvec2 position;
        glm::dvec2 read;
    } cases[] = {
        {"at the centre", centre, centre},
        {"inside the window", {10.5, 700.0}, {10.5, 700.0}},
        {"a window away", {1920.0, -360.0}, {1920.0, -360.0}},
        {"further right and up", {5000.0, -5000.0}, {1920.0, -360.0}},
        {"absurdly far left and down", {-1e308, 1e308}, {-640.0, 1080.0}},
        {"infinite", {kInfinity, -kInfinity}, {1920.0, -360.0}},
        {"not a number", {kNan, kNan}, centre},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::dvec2 read = withinWindowReach(c.position, centre);
        EXPECT_EQ(read.x, c.read.x);
        EXPECT_EQ(read.y, c.read.y);
    }
}

}  // namespace
