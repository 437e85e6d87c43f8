/*
 * Starts the game with its data files whole, missing, damaged or swapped for something that is not
 * a regular file, and checks its exit status and what it prints. Damage is done after a GameRun is
 * made, which gives the test its own copy of the assets, and before start(), which lets the game
 * read them. Runs that should survive are played and told to quit; runs that should fail are left
 * to end by themselves within a time limit, so a hang shows as a failure.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "e2e/support/GameRun.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The order in which start-up reads the shaders: the cube's lit, contour, instancing,
// instanced contour and depth programs, then lit, contour and depth of the level and the cow.
std::vector<std::string> expectedShaderOrder(bool showShadowMap) {
    const std::vector<std::string> lit{"shadowVertexShader.vert", "shadowCelShader.frag"};
    const std::vector<std::string> contour{"vertexShaderContour.vert", "blackShader.frag"};
    const std::vector<std::string> depth{"depthShader.vert", "depthShader.frag"};
    std::vector<std::string> order;
    // Each call adds one program, vertex shader first. Files shared by several programs are listed
    // again for each: blackShader.frag comes four times, and the whole list has 22 names, or 24
    // with the debug view.
    const auto add = [&order](const std::vector<std::string>& files) {
        order.insert(order.end(), files.begin(), files.end());
    };
    add(lit);
    add(contour);
    add({"instancingShader.vert", "instancingCelShader.frag"});
    add({"instancingShaderContour.vert", "blackShader.frag"});
    add(depth);
    // The level and the cow are not drawn instanced, so they have three programs each where the
    // cube has five.
    for (int asset = 0; asset < 2; ++asset) {
        add(lit);
        add(contour);
        add(depth);
    }
    if (showShadowMap) {
        add({"debugShadow.vert", "debugShadow.frag"});
    }
    return order;
}

std::vector<std::string> shadersRead(const std::string& out) {
    const std::string prefix = "Reading shader : Assets/Shader/";
    std::vector<std::string> files;
    std::size_t at = 0;
    while ((at = out.find(prefix, at)) != std::string::npos) {
        // Stepping past the prefix puts the position at the file name and also keeps the next
        // search from finding the same line again. The name runs to the end of its line; if the
        // output stops without a newline, substr takes what is left.
        at += prefix.size();
        files.push_back(out.substr(at, out.find('\n', at) - at));
    }
    return files;
}

// For runs expected to get as far as playing. A game that does not is reported with its errors so
// far, and the test goes on to look at its result.
GameResult runUntilEscape(GameRun& game) {
    game.start();
    EXPECT_TRUE(game.waitUntilPlaying()) << game.currentErrors();
    return game.quit();
}

}  // namespace

TEST(DataFiles, StartUpReadsEveryShaderInItsOrder) {
    for (const bool debugView : {false, true}) {
        SCOPED_TRACE(debugView ? "showShadowMap=1" : "showShadowMap=0");
        // Both values are written out, so the test does not depend on the default.
        GameRun game({.config = debugView ? "showShadowMap=1\n" : "showShadowMap=0\n"});
        const GameResult result = runUntilEscape(game);

        EXPECT_EQ(result.exitStatus, 0) << result.err;
        // Comparing whole lists catches a shader read twice or left out as well as one out of
        // order.
        EXPECT_EQ(shadersRead(result.out), expectedShaderOrder(debugView));
        EXPECT_EQ(result.err.find("OpenGL Error"), std::string::npos) << result.err;
    }
}

TEST(DataFiles, MissingShaderEndsStartUpWithTheFileNamed) {
    GameRun game({.copyAssets = true});
    fs::remove(game.directory() / "Assets/Shader/depthShader.frag");
    game.start();
    const GameResult result = game.finish(60s);

    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.crashed);
    EXPECT_EQ(result.exitStatus, 255);
    // The missing file must be the last one announced, which shows that start-up stopped there
    // instead of reading on. The size is asserted first because the subtraction below would wrap
    // around on shorter output and make substr throw.
    const std::string reading = "Reading shader : Assets/Shader/depthShader.frag\n";
    ASSERT_GE(result.out.size(), reading.size());
    EXPECT_EQ(result.out.substr(result.out.size() - reading.size()), reading);
    EXPECT_EQ(result.err,
              "Impossible to open Assets/Shader/depthShader.frag. Are you in the right directory "
              "? Don't forget to read the FAQ !\n");
}

// A null content and an empty one are different cases: the first leaves no file, the second a file
// of zero bytes that opens but holds nothing.
struct BrokenFile {
    const char* file;        // under Assets/
    const char* content;     // nullptr removes the file
    const char* errorStart;  // what standard error must begin with
};

// Of the two vertex cases, one writes nan outright and the other 1e39, which is a valid number in
// the text but beyond the largest float, about 3.4e38. Both must be refused with the same message.
TEST(DataFiles, MissingOrCorruptDataEndsStartUpCleanly) {
    const BrokenFile cases[] = {
        {"Texture/target.png", nullptr,
         "Unable to load image Assets/Texture/target.png: Unable to open file"},
        {"Texture/noise.png", "not a picture at all",
         "Unable to load image Assets/Texture/noise.png: Image not of any known type, or corrupt"},
        {"Texture/cow.jpg", nullptr,
         "Unable to load image Assets/Texture/cow.jpg: Unable to open file"},
        {"Models/world2.obj", nullptr, "Unable to import model Assets/Models/world2.obj"},
        {"Models/cube.model", "\x01\x02\x03 garbage",
         "Unable to import model Assets/Models/cube.model"},
        {"Models/cow.obj", "", "Unable to import model Assets/Models/cow.obj"},
        {"Models/heavy.obj", nullptr, "Unable to import model Assets/Models/heavy.obj"},
        {"Models/runner.obj", "", "Unable to import model Assets/Models/runner.obj"},
        {"Models/world2.obj", "v 0 0 0\nv nan 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/1 3/1\n",
         "Unable to import model Assets/Models/world2.obj: a vertex that is not a finite number\n"},
        {"Models/world2.obj", "v -50 0 -50\nv 50 0 -50\nv 1e39 0 50\nvt 0 0\nf 1/1 2/1 3/1\n",
         "Unable to import model Assets/Models/world2.obj: a vertex that is not a finite number\n"},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.file);
        GameRun game({.copyAssets = true});
        const fs::path damaged = game.directory() / "Assets" / c.file;
        if (c.content == nullptr) {
            fs::remove(damaged);
        } else {
            std::ofstream(damaged, std::ios::binary | std::ios::trunc) << c.content;
        }
        game.start();
        const GameResult result = game.finish(60s);

        EXPECT_FALSE(result.timedOut) << "the pause must not wait without a terminal";
        EXPECT_FALSE(result.crashed) << result.err;
        EXPECT_EQ(result.exitStatus, 255) << result.err;
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the errors begin with the expected text. What follows it, such as an importer's
        // own explanation, is left open.
        EXPECT_EQ(result.err.rfind(c.errorStart, 0), 0u) << result.err;
    }
}

namespace {

// Appending keeps the model valid as it was, so the only fault is the additional object.
void appendText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::app) << text;
}

// A valid PNG one pixel wider (or taller) than any texture a driver makes; small on disk.
void writeOverwideImage(const fs::path& file, int width, int height) {
    // The cast comes first so that the whole product is computed as size_t. Three bytes a pixel
    // make a row of width * 3 bytes, the stride given to the writer: 196611 bytes for a width of
    // 65537.
    const std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3, 200);
    ASSERT_NE(stbi_write_png(file.c_str(), width, height, 3, pixels.data(), width * 3), 0);
}

// A second object makes the importer yield a second mesh.
constexpr const char* kExtraObject =
    "\no extra\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/1 3/1\n";

// A path as a regular expression: only its dots need escaping.
std::string literal(std::string path) {
    // After the insertion the dot stands one place further on, so the search resumes two places
    // on; from the old position it would find the same dot for ever. "a.b" becomes "a\.b".
    for (std::size_t at = path.find('.'); at != std::string::npos; at = path.find('.', at + 2)) {
        path.insert(at, "\\");
    }
    return path;
}

// The compile log under the broken file's name, then the link failure naming both files.
std::string linkFailure(const std::string& broken, const std::string& vertex,
                        const std::string& fragment) {
    // The class [\s\S] is used because a dot does not match a newline in these expressions, and
    // the logs may have several lines. The compile log must hold something, while the linker's own
    // may be empty.
    return literal(broken) + ":\n[\\s\\S]+\nProgram linking failure: [\\s\\S]*\nLinked from " +
           literal(vertex) + " and " + literal(fragment) + "\n";
}

// A FIFO in an asset's place hung start-up without a word (or, as the music, the quit);
// /dev/zero as a shader grew to 1.2 GB before a misleading link error.
void makeFifo(const fs::path& file) {
    // mkfifo fails when the name is already taken, so the copied asset has to go first.
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
}

// A link stands in for the device because making a device node needs privileges. The game must
// judge what the link leads to, a character device, and not the link itself.
void linkToZero(const fs::path& file) {
    fs::remove(file);
    fs::create_symlink("/dev/zero", file);
}

struct NamedFault {
    const char* file;  // under the game's working directory
    // A std::function, since some of the damage is done by lambdas that carry their text with
    // them, which a plain function pointer cannot hold.
    std::function<void(const fs::path&)> damage;
    std::string err;  // the whole of standard error, as a regular expression
    // Also decides how the run is ended: 0 means that the game must reach play in spite of the
    // fault and is told to quit, any other value that it must end on its own.
    int status;
};

// Each broken file is named on standard error, and every message ends its line.
TEST(DataFiles, BrokenFilesAreNamedOnLinesOfTheirOwn) {
    // Returns the damage to be done later, once the run's directory exists. Only the pointer is
    // kept, which is enough for string literals, as they last as long as the program.
    const auto overwrite = [](const char* text) {
        return [text](const fs::path& file) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        };
    };
    // The raw strings close on a line of their own so that the expected text includes the final
    // newline. blackShader.frag serves several programs; the cube's contour program is the first
    // to read it, so its vertex shader is the one named in the failure. The largest texture is
    // matched as any number because it depends on the driver.
    const NamedFault cases[] = {
        {"Assets/Shader/blackShader.frag", overwrite("void main() { this is not glsl }\n"),
         linkFailure("Assets/Shader/blackShader.frag", "Assets/Shader/vertexShaderContour.vert",
                     "Assets/Shader/blackShader.frag"),
         255},
        {"Assets/Shader/depthShader.vert", overwrite("#version 330 core\nvoid main() { x; }\n"),
         linkFailure("Assets/Shader/depthShader.vert", "Assets/Shader/depthShader.vert",
                     "Assets/Shader/depthShader.frag"),
         255},
        {"Assets/Texture/target.png", [](const fs::path& f) { writeOverwideImage(f, 65537, 1); },
         R"(Unable to load image Assets/Texture/target\.png: Image of 65537 x 1 pixels is larger than the largest texture, \d+ pixels a side
)",
         255},
        {"Assets/Texture/noise.png", [](const fs::path& f) { writeOverwideImage(f, 2, 65537); },
         R"(Unable to load image Assets/Texture/noise\.png: Image of 2 x 65537 pixels is larger than the largest texture, \d+ pixels a side
)",
         255},
        {"Assets/Models/cube.model", [](const fs::path& f) { appendText(f, kExtraObject); },
         R"(Unable to use model Assets/Models/cube\.model: it holds 2 meshes, the game needs exactly one
)",
         255},
        {"Assets/Models/world2.obj", [](const fs::path& f) { appendText(f, kExtraObject); },
         R"(Unable to use model Assets/Models/world2\.obj: it holds 2 meshes, the game needs exactly one
)",
         255},
        // What blocks or never ends is refused at once; a sound is left silent and the game
        // plays on.
        {"Assets/Shader/depthShader.frag", makeFifo,
         R"(Shader file Assets/Shader/depthShader\.frag not read: not a regular file
)",
         255},
        {"Assets/Shader/blackShader.frag", linkToZero,
         R"(Shader file Assets/Shader/blackShader\.frag not read: not a regular file
)",
         255},
        {"Assets/Texture/target.png", makeFifo,
         R"(Unable to load image Assets/Texture/target\.png: Not read: not a regular file
)",
         255},
        {"Assets/Models/cow.obj", makeFifo,
         R"(Unable to import model Assets/Models/cow\.obj: not a regular file
)",
         255},
        {"Assets/Sound/jump.ogg", makeFifo,
         R"(Sound file Assets/Sound/jump\.ogg is not read: not a regular file; it stays silent
)",
         0},
        {"Assets/Sound/music.ogg", makeFifo,
         R"(Sound file Assets/Sound/music\.ogg is not read: not a regular file; it stays silent
)",
         0},
        {"config.cfg", overwrite("# fine\nscreenWidth 800\n\nnumEnemies=2\n"),
         R"(config\.cfg:2: ignored, no "=": screenWidth 800
)",
         0},
    };
    for (const NamedFault& c : cases) {
        SCOPED_TRACE(c.file);
        GameRun game({.copyAssets = true});
        // The paths here start at the working directory, not at Assets/, so that config.cfg can be
        // damaged in the same way.
        c.damage(game.directory() / c.file);
        GameResult result;
        if (c.status == 0) {
            result = runUntilEscape(game);
        } else {
            game.start();
            result = game.finish(60s);
        }

        EXPECT_FALSE(result.timedOut);
        EXPECT_FALSE(result.crashed) << result.err;
        EXPECT_EQ(result.exitStatus, c.status) << result.err;
        // regex_match must cover the whole text, unlike regex_search, so any additional message
        // fails the case.
        EXPECT_TRUE(std::regex_match(result.err, std::regex(c.err))) << result.err;
        // Emptiness is tested first because back() must not be called on an empty string.
        EXPECT_TRUE(result.out.empty() || result.out.back() == '\n') << result.out;
    }
}

}  // namespace
