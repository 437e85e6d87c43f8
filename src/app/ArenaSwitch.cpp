/*
 * Switches arenas as a trial: the global arena changes first, and the settings, the options and
 * the scene in use follow only once the level has loaded.
 */
#include "app/ArenaSwitch.h"

#include <iostream>

#include "config/Options.h"
#include "config/SettingLimits.h"
#include "config/Settings.h"
#include "errors/DataError.h"
#include "game/Arena.h"
#include "game/SceneAssets.h"
#include "play/Game.h"
#include "render/GpuAssets.h"

std::optional<std::string> switchArena(const Arena& chosen, GpuAssets& gpu, OptionValues& options) {
    if (chosen.name == arena.name) {
        return std::nullopt;
    }
    const Arena previous = arena;
    SceneAssets scene = startedAssets();
    try {
        arena = chosen;
        loadArenaLevel(gpu, settings.surfaceTexturePath, scene);
    } catch (const DataError& error) {
        // The old arena goes back before its level is loaded again; a DataError from this second
        // load reaches the caller.
        arena = previous;
        loadArenaLevel(gpu, settings.surfaceTexturePath, scene);
        return error.what();
    }
    settings.arena = arena.name;
    options.arena = arena.name;
    limitToArena(settings, std::cerr);
    limitOptions(options);
    useSceneAssets(scene);
    return std::nullopt;
}
