#pragma once

class Program;

// One builder per kind of program. Each compiles its two shader files anew and links them:
// programs are never shared between assets, so no cache by file name exists.
Program* buildLitProgram();
Program* buildContourProgram();
Program* buildInstancingProgram();
Program* buildInstancedContourProgram();
Program* buildDepthProgram();
Program* buildShadowDebugProgram();

// Made by the cube asset's setup; every particle is drawn with them.
extern Program* instancingProgram;
extern Program* instancedContourProgram;
// Exists only when the setting showShadowMap is on.
extern Program* shadowDebugProgram;
