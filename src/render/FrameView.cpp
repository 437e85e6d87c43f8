#include "render/FrameView.h"

#include <glm/gtc/matrix_transform.hpp>

#include "game/GameState.h"
#include "render/Camera.h"
#include "render/CameraMatrix.h"

FrameView frameView(int useCelShade, float shadowShare) {
    FrameView view;
    view.camera = cameraMatrix();
    view.eye = viewEye();
    view.eyeNearReach = cameraNearReach();
    view.lightNearReach = lightNearReach();
    view.lightViewProjection = lightProjection() * lightView();
    // At the full share the matrix is the bias matrix untouched, so the lookups are the same
    // to the last bit as without a share.
    view.shadowBias =
        shadowShare == 1.0f
            ? biasMatrix
            : glm::scale(glm::mat4(1.0f), glm::vec3(shadowShare, shadowShare, 1.0f)) * biasMatrix;
    // Once the game is decided there is nothing to aim at: the reticle would only sit in the
    // middle of the screen under the end banner's text. A zero projector casts it nowhere.
    view.aimProjector = gameState.decided ? glm::mat4(0.0f) : aimProjector();
    view.light = light;
    view.useCelShade = useCelShade;
    return view;
}
