/*
 * Turns an arena's level model into a square picture: import, probe, map, then texture, with the
 * model and probe gone on return.
 */
#include "render/ArenaThumbnail.h"

#include "assets/Bitmap.h"
#include "assets/ModelImport.h"
#include "assets/Texture2.h"
#include "errors/DataError.h"
#include "game/ArenaMap.h"
#include "game/LevelProbe.h"

std::unique_ptr<Texture2> makeArenaThumbnail(const Arena& arena, int side) {
    try {
        const ModelFile model(arena.modelFile);
        const LevelProbe level(model.mesh(), arena.modelPlace);
        const ArenaMap map = drawArenaMap(arena, level, side);
        // The map's own side, not the one asked for, goes with its pixel buffer.
        const auto pixels = static_cast<unsigned>(map.side);
        return std::make_unique<Texture2>(Bitmap(pixels, pixels, Bitmap::Rgb, map.rgb.data()),
                                          GL_LINEAR, GL_CLAMP_TO_EDGE);
    } catch (const DataError&) {
        // Only a DataError becomes null; other exceptions reach the caller.
        return nullptr;
    }
}
