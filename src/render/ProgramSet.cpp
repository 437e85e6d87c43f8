#include "render/ProgramSet.h"

#include <GL/glew.h>

#include "app/Settings.h"
#include "assets/Program.h"
#include "assets/Shader.h"

Program* instancingProgram = nullptr;
Program* instancedContourProgram = nullptr;
Program* shadowDebugProgram = nullptr;

namespace {

// The shaders are never deleted: a program does not own the stages it was linked from, and
// every program lives until the process ends, so its stages do too.
Program* buildProgram(const char* vertexFile, const char* fragmentFile) {
    const Shader* vertex = new Shader(assetPath(vertexFile).c_str(), GL_VERTEX_SHADER);
    const Shader* fragment = new Shader(assetPath(fragmentFile).c_str(), GL_FRAGMENT_SHADER);
    return new Program(*vertex, *fragment);
}

}  // namespace

Program* buildLitProgram() {
    return buildProgram("Shader/shadowVertexShader.vert", "Shader/shadowCelShader.frag");
}

Program* buildContourProgram() {
    return buildProgram("Shader/vertexShaderContour.vert", "Shader/blackShader.frag");
}

Program* buildInstancingProgram() {
    return buildProgram("Shader/instancingShader.vert", "Shader/instancingCelShader.frag");
}

Program* buildInstancedContourProgram() {
    return buildProgram("Shader/instancingShaderContour.vert", "Shader/blackShader.frag");
}

Program* buildDepthProgram() {
    return buildProgram("Shader/depthShader.vert", "Shader/depthShader.frag");
}

Program* buildShadowDebugProgram() {
    return buildProgram("Shader/debugShadow.vert", "Shader/debugShadow.frag");
}
