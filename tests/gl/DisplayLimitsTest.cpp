// The display's own limits, asked of the real monitor of the display the tests run in and of
// the real driver: a window beyond the monitor could not be seen whole, and far beyond it X11
// and the driver fail; a shadow map beyond the largest texture cannot be made.
#include "platform/DisplayLimits.h"

#include <algorithm>
#include <string>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "config/Settings.h"
#include "gl/support/GlContext.h"

namespace {

struct Extent {
    int width = 0;
    int height = 0;
};

// The primary monitor's desktop and, for fullscreen, its largest mode, as the window system
// reports them.
Extent monitorDesktop() {
    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    return {mode->width, mode->height};
}

Extent largestMode() {
    int count = 0;
    const GLFWvidmode* modes = glfwGetVideoModes(glfwGetPrimaryMonitor(), &count);
    Extent largest;
    for (int i = 0; i < count; ++i) {
        largest.width = std::max(largest.width, modes[i].width);
        largest.height = std::max(largest.height, modes[i].height);
    }
    return largest;
}

Settings sized(float width, float height, bool fullscreen) {
    Settings s = computeSettings(ConfigMap{});
    s.screenWidth = width;
    s.screenHeight = height;
    s.halfScreenWidth = width / 2.0f;
    s.halfScreenHeight = height / 2.0f;
    s.fullscreen = fullscreen;
    return s;
}

std::string outOfRange(const std::string& key, int value, int largest) {
    return key + "=" + std::to_string(value) + " is out of range [1, " + std::to_string(largest) +
           "]; using " + std::to_string(largest) + "\n";
}

// Each side on its own: what fits stays, without a word; what does not is brought down to
// the monitor, named once, with its half size in step.
TEST(DisplayLimits, TheScreenSizeIsBroughtDownToTheMonitorSideBySide) {
    ASSERT_EQ(glfwInit(), GLFW_TRUE) << "is DISPLAY set (run under xvfb-run)?";
    const Extent desktop = monitorDesktop();
    const Extent modes = largestMode();
    const int w = desktop.width;
    const int h = desktop.height;
    const struct {
        const char* what;
        Settings asked;
        Extent used;
        std::string said;
    } cases[] = {
        {"a window inside the desktop", sized(w / 2, h / 2, false), {w / 2, h / 2}, ""},
        {"a window as large as the desktop", sized(w, h, false), {w, h}, ""},
        {"a window a pixel too wide",
         sized(w + 1, h, false),
         {w, h},
         outOfRange("screenWidth", w + 1, w)},
        {"a window far too tall",
         sized(w, 100000, false),
         {w, h},
         outOfRange("screenHeight", 100000, h)},
        {"a window too large both ways",
         sized(4 * w, 4 * h, false),
         {w, h},
         outOfRange("screenHeight", 4 * h, h) + outOfRange("screenWidth", 4 * w, w)},
        // Under Xvfb the largest mode is the desktop; a monitor with larger modes than its
        // desktop tells fullscreen from a window here.
        {"fullscreen beyond the largest mode", sized(modes.width + 7, modes.height + 7, true),
         modes,
         outOfRange("screenHeight", modes.height + 7, modes.height) +
             outOfRange("screenWidth", modes.width + 7, modes.width)},
        {"fullscreen at the largest mode", sized(modes.width, modes.height, true), modes, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s = c.asked;
        testing::internal::CaptureStderr();
        fitScreenToMonitor(s);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        EXPECT_EQ(s.screenWidth, float(c.used.width));
        EXPECT_EQ(s.screenHeight, float(c.used.height));
        EXPECT_EQ(s.halfScreenWidth, c.used.width / 2.0f);
        EXPECT_EQ(s.halfScreenHeight, c.used.height / 2.0f);
    }
    glfwTerminate();
}

// A fresh context in a small hidden window for each test.
class DisplayLimitsInGl : public GlTest {};

GLint glInteger(GLenum what) {
    GLint values[2] = {0, 0};
    glGetIntegerv(what, values);
    return values[0];
}

TEST_F(DisplayLimitsInGl, TheShadowMapIsBroughtIntoTheLargestTextureTheDriverMakes) {
    const int largest = glInteger(GL_MAX_TEXTURE_SIZE);
    const struct {
        int asked;
        int used;
        std::string said;
    } cases[] = {
        {2048, 2048, ""},
        {largest, largest, ""},
        {largest + 1, largest, outOfRange("shadowMapSize", largest + 1, largest)},
        {1 << 30, largest, outOfRange("shadowMapSize", 1 << 30, largest)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        Settings s = sized(64, 64, false);
        s.shadowMapSize = c.asked;
        testing::internal::CaptureStderr();
        fitSettingsToGl(s, context.window());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        EXPECT_EQ(s.shadowMapSize, c.used);
    }
}

// GL promises a viewport at least as large as any monitor, so this only bites where no
// monitor could be asked: a screen size beyond GL's largest viewport is brought into it, and
// the window and the viewport follow, so that the frame is drawn over the whole window.
TEST_F(DisplayLimitsInGl, AScreenBeyondTheLargestViewportIsBroughtIntoItWithTheViewport) {
    GLint dims[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    const int widest = dims[0];
    Settings s = sized(float(widest) + 100.0f, 64.0f, false);
    testing::internal::CaptureStderr();
    fitSettingsToGl(s, context.window());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              outOfRange("screenWidth", widest + 100, widest));
    EXPECT_EQ(s.screenWidth, float(widest));
    EXPECT_EQ(s.halfScreenWidth, widest / 2.0f);
    EXPECT_EQ(s.screenHeight, 64.0f);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], widest);
    EXPECT_EQ(viewport[3], 64);

    // A size that fits changes nothing, not even the viewport.
    glViewport(0, 0, 32, 32);
    Settings fits = sized(64.0f, 64.0f, false);
    testing::internal::CaptureStderr();
    fitSettingsToGl(fits, context.window());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(fits.screenWidth, 64.0f);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 32);
}

}  // namespace
