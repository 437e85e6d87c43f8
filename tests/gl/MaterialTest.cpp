/*
 * Checks how image files become materials and textures, by loading them through makeMaterial and
 * loadTargetTexture and asking OpenGL what resulted. The MaterialTest cases work on tiny striped
 * images written to a scratch folder, so exact pixels, object lifetimes and error texts can be
 * compared. The last test leaves the working directory alone and loads the shipped images instead.
 * Expected failures arrive as exceptions, which a helper turns into a path and a reason that can
 * be compared.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "assets/ImageFileError.h"
#include "assets/Material.h"
#include "assets/TargetTexture.h"
#include "assets/Texture2.h"
#include "gl/support/GlContext.h"
#include "support/DataErrorText.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;

// An RGB image one pixel wide: the top row red, the middle green, the bottom blue.
const Bytes kTopToBottom = {255, 0, 0, 0, 255, 0, 0, 0, 255};
// The same three rows in reverse order, blue first; each row stays red, green, blue within its
// pixel.
const Bytes kBottomToTop = {0, 0, 255, 0, 255, 0, 255, 0, 0};

// Reads level 0 back in its stored row order, three bytes per pixel: the 1 by 3 stripes give 9
// bytes. The texture binding is left at 0 afterwards.
Bytes readRgb(const Texture2& texture) {
    Bytes read(static_cast<std::size_t>(texture.sourceWidth * texture.sourceHeight) * 3, 0);
    glBindTexture(GL_TEXTURE_2D, texture.handle());
    // With the default alignment of 4, rows of 3 bytes would start at 0, 4 and 8, and the last
    // would end at byte 11, past the 9-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, read.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return read;
}

// Runs the test inside a scratch folder of its own with an "Assets/Texture" folder, since
// every image is found relative to the working directory.
class MaterialTest : public GlTest {
protected:
    // The old directory is saved in the initialiser, before the body changes it. The folders must
    // exist before the images are written, and the relative paths below need the new working
    // directory.
    MaterialTest() : savedDirectory(std::filesystem::current_path()) {
        std::filesystem::create_directories(files.path() / "Assets" / "Texture");
        std::filesystem::current_path(files.path());
        // The final 3 is the row stride in bytes: one pixel of three channels.
        stbi_write_png("Assets/Texture/stripes.png", 1, 3, 3, kTopToBottom.data(), 3);
        stbi_write_png("Assets/Texture/target.png", 1, 3, 3, kTopToBottom.data(), 3);
        files.write("Assets/Texture/notes.png", "not an image\n");
    }
    // Runs before the members are destroyed, so the scratch folder is no longer the working
    // directory when its TempDir goes.
    ~MaterialTest() override { std::filesystem::current_path(savedDirectory); }

    TempDir files;
    std::filesystem::path savedDirectory;
};

// The path and the reason of the ImageFileError that the action throws.
std::pair<std::string, std::string> imageFileErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ImageFileError& error) {
        return {error.path(), error.reason()};
    }
    // Reached only if the action returns normally; the placeholder then fails the comparison with
    // a readable message. An exception of another type passes through to the test.
    return {"(nothing thrown)", ""};
}

TEST_F(MaterialTest, StoresItsColourUnscaledWithFixedSpecularAndShininess) {
    const LoadedMaterial material = makeMaterial(255.0f, 153.0f, 153.0f, "Texture/stripes.png");
    ASSERT_NE(material.get(), nullptr);
    EXPECT_EQ(material->color, glm::vec3(255.0f, 153.0f, 153.0f));
    EXPECT_EQ(material->specularColor, glm::vec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(material->shininess, 80.0f);
    ASSERT_NE(material->texture, nullptr);
    EXPECT_EQ(material->texture->sourceWidth, 1.0f);
    EXPECT_EQ(material->texture->sourceHeight, 3.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MaterialTest, MaterialTexturesStartAtTheBottomRowAndTheReticleAtTheTop) {
    const LoadedMaterial material = makeMaterial(1.0f, 2.0f, 3.0f, "Texture/stripes.png");
    EXPECT_EQ(readRgb(*material->texture), kBottomToTop);

    // Loaded after a material on purpose of order: the material's bottom-first rows must not carry
    // over to this image.
    const std::unique_ptr<Texture2> reticle = loadTargetTexture();
    ASSERT_NE(reticle, nullptr);
    EXPECT_EQ(readRgb(*reticle), kTopToBottom);
}

// Both owners stay alive to the end, so the second texture cannot merely reuse a name freed by the
// first.
TEST_F(MaterialTest, EveryCallMakesItsOwnMaterialAndTexture) {
    const LoadedMaterial first = makeMaterial(132.0f, 213.0f, 219.0f, "Texture/stripes.png");
    const LoadedMaterial second = makeMaterial(132.0f, 213.0f, 219.0f, "Texture/stripes.png");
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first->texture, second->texture);
    EXPECT_NE(first->texture->handle(), second->texture->handle());
    EXPECT_EQ(glIsTexture(first->texture->handle()), GL_TRUE);
    EXPECT_EQ(glIsTexture(second->texture->handle()), GL_TRUE);
}

// Scene objects point at the material, so a move of its owner must leave it in place; the
// texture goes with the last owner.
TEST_F(MaterialTest, OwnerMovesWithoutMovingTheMaterialAndFreesTheTextureWhenItGoes) {
    LoadedMaterial first = makeMaterial(1.0f, 2.0f, 3.0f, "Texture/stripes.png");
    const Material* const material = first.get();
    // Kept as a plain number, because the material it is read from is gone by the last check.
    const GLuint texture = first->texture->handle();
    LoadedMaterial kept = std::move(first);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(kept.get(), material);
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);
    // Assigning an empty owner destroys the material held until now; the earlier move already left
    // the first owner empty.
    kept = LoadedMaterial();
    EXPECT_EQ(glIsTexture(texture), GL_FALSE);
}

TEST_F(MaterialTest, UnreadableImagesThrowWithTheirFullPath) {
    using Error = std::pair<std::string, std::string>;
    EXPECT_EQ(imageFileErrorOf([] { makeMaterial(1.0f, 1.0f, 1.0f, "Texture/missing.png"); }),
              Error("Assets/Texture/missing.png", "Unable to open file"));
    // This file exists but holds text, so opening succeeds and decoding fails, giving a different
    // reason from the missing file.
    EXPECT_EQ(imageFileErrorOf([] { makeMaterial(1.0f, 1.0f, 1.0f, "Texture/notes.png"); }),
              Error("Assets/Texture/notes.png", "Image not of any known type, or corrupt"));

    std::filesystem::remove("Assets/Texture/target.png");
    EXPECT_EQ(imageFileErrorOf([] { loadTargetTexture(); }),
              Error("Assets/Texture/target.png", "Unable to open file"));

    // Reported like every other data error, in one line that names the file.
    EXPECT_EQ(dataErrorText([] { loadTargetTexture(); }),
              "Unable to load image Assets/Texture/target.png: Unable to open file\n");
}

// The images that ship in Assets/ all decode and upload; run from the repository root.
using ShippedTextureTest = GlTest;

TEST_F(ShippedTextureTest, EveryShippedImageLoads) {
    // Stops the test here, since with the wrong working directory the first load below would throw
    // instead of explaining itself.
    ASSERT_TRUE(std::filesystem::exists("Assets/Texture"))
        << "run from the repository root, in " << std::filesystem::current_path();
    for (const char* path : {"Texture/noise.png", "Texture/wooden-crate.jpg", "Texture/cow.jpg"}) {
        const LoadedMaterial material = makeMaterial(255.0f, 255.0f, 255.0f, path);
        EXPECT_GT(material->texture->sourceWidth, 0.0f) << path;
        EXPECT_GT(material->texture->sourceHeight, 0.0f) << path;
    }
    const std::unique_ptr<Texture2> reticle = loadTargetTexture();
    EXPECT_GT(reticle->sourceWidth, 0.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
