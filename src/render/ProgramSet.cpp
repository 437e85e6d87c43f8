#include "render/ProgramSet.h"

#include <GL/glew.h>

#include "assets/AssetPath.h"
#include "assets/Program.h"
#include "assets/Shader.h"

namespace {

// Both stages are read and compiled before the link, the vertex stage first. A linked
// program no longer needs its stages, so they are deleted (flagged, while attached) on
// the way out.
Program buildProgram(const char* vertexFile, const char* fragmentFile) {
    const Shader vertex(assetPath(vertexFile).c_str(), GL_VERTEX_SHADER);
    const Shader fragment(assetPath(fragmentFile).c_str(), GL_FRAGMENT_SHADER);
    return Program(vertex, fragment);
}

}  // namespace

Program buildLitProgram() {
    return buildProgram("Shader/shadowVertexShader.vert", "Shader/shadowCelShader.frag");
}

Program buildContourProgram() {
    return buildProgram("Shader/vertexShaderContour.vert", "Shader/blackShader.frag");
}

Program buildInstancingProgram() {
    return buildProgram("Shader/instancingShader.vert", "Shader/instancingCelShader.frag");
}

Program buildInstancedContourProgram() {
    return buildProgram("Shader/instancingShaderContour.vert", "Shader/blackShader.frag");
}

Program buildDepthProgram() {
    return buildProgram("Shader/depthShader.vert", "Shader/depthShader.frag");
}

Program buildShadowDebugProgram() {
    return buildProgram("Shader/debugShadow.vert", "Shader/debugShadow.frag");
}
