#include "assets/ModelGpuData.h"

ModelGpuData cubeAsset;
ModelGpuData worldAsset;
ModelGpuData cowAsset;
