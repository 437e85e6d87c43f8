// The committed texture files, decoded with stb_image as the game decodes them (asking for the
// file's own channel count): the right layout for each, and the properties the shaders and
// models rely on.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <assimp/mesh.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <assimp/Importer.hpp>

namespace {

struct DecodedImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, stbi_image_free};

    int at(int x, int y, int channel) const {
        return pixels.get()[(y * width + x) * channels + channel];
    }

    // The texel that texture coordinates (u, v) fall on once the game has flipped the rows,
    // which puts v = 0 at the bottom of the file's image.
    int atUv(float u, float v, int channel) const {
        const int x = std::clamp(static_cast<int>(u * static_cast<float>(width)), 0, width - 1);
        const int y =
            std::clamp(static_cast<int>((1.0f - v) * static_cast<float>(height)), 0, height - 1);
        return at(x, y, channel);
    }
};

DecodedImage decode(const std::string& file) {
    DecodedImage image;
    image.pixels.reset(stbi_load(("Assets/Texture/" + file).c_str(), &image.width, &image.height,
                                 &image.channels, 0));
    return image;
}

TEST(TextureFilesTest, EachDecodesWithItsChannelCount) {
    struct Case {
        const char* file;
        int channels;
    };
    const Case cases[] = {
        {"noise.png", 1}, {"wooden-crate.jpg", 3}, {"cow.jpg", 3}, {"target.png", 4}};
    for (const Case& c : cases) {
        const DecodedImage image = decode(c.file);
        ASSERT_NE(image.pixels, nullptr) << c.file << ": " << stbi_failure_reason();
        EXPECT_EQ(image.channels, c.channels) << c.file;
        EXPECT_GE(image.width, 64) << c.file;
        EXPECT_GE(image.height, 64) << c.file;
    }
}

// The shaders multiply the surface texture with the material colour, so it must stay light;
// and it repeats every few units on the floor, so its opposite edges must meet without a seam:
// the step across the wrap is no larger than steps inside the image.
TEST(TextureFilesTest, NoiseIsLightAndTilesWithoutSeams) {
    const DecodedImage noise = decode("noise.png");
    ASSERT_NE(noise.pixels, nullptr);
    double insideStep = 0.0;
    double wrapStepX = 0.0;
    double wrapStepY = 0.0;
    const int n = noise.width;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            ASSERT_GE(noise.at(i, j, 0), 160) << i << ", " << j;
        }
        insideStep += std::abs(noise.at(n / 2, i, 0) - noise.at(n / 2 + 1, i, 0));
        wrapStepX += std::abs(noise.at(n - 1, i, 0) - noise.at(0, i, 0));
        wrapStepY += std::abs(noise.at(i, n - 1, 0) - noise.at(i, 0, 0));
    }
    EXPECT_LE(wrapStepX, 2.0 * insideStep + n);
    EXPECT_LE(wrapStepY, 2.0 * insideStep + n);
}

// The reticle texture repeats outside 0..1; its outermost texels must be fully transparent so
// filtering at the edge of the projected square adds nothing.
TEST(TextureFilesTest, TargetIsTransparentAtItsBordersAndOpaqueInside) {
    const DecodedImage target = decode("target.png");
    ASSERT_NE(target.pixels, nullptr);
    ASSERT_EQ(target.channels, 4);
    int opaque = 0;
    for (int y = 0; y < target.height; ++y) {
        for (int x = 0; x < target.width; ++x) {
            const bool border = x < 2 || y < 2 || x >= target.width - 2 || y >= target.height - 2;
            if (border) {
                ASSERT_EQ(target.at(x, y, 3), 0) << x << ", " << y;
            }
            opaque += target.at(x, y, 3) == 255 ? 1 : 0;
        }
    }
    EXPECT_GT(opaque, target.width * target.height / 50);
    // The centre of the reticle is marked.
    EXPECT_EQ(target.at(target.width / 2, target.height / 2, 3), 255);
}

// The cow model and its texture are made together: the front of the muzzle must sample the
// pink area and the soles of the hooves the black one.
TEST(TextureFilesTest, CowModelSamplesPinkMuzzleAndBlackHooves) {
    const DecodedImage cow = decode("cow.jpg");
    ASSERT_NE(cow.pixels, nullptr);
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile("Assets/Models/cow.obj", 0x884A);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->mNumMeshes, 1u);
    const aiMesh& mesh = *scene->mMeshes[0];
    float front = -INFINITY;
    float bottom = INFINITY;
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        front = std::max(front, mesh.mVertices[i].x);
        bottom = std::min(bottom, mesh.mVertices[i].y);
    }
    int muzzleCorners = 0;
    int hoofCorners = 0;
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        const float u = mesh.mTextureCoords[0][i].x;
        const float v = mesh.mTextureCoords[0][i].y;
        const int r = cow.atUv(u, v, 0);
        const int g = cow.atUv(u, v, 1);
        const int b = cow.atUv(u, v, 2);
        if (mesh.mVertices[i].x == front) {
            ++muzzleCorners;
            EXPECT_GT(r, 200) << "muzzle corner " << i;
            EXPECT_GT(r - g, 40) << "muzzle corner " << i;
            EXPECT_GT(b, g) << "muzzle corner " << i;
        }
        if (mesh.mVertices[i].y == bottom) {
            ++hoofCorners;
            EXPECT_LT(r + g + b, 150) << "hoof corner " << i;
        }
    }
    EXPECT_GE(muzzleCorners, 4);
    EXPECT_GE(hoofCorners, 16);
}

}  // namespace
