#include "assets/Texture2.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "assets/AssetPath.h"
#include "assets/ImageFileError.h"

namespace {

// How a channel layout is stored in a core profile, which has no luminance formats: grey
// lives in the red channel and grey-alpha in red and green, and the swizzle makes both
// sample as the luminance formats did.
struct UploadLayout {
    GLint internalFormat;
    GLenum pixelFormat;
    std::array<GLint, 4> swizzle;
};

UploadLayout uploadLayoutOf(Bitmap::Format format) {
    switch (format) {
        case Bitmap::Gray:
            return {GL_R8, GL_RED, {GL_RED, GL_RED, GL_RED, GL_ONE}};
        case Bitmap::GrayAlpha:
            return {GL_RG8, GL_RG, {GL_RED, GL_RED, GL_RED, GL_GREEN}};
        case Bitmap::Rgb:
            return {GL_RGB8, GL_RGB, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}};
        case Bitmap::Rgba:
            break;
    }
    return {GL_RGBA8, GL_RGBA, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}};
}

// GL refuses a larger image with an error and leaves the texture empty, which samples
// black: refused here instead, before any GL name is made.
void requireTextureSize(const Bitmap& bitmap) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const auto limit = static_cast<unsigned>(std::max(largest, 0));
    if (bitmap.width() > limit || bitmap.height() > limit) {
        throw std::runtime_error("Image of " + std::to_string(bitmap.width()) + " x " +
                                 std::to_string(bitmap.height()) +
                                 " pixels is larger than the largest texture, " +
                                 std::to_string(largest) + " pixels a side");
    }
}

}  // namespace

Texture2::Texture2(Bitmap bitmap, GLint filter, GLint wrap)
    : sourceWidth(static_cast<float>(bitmap.width())),
      sourceHeight(static_cast<float>(bitmap.height())),
      name(TextureName::make()) {
    requireTextureSize(bitmap);
    const UploadLayout layout = uploadLayoutOf(bitmap.format());

    glBindTexture(GL_TEXTURE_2D, name.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, layout.swizzle.data());

    // Bitmap rows are tightly packed; the default alignment of 4 would skew any row whose
    // length is not a multiple of 4 bytes, such as a 3-pixel-wide RGB image.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, layout.internalFormat, static_cast<GLsizei>(bitmap.width()),
                 static_cast<GLsizei>(bitmap.height()), 0, layout.pixelFormat, GL_UNSIGNED_BYTE,
                 bitmap.pixels());
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);

    glBindTexture(GL_TEXTURE_2D, 0);
}

std::unique_ptr<Texture2> loadAssetTexture(const std::string& relativePath, bool flipRows) {
    const std::string path = assetPath(relativePath);
    try {
        Bitmap bitmap = Bitmap::loadFromFile(path);
        if (flipRows) {
            bitmap.flipRows();
        }
        return std::make_unique<Texture2>(bitmap, GL_LINEAR, GL_REPEAT);
    } catch (const std::runtime_error& error) {
        throw ImageFileError(path, error.what());
    }
}
