#include "assets/ModelGpuData.h"

#include <map>
#include <string>

ModelGpuData cubeAsset{kCubeModel};
ModelGpuData worldAsset{kLevelModel};
ModelGpuData cowAsset{kCowModel};

ModelGpuData& modelNamed(std::string_view name) {
    for (ModelGpuData* known : {&cubeAsset, &worldAsset, &cowAsset}) {
        if (known->name == name) {
            return *known;
        }
    }
    // A map's nodes stay where they are: the records, and the names they view, live as long
    // as the process.
    static std::map<std::string, ModelGpuData, std::less<>> others;
    auto found = others.find(name);
    if (found == others.end()) {
        found = others.emplace(std::string(name), ModelGpuData{}).first;
        found->second.name = found->first;
    }
    return found->second;
}
