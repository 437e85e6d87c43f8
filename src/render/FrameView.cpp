#include "render/FrameView.h"

#include "render/Camera.h"
#include "render/CameraMatrix.h"

FrameView frameView(int useCelShade) {
    FrameView view;
    view.camera = cameraMatrix();
    view.eye = viewEye();
    view.lightViewProjection = lightProjection() * lightView();
    view.aimProjector = aimProjector();
    view.light = light;
    view.useCelShade = useCelShade;
    return view;
}
