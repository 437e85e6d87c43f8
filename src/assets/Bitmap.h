#pragma once

#include <string>
#include <vector>

#include <GL/glew.h>

// An image in memory: rows of width * format bytes with no padding, channels interleaved,
// the first row in memory the top of the image until flipRows reverses them. Width and
// height are never 0, and the store always holds width * height * format bytes.
class Bitmap {
public:
    // The value is the number of 8-bit channels per pixel.
    enum Format { Gray = 1, GrayAlpha = 2, Rgb = 3, Rgba = 4 };

    // Throws like assign. Null pixels leave the store zero-filled.
    Bitmap(unsigned width, unsigned height, Format format, const unsigned char* pixels = nullptr);

    // Copies hold their own pixels; both go through assign, so a failed copy assignment
    // leaves the target as it was.
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);

    // Validates width, then height, then format, throwing std::runtime_error with "Zero width
    // bitmap", "Zero height bitmap" or "Invalid bitmap format"; on a throw nothing changes.
    // Otherwise resizes the store and copies width * height * format bytes from pixels when
    // pixels is not null.
    void assign(unsigned width, unsigned height, Format format, const unsigned char* pixels);

    // Decodes a PNG or JPEG file keeping its channel count. Throws std::runtime_error with
    // "Unable to open file" or the decoder's reason for the failure.
    static Bitmap loadFromFile(const std::string& path);

    // Reverses the order of the rows in place; an odd height keeps its middle row.
    void flipRows();

    Format format() const { return pixelFormat; }
    unsigned width() const { return pixelWidth; }
    unsigned height() const { return pixelHeight; }
    const unsigned char* pixels() const { return store.data(); }
    unsigned char* pixels() { return store.data(); }

private:
    Format pixelFormat = Rgb;
    unsigned pixelWidth = 0;
    unsigned pixelHeight = 0;
    std::vector<unsigned char> store;
};

// The legacy OpenGL pixel format named by a channel layout: GL_LUMINANCE, GL_LUMINANCE_ALPHA,
// GL_RGB or GL_RGBA. Throws std::runtime_error "Unrecognised Bitmap::Format" otherwise.
GLenum pixelFormatOf(Bitmap::Format format);
