#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

// A real OpenGL 3.3 core context in a hidden window, made current on construction, with
// `samples` samples per pixel in its default framebuffer (0: single-sampled).
// Needs a display: the test command runs the GL tests under Xvfb.
class GlContext {
public:
    GlContext(int width = 64, int height = 64, int samples = 0);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    GLFWwindow* window() const { return handle; }

private:
    GLFWwindow* handle = nullptr;
};

// A fixture whose tests each run with a fresh current context.
class GlTest : public ::testing::Test {
protected:
    GlContext context;
};
