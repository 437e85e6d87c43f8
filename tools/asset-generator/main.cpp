// Generates the game's models and textures into an assets folder (normally Assets/). Every
// run writes the same bytes: no clock, no unseeded randomness, fixed noise layers. The shader
// files beside them are written by hand and left alone.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "Models.h"
#include "ObjWriter.h"
#include "Textures.h"

namespace {

constexpr int kJpegQuality = 92;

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
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
        return 2;
    }
    try {
        generate(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "asset-generator: %s\n", error.what());
        return 1;
    }
    return 0;
}
