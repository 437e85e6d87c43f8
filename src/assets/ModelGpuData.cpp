#include "assets/ModelGpuData.h"

ModelGpuData cubeAsset{ModelGpuData::Cube};
ModelGpuData worldAsset{ModelGpuData::Level};
ModelGpuData cowAsset{ModelGpuData::Cow};
ModelGpuData heavyAsset{ModelGpuData::Heavy};
ModelGpuData runnerAsset{ModelGpuData::Runner};
