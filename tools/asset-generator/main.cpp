// Generates the game's models and textures into an assets folder (normally Assets/), and the
// application icon when a second path is given (normally packaging/marble-meadow.png). Every
// run writes the same bytes: no clock, no unseeded randomness, fixed noise layers. The shader
// files beside them are written by hand and left alone.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "Icon.h"
#include "Models.h"
#include "ObjWriter.h"
#include "Textures.h"

namespace {

constexpr int kJpegQuality = 92;
// The size desktops ask of an application icon in hicolor/256x256/apps.
constexpr int kIconSize = 256;

void generate(const std::filesystem::path& root) {
    const std::filesystem::path models = root / "Models";
    const std::filesystem::path textures = root / "Texture";
    std::filesystem::create_directories(models);
    std::filesystem::create_directories(textures);

    const auto model = [&](const char* name, const Mesh& mesh) {
        writeTextFile((models / name).string(), objText(mesh));
        std::printf("%s: %zu triangles\n", name, mesh.triangleVertices().size() / 3);
    };
    // The cube's file name names no format on purpose: the importer recognises OBJ text.
    model("cube.model", buildCubeModel());
    model("world2.obj", buildLevelModel());
    model("cow.obj", buildCowModel());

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
