/*
 * Looks up the arena for a replay by name and compares its present hash with the one in the demo's
 * header. Either refusal is a DemoError that starts with the demo's path and the header line
 * concerned.
 */
#include "demo/DemoArena.h"

#include "game/ArenaHash.h"

namespace {

// The demo's line for `key`, or its first line for a key its header lacks.
std::string at(const Demo& demo, const std::string& path, std::string_view key) {
    const auto found = demo.header.lines.find(key);
    return path + ":" + std::to_string(found == demo.header.lines.end() ? 1 : found->second) + ": ";
}

}  // namespace

const Arena& demoArena(const Demo& demo, const std::string& path, const ArenaCatalogue& catalogue,
                       std::string_view name) {
    const Arena* const found = catalogue.named(name);
    if (found == nullptr) {
        throw DemoError(at(demo, path, "arena") + "arena: No arena named " + std::string(name) +
                        " is installed (there are: " + catalogue.namesText() + ")");
    }
    // A demo without a hash is accepted on the arena's name alone.
    if (demo.header.arenaHash) {
        const std::string now = arenaHash(*found);
        if (now != *demo.header.arenaHash) {
            throw DemoError(at(demo, path, "arenaHash") + "arenaHash: the arena " + found->name +
                            " (" + found->source.file +
                            ") has changed since this demo was "
                            "recorded (" +
                            *demo.header.arenaHash + ", now " + now +
                            "); its replay would be another game");
        }
    }
    // The caller gets a reference to the arena the catalogue found, not a copy, so it must not
    // outlive that arena.
    return *found;
}
