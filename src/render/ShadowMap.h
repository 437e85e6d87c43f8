#pragma once

#include <string>
#include <string_view>

#include <GL/glew.h>

#include "assets/GlName.h"
#include "errors/DataError.h"

// The depth-only framebuffer that the shadow pass renders from the light, and its one
// attachment, a size x size depth texture that compares on lookup.
struct ShadowMap {
    FramebufferName framebuffer;
    TextureName depthTexture;
    GLsizei size = 0;
    // The side of the lower-left part the last depth pass drew into (0 before the first).
    // Beyond it the map holds the cleared depth 1, which compares as the border does, so a
    // pass drawing no less than the last one only needs to clear its own part. Kept beside the
    // names because it describes their content, which every frame changes.
    mutable GLsizei drawnSide = 0;
};

// The framebuffer could not be completed at this size (a size of 0, for one). The size came
// from a setting this layer knows nothing of, so the caller that does words the message
// (shadowMapRefusal, app/Startup.h); what() alone still names the size.
class ShadowMapError : public DataError {
public:
    static constexpr std::string_view kReason = "the shadow map framebuffer cannot be completed";

    explicit ShadowMapError(GLsizei size)
        : DataError("a size of " + std::to_string(size) + ": " + std::string(kReason) + "\n"),
          side(size) {}

    GLsizei size() const { return side; }

private:
    GLsizei side;
};

// Makes both and leaves framebuffer 0 bound. Throws ShadowMapError when the framebuffer
// cannot be completed.
ShadowMap createShadowMap(GLsizei size);
