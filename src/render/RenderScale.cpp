/*
 * Tells whether the scene is drawn scaled and works out its size in pixels.
 */
#include "render/RenderScale.h"

#include <algorithm>
#include <cmath>

bool drawsScaled(const ResolutionOptions& options) {
    return options.dynamicResolution || options.renderScale < kHighestRenderScale;
}

glm::ivec2 scaledSize(glm::ivec2 window, float scale) {
    const auto side = [scale](int pixels) {
        // A side of 1 at 0.25 rounds to 0 and is raised to 1; 3 at 0.5 gives 2.
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
    };
    return {side(window.x), side(window.y)};
}
