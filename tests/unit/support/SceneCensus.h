#pragma once

#include "game/InstanceList.h"
#include "game/ModelInstance.h"

// How many objects of dynamic type T the scene holds now.
template <typename T>
int countOf() {
    int count = 0;
    for (const ModelInstance* object : instanceList) {
        count += dynamic_cast<const T*>(object) != nullptr ? 1 : 0;
    }
    return count;
}
