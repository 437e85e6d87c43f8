#pragma once

#include <GL/glew.h>

#include "assets/Program.h"

// One builder per kind of program. Each compiles its two shader files anew and links them:
// programs are never shared between assets, so no cache by file name exists.
Program buildLitProgram();
Program buildContourProgram();
Program buildInstancingProgram();
Program buildInstancedContourProgram();
Program buildDepthProgram();
Program buildShadowDebugProgram();

// The uniform locations of each kind of program, looked up once, right after the program is
// built, in the order its draw sets them: a name the linked program lacks fails start-up
// with DataError "Program name not found: <name>" instead of a frame.
struct LightUniforms {
    GLint position = -1;
    GLint intensities = -1;
    GLint attenuation = -1;
    GLint ambientCoefficient = -1;
};

struct LitUniforms {
    GLint useCelShade = -1;
    GLint camera = -1;
    GLint cameraPosition = -1;
    GLint model = -1;
    GLint depthBias = -1;
    GLint texGenMatrix = -1;
    LightUniforms light;
    GLint lightDirection = -1;
    GLint lightRange = -1;
    GLint materialColor = -1;
    GLint materialSpecularColor = -1;
    GLint materialShininess = -1;
    GLint materialGlow = -1;
    GLint tex = -1;
    GLint shadowMap = -1;
    GLint targetTex = -1;
};

struct ContourUniforms {
    GLint camera = -1;
    GLint model = -1;
};

struct DepthUniforms {
    GLint depthMvp = -1;
};

struct InstancingUniforms {
    GLint useCelShade = -1;
    GLint camera = -1;
    LightUniforms light;
};

struct InstancedContourUniforms {
    GLint camera = -1;
};

struct ShadowDebugUniforms {
    GLint texture = -1;
};

LitUniforms litUniformsOf(const Program& program);
ContourUniforms contourUniformsOf(const Program& program);
DepthUniforms depthUniformsOf(const Program& program);
InstancingUniforms instancingUniformsOf(const Program& program);
InstancedContourUniforms instancedContourUniformsOf(const Program& program);
ShadowDebugUniforms shadowDebugUniformsOf(const Program& program);
