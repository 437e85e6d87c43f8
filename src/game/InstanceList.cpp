/*
 * Unlinks scene objects from their owning list, then destroys them or hands them to the caller.
 */
#include "game/InstanceList.h"

#include <algorithm>
#include <utility>

#include "game/ModelInstance.h"

InstanceList instanceList;

InstanceList::Nodes::iterator InstanceList::find(const ModelInstance* object) {
    return std::find_if(nodes.begin(), nodes.end(),
                        [object](const auto& owner) { return owner.get() == object; });
}

InstanceList::iterator InstanceList::erase(iterator position) {
    // Moving the owner out leaves a null in the node, so erasing the node destroys nothing yet.
    std::unique_ptr<ModelInstance> doomed = std::move(*position.at);
    const auto next = nodes.erase(position.at);
    doomed.reset();
    return iterator(next);
}

void InstanceList::remove(const ModelInstance* object) {
    const auto found = find(object);
    if (found != nodes.end()) {
        erase(iterator(found));
    }
}

std::unique_ptr<ModelInstance> InstanceList::release(const ModelInstance* object) {
    const auto found = find(object);
    if (found == nodes.end()) {
        // Null tells the caller that the object was not listed.
        return nullptr;
    }
    auto owner = std::move(*found);
    nodes.erase(found);
    return owner;
}

void InstanceList::clear() {
    // Takes begin() afresh each time, so no iterator is held while a destructor runs.
    while (!nodes.empty()) {
        erase(begin());
    }
}
