// The arena reader on any bytes, as the game reads a player's arena: the file is read and
// checked, then checked against its model. The shipped models lie beside the file, each
// imported once, so the run spends its time in the reader and the checks, not the importer.
// An arena is given or refused with faults, never both; every fault names the file and is
// one printable line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include <assimp/Importer.hpp>

#include "assets/AssetPath.h"
#include "assets/ModelImport.h"
#include "files/WholeFile.h"
#include "game/ArenaCheck.h"
#include "game/ArenaFile.h"

namespace fs = std::filesystem;

namespace {

struct ImportedModel {
    Assimp::Importer importer;
    const aiMesh* mesh = nullptr;
};

// The shipped arenas' folder and models copied to a folder of the run's own, the arena file
// to write each input to, and each model imported once by the path an arena names it by.
struct Place {
    fs::path folder;
    std::string arenaFile;
    std::map<std::string, std::unique_ptr<ImportedModel>> models;

    Place() {
        const fs::path assets = fs::path(MM_SOURCE_DIR) / "Assets";
        setAssetRoot(assets.string() + "/");
        folder = fs::temp_directory_path() / ("arena-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(folder / "Arenas");
        fs::create_directories(folder / "Models");
        for (const auto& entry : fs::directory_iterator(assets / "Arenas")) {
            if (entry.path().extension() == ".obj") {
                add(entry.path(), folder / "Arenas" / entry.path().filename());
            }
        }
        add(assets / "Models" / "world2.obj", folder / "Models" / "world2.obj");
        arenaFile = (folder / "Arenas" / "fuzz.arena").string();
    }
    ~Place() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void add(const fs::path& from, const fs::path& to) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        auto model = std::make_unique<ImportedModel>();
        const WholeFile file = readWholeFile(to.string(), kLargestModelFile);
        model->mesh = &importOnlyMesh(model->importer, file.bytes, to.string());
        models[to.string()] = std::move(model);
    }
};

bool printableLine(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Place place;
    std::ofstream(place.arenaFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ArenaReading reading = readArenaFile(place.arenaFile);
    if (reading.arena) {
        const auto model = place.models.find(reading.arena->modelFile);
        if (model != place.models.end()) {
            reading.faults = checkArenaModel(*reading.arena, *model->second->mesh);
        }
    }
    // Refused, then, with a word: never in silence.
    if (!reading.arena && reading.faults.empty()) {
        std::abort();
    }
    for (const std::string& fault : reading.faults) {
        if (!fault.starts_with(place.arenaFile + ":") || !printableLine(fault)) {
            std::abort();
        }
    }
    return 0;
}
