#pragma once

#include "assets/Program.h"

// One builder per kind of program. Each compiles its two shader files anew and links them:
// programs are never shared between assets, so no cache by file name exists.
Program buildLitProgram();
Program buildContourProgram();
Program buildInstancingProgram();
Program buildInstancedContourProgram();
Program buildDepthProgram();
Program buildShadowDebugProgram();
