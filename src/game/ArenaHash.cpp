#include "game/ArenaHash.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>

#include "assets/ModelImport.h"
#include "files/WholeFile.h"

namespace {

// FNV-1a, 64 bits: no protection against a forger, only against an arena edited since.
constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kPrime = 0x100000001b3ULL;
// The arena reader's own limit.
constexpr std::size_t kLargestArenaFile = 1 << 20;

std::uint64_t mixed(std::uint64_t hash, std::string_view bytes) {
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;
    }
    return hash;
}

std::uint64_t mixedLength(std::uint64_t hash, std::size_t length) {
    for (int shift = 0; shift < 64; shift += 8) {
        hash = (hash ^ ((length >> shift) & 0xff)) * kPrime;
    }
    return hash;
}

}  // namespace

std::string arenaHash(const Arena& arena) {
    std::uint64_t hash = kOffsetBasis;
    // Each part's length first, so bytes moved from the file to the model change the hash.
    for (const auto& [path, largest] : {std::pair{arena.source.file, kLargestArenaFile},
                                        std::pair{arena.modelFile, kLargestModelFile}}) {
        const WholeFile file = path.empty() ? WholeFile{} : readWholeFile(path, largest);
        const std::string_view bytes = file.problem.empty() ? file.bytes : std::string_view{};
        hash = mixed(mixedLength(hash, bytes.size()), bytes);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
