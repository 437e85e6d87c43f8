#pragma once

#include <vector>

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

// Every object of dynamic type T in the scene, in list order.
template <typename T>
std::vector<T*> allOf() {
    std::vector<T*> found;
    for (ModelInstance* object : instanceList) {
        if (auto* typed = dynamic_cast<T*>(object)) {
            found.push_back(typed);
        }
    }
    return found;
}
