#include "assets/Bitmap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <stb_image.h>

#include "files/WholeFile.h"

namespace {

// Far beyond any texture the game ships (the largest is some 30 KB); a larger file would only
// be read to fail.
constexpr std::size_t kLargestImageFile = std::size_t{64} << 20;

struct DecodedPixelsFree {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

// The system's stb_image library is built with its short failure texts. The one failure
// that a wrong file type produces is reported with the decoder's full sentence, which is
// what a player who dropped a stray file into Assets/ needs to read.
std::string decoderFailureText() {
    const char* reason = stbi_failure_reason();
    if (reason == nullptr || std::strcmp(reason, "unknown image type") == 0) {
        return "Image not of any known type, or corrupt";
    }
    return reason;
}

}  // namespace

Bitmap::Bitmap(unsigned width, unsigned height, Format format, const unsigned char* pixels) {
    assign(width, height, format, pixels);
}

Bitmap::Bitmap(const Bitmap& other) {
    assign(other.pixelWidth, other.pixelHeight, other.pixelFormat, other.pixels());
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    assign(other.pixelWidth, other.pixelHeight, other.pixelFormat, other.pixels());
    return *this;
}

void Bitmap::assign(unsigned width, unsigned height, Format format, const unsigned char* pixels) {
    if (width == 0) {
        throw std::runtime_error("Zero width bitmap");
    }
    if (height == 0) {
        throw std::runtime_error("Zero height bitmap");
    }
    if (format < Gray || format > Rgba) {
        throw std::runtime_error("Invalid bitmap format");
    }
    const std::size_t size = std::size_t{width} * height * static_cast<std::size_t>(format);
    // The new store is built aside and swapped in, so a failed allocation leaves this
    // bitmap as it was, and pixels may point into our own store.
    std::vector<unsigned char> next;
    if (pixels != nullptr) {
        next.assign(pixels, pixels + size);
    } else {
        next = store;
        next.resize(size);
    }
    store.swap(next);
    pixelFormat = format;
    pixelWidth = width;
    pixelHeight = height;
}

Bitmap Bitmap::loadFromFile(const std::string& path) {
    const WholeFile file = readWholeFile(path, kLargestImageFile);
    if (file.unopened) {
        throw std::runtime_error("Unable to open file");
    }
    if (!file.problem.empty()) {
        throw std::runtime_error("Not read: " + file.problem);
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Zero requested channels keeps the file's own layout: grey stays one channel.
    const std::unique_ptr<unsigned char, DecodedPixelsFree> decoded(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.bytes.data()),
                              static_cast<int>(file.bytes.size()), &width, &height, &channels, 0));
    if (!decoded) {
        throw std::runtime_error(decoderFailureText());
    }
    return Bitmap(static_cast<unsigned>(width), static_cast<unsigned>(height),
                  static_cast<Format>(channels), decoded.get());
}

void Bitmap::flipRows() {
    const std::size_t rowSize = std::size_t{pixelWidth} * static_cast<std::size_t>(pixelFormat);
    for (unsigned top = 0, bottom = pixelHeight - 1; top < bottom; ++top, --bottom) {
        unsigned char* const topRow = store.data() + top * rowSize;
        std::swap_ranges(topRow, topRow + rowSize, store.data() + bottom * rowSize);
    }
}

GLenum pixelFormatOf(Bitmap::Format format) {
    switch (format) {
        case Bitmap::Gray:
            return GL_LUMINANCE;
        case Bitmap::GrayAlpha:
            return GL_LUMINANCE_ALPHA;
        case Bitmap::Rgb:
            return GL_RGB;
        case Bitmap::Rgba:
            return GL_RGBA;
    }
    throw std::runtime_error("Unrecognised Bitmap::Format");
}
