/*
 * Builds the renderer's shader programs and looks up where their uniforms sit. The builders differ
 * only in the pair of shader files they hand to one shared helper, which compiles and links them.
 * The lookup functions take a program that is already linked and return a plain struct of
 * locations, so a struct holds good only for the program it was read from: building the same kind
 * again calls for a new lookup.
 */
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

// Shares its fragment stage with the instanced contours, so a change to that file, or to what it
// takes from the vertex stage, touches both programs.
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

namespace {

// Asks only for the light members that the lit and the instancing program both have to offer. A
// name added here must be in use in both, since the linker may drop an unused uniform and the
// lookup then finds nothing.
LightUniforms lightUniformsOf(const Program& program) {
    LightUniforms light;
    light.position = program.uniformLocation("light.position");
    light.intensities = program.uniformLocation("light.intensities");
    light.attenuation = program.uniformLocation("light.attenuation");
    light.ambientCoefficient = program.uniformLocation("light.ambientCoefficient");
    return light;
}

}  // namespace

LitUniforms litUniformsOf(const Program& program) {
    LitUniforms u;
    u.useCelShade = program.uniformLocation("UseCelShade");
    u.camera = program.uniformLocation("camera");
    u.cameraPosition = program.uniformLocation("cameraPosition");
    u.model = program.uniformLocation("model");
    u.depthBias = program.uniformLocation("depthBias");
    u.texGenMatrix = program.uniformLocation("texGenMatrix");
    u.light = lightUniformsOf(program);
    // Kept out of lightUniformsOf because the instancing program is not asked for these two.
    u.lightDirection = program.uniformLocation("light.direction");
    u.lightRange = program.uniformLocation("light.range");
    u.materialColor = program.uniformLocation("material.color");
    u.materialSpecularColor = program.uniformLocation("material.specularColor");
    u.materialShininess = program.uniformLocation("material.shininess");
    u.materialGlow = program.uniformLocation("material.glow");
    u.tex = program.uniformLocation("tex");
    u.shadowMap = program.uniformLocation("shadowMap");
    u.targetTex = program.uniformLocation("targetTex");
    return u;
}

ContourUniforms contourUniformsOf(const Program& program) {
    ContourUniforms u;
    u.camera = program.uniformLocation("camera");
    u.model = program.uniformLocation("model");
    return u;
}

// The braces fill the fields in declaration order; a field added without a value here would stay
// -1, which glUniform calls silently ignore.
DepthUniforms depthUniformsOf(const Program& program) {
    return {program.uniformLocation("depthMVP")};
}

// Looks up no model matrix or material colour, as those are uploaded per particle.
InstancingUniforms instancingUniformsOf(const Program& program) {
    InstancingUniforms u;
    u.useCelShade = program.uniformLocation("UseCelShade");
    u.camera = program.uniformLocation("camera");
    u.light = lightUniformsOf(program);
    return u;
}

InstancedContourUniforms instancedContourUniformsOf(const Program& program) {
    return {program.uniformLocation("camera")};
}

ShadowDebugUniforms shadowDebugUniformsOf(const Program& program) {
    return {program.uniformLocation("texture")};
}
