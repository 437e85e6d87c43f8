// Generates the game's models, textures and sounds into an assets folder (normally Assets/), and
// the application icon when a second path is given (normally packaging/marble-meadow.png). Every
// run writes the same bytes: no clock, no unseeded randomness, fixed noise layers. The shader
// files beside them are written by hand and left alone.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "ArenaMusic.h"
#include "Arenas.h"
#include "Icon.h"
#include "Jobs.h"
#include "Models.h"
#include "ObjWriter.h"
#include "Sounds.h"
#include "Textures.h"

namespace {

constexpr int kJpegQuality = 92;
// The size desktops ask of an application icon in hicolor/256x256/apps.
constexpr int kIconSize = 256;
// Vorbis quality for the effects (short, so any size is small) and for the long music loop,
// whose soft pad needs few bits.
constexpr float kEffectQuality = 0.4f;
constexpr float kMusicQuality = 0.1f;

// Writes the sound as Ogg Vorbis and returns the line that describes it.
std::string writeSound(const std::filesystem::path& path, const Sound& made) {
    made.writeOgg(path.string(), made.channels() == 1 ? kEffectQuality : kMusicQuality);
    char line[256];
    std::snprintf(line, sizeof line, "%s: %.2f s, %d channel(s), peak %.2f\n",
                  path.filename().string().c_str(),
                  static_cast<double>(made.frames()) / made.rate(), made.channels(),
                  static_cast<double>(made.peak()));
    return line;
}

void generate(const std::filesystem::path& root) {
    const std::filesystem::path models = root / "Models";
    const std::filesystem::path textures = root / "Texture";
    std::filesystem::create_directories(models);
    std::filesystem::create_directories(textures);

    const auto model = [](const std::filesystem::path& folder, const char* name, const Mesh& mesh) {
        writeTextFile((folder / name).string(), objText(mesh));
        std::printf("%s: %zu triangles\n", name, mesh.triangleVertices().size() / 3);
    };
    // The cube's file name names no format on purpose: the importer recognises OBJ text.
    model(models, "cube.model", buildCubeModel());
    model(models, "world2.obj", buildLevelModel());
    model(models, "cow.obj", buildCowModel());
    model(models, "heavy.obj", buildHeavyModel());
    model(models, "runner.obj", buildRunnerModel());

    // The arena files; the other arenas' levels live beside them.
    const std::filesystem::path arenas = root / "Arenas";
    std::filesystem::create_directories(arenas);
    const auto arena = [&](const char* name, const std::string& text) {
        writeTextFile((arenas / name).string(), text);
        std::printf("%s\n", name);
    };
    arena("meadow.arena", meadowArenaText());
    model(arenas, "terraces.obj", buildTerracesModel());
    arena("terraces.arena", terracesArenaText());
    model(arenas, "hedge-maze.obj", buildHedgeMazeModel());
    arena("hedge-maze.arena", hedgeMazeArenaText());
    model(arenas, "causeways.obj", buildCausewaysModel());
    arena("causeways.arena", causewaysArenaText());
    model(arenas, "night-court.obj", buildNightCourtModel());
    arena("night-court.arena", nightCourtArenaText());

    const auto texture = [&](const char* name, const Image& image) {
        const std::string path = (textures / name).string();
        if (path.ends_with(".png")) {
            image.writePng(path);
        } else {
            image.writeJpg(path, kJpegQuality);
        }
        std::printf("%s: %d x %d, %d channels\n", name, image.width(), image.height(),
                    image.channels());
    };
    texture("noise.png", paintNoiseTexture());
    texture("wooden-crate.jpg", paintCrateTexture());
    texture("cow.jpg", paintCowTexture());
    texture("target.png", paintTargetTexture());

    // The sounds take most of a run (music is synthesised sample by sample, then encoded), and
    // each is made alone, so they are made side by side.
    const std::filesystem::path sounds = root / "Sound";
    std::filesystem::create_directories(sounds);
    std::vector<Job> soundJobs;
    const auto sound = [&](std::string name, Sound (*make)()) {
        soundJobs.push_back([=] { return writeSound(sounds / name, make()); });
    };
    sound("player-shot.ogg", makePlayerShot);
    sound("enemy-shot.ogg", makeEnemyShot);
    sound("bullet-burst.ogg", makeBulletBurst);
    sound("enemy-burst.ogg", makeEnemyBurst);
    sound("jump.ogg", makeJump);
    sound("landing.ogg", makeLanding);
    sound("win.ogg", makeWin);
    sound("game-over.ogg", makeGameOver);
    sound("menu-click.ogg", makeMenuClick);
    sound("kill.ogg", makeKill);
    sound("life-lost.ogg", makeLifeLost);
    sound("near-miss.ogg", makeNearMiss);
    sound("music.ogg", makeMusicLoop);
    sound("percussion.ogg", makePercussionLoop);
    // Each other arena's own music and percussion, named after it.
    for (const ArenaMusicStyle& style : arenaMusicStyles()) {
        const std::string name(style.arena);
        soundJobs.push_back([&sounds, &style, name] {
            return writeSound(sounds / ("music-" + name + ".ogg"), makeArenaMusic(style));
        });
        soundJobs.push_back([&sounds, &style, name] {
            return writeSound(sounds / ("percussion-" + name + ".ogg"), makeArenaPercussion(style));
        });
    }
    sound("wave-sting.ogg", makeWaveSting);
    for (const std::string& line : runJobs(soundJobs)) {
        std::fputs(line.c_str(), stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <assets folder> [<icon file>]\n", argv[0]);
        return 2;
    }
    try {
        generate(argv[1]);
        if (argc == 3) {
            const Image icon = paintIcon(kIconSize);
            icon.writePng(argv[2]);
            std::printf("%s: %d x %d, %d channels\n", argv[2], icon.width(), icon.height(),
                        icon.channels());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "asset-generator: %s\n", error.what());
        return 1;
    }
    return 0;
}
