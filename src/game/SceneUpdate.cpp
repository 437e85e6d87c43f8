#include "game/SceneUpdate.h"

#include "game/InstanceList.h"
#include "game/ModelInstance.h"
#include "game/Rules.h"

void updateScene(float time, float dt, const GameRules& rules) {
    // The list keeps this position valid while updates append new objects (a bullet fired
    // now is visited later in this same walk).
    for (auto node = instanceList.begin(); node != instanceList.end();) {
        ModelInstance* object = *node;
        object->update(time, dt);
        judgeObject(*object, time, rules);
        if (!object->isMarkedForRemoval()) {
            ++node;
            continue;
        }
        farewell(*object, time, rules);
        // Unlinked first, then destroyed, so nothing else (contact dispatch, other updates)
        // ever sees a dangling pointer.
        node = instanceList.erase(node);
    }
}
