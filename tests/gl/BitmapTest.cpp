/*
 * Builds small bitmaps from buffers of known bytes and checks their size, format and pixels after
 * construction, assignment, copying, flipping and loading from a file. One helper copies a
 * bitmap's pixels out to hold against the source bytes, the other turns a thrown runtime error
 * into its text. The constructor and assign run through the same table of refused shapes, so both
 * must refuse with the same words. The loading tests write their own files into a temporary
 * folder.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "assets/Bitmap.h"
#include "gtest/gtest.h"
#include "support/CountingBytes.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const Bitmap& bitmap) {
    // The format's value doubles as the bytes per pixel: 3 x 2 in Rgb gives 3 * 2 * 3 = 18 bytes,
    // with no padding between rows.
    const std::size_t size = std::size_t{bitmap.width()} * bitmap.height() * bitmap.format();
    return Bytes(bitmap.pixels(), bitmap.pixels() + size);
}

std::string runtimeErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    // Matches no expected message, so an action that wrongly succeeds fails the comparison. An
    // exception of another type is not caught and fails the test itself.
    return "(nothing thrown)";
}

struct InvalidShape {
    unsigned width;
    unsigned height;
    // An int, not a Bitmap::Format, so the table can hold values that name no format, such as 5
    // and -1.
    int format;
    const char* error;
};

// The width is checked first, then the height, then the format.
const InvalidShape kInvalidShapes[] = {
    {0, 4, Bitmap::Rgb, "Zero width bitmap"}, {0, 0, Bitmap::Rgb, "Zero width bitmap"},
    {0, 0, 5, "Zero width bitmap"},           {4, 0, Bitmap::Rgba, "Zero height bitmap"},
    {4, 0, 9, "Zero height bitmap"},          {4, 4, 5, "Invalid bitmap format"},
    {4, 4, 0, "Invalid bitmap format"},       {4, 4, -1, "Invalid bitmap format"},
};

TEST(BitmapTest, ConstructionCopiesThePixels) {
    const Bytes source = countingBytes(3 * 2 * 3);
    const Bitmap bitmap(3, 2, Bitmap::Rgb, source.data());
    EXPECT_EQ(bitmap.width(), 3u);
    EXPECT_EQ(bitmap.height(), 2u);
    EXPECT_EQ(bitmap.format(), Bitmap::Rgb);
    // Equal bytes at another address: the bitmap holds its own store, not the caller's.
    EXPECT_NE(bitmap.pixels(), source.data());
    EXPECT_EQ(bytesOf(bitmap), source);
}

TEST(BitmapTest, ConstructionRejectsInvalidShapesInOrder) {
    for (const InvalidShape& shape : kInvalidShapes) {
        const std::string text = runtimeErrorText([&] {
            Bitmap(shape.width, shape.height, static_cast<Bitmap::Format>(shape.format), nullptr);
        });
        EXPECT_EQ(text, shape.error)
            << shape.width << "x" << shape.height << " format " << shape.format;
    }
}

TEST(BitmapTest, FailedAssignKeepsTheOldBitmap) {
    const Bytes source = countingBytes(2 * 2 * 4);
    Bitmap bitmap(2, 2, Bitmap::Rgba, source.data());
    // Kept to show that a refused assign leaves the very same store, not a new one with equal
    // bytes.
    const unsigned char* const store = bitmap.pixels();
    // Large enough for the largest shape in the table: 4 x 4 at 5 bytes a pixel would be 80 of
    // these 100 bytes.
    const Bytes other = countingBytes(5 * 5 * 4, 99);
    for (const InvalidShape& shape : kInvalidShapes) {
        const std::string text = runtimeErrorText([&] {
            bitmap.assign(shape.width, shape.height, static_cast<Bitmap::Format>(shape.format),
                          other.data());
        });
        EXPECT_EQ(text, shape.error);
        EXPECT_EQ(bitmap.width(), 2u);
        EXPECT_EQ(bitmap.height(), 2u);
        EXPECT_EQ(bitmap.format(), Bitmap::Rgba);
        EXPECT_EQ(bitmap.pixels(), store);
        EXPECT_EQ(bytesOf(bitmap), source);
    }
}

TEST(BitmapTest, AssignReshapesAndCopies) {
    // The source vector is gone once this statement ends. The new shape below differs in width,
    // height and format, and shrinks the pixels from 16 bytes to 6.
    Bitmap bitmap(2, 2, Bitmap::Rgba, countingBytes(16).data());
    const Bytes source = countingBytes(3 * 1 * 2, 50);
    bitmap.assign(3, 1, Bitmap::GrayAlpha, source.data());
    EXPECT_EQ(bitmap.width(), 3u);
    EXPECT_EQ(bitmap.height(), 1u);
    EXPECT_EQ(bitmap.format(), Bitmap::GrayAlpha);
    EXPECT_EQ(bytesOf(bitmap), source);
}

TEST(BitmapTest, CopiesOwnTheirPixels) {
    const Bytes source = countingBytes(2 * 3 * 3);
    Bitmap original(2, 3, Bitmap::Rgb, source.data());
    const Bitmap copy(original);
    // Starts with another size and format, so the assignment has to replace them all. A null
    // source is accepted here, as the shape is valid.
    Bitmap assigned(1, 1, Bitmap::Gray, nullptr);
    assigned = original;
    // Changed only after both copies are made, which must still hold the source's bytes.
    original.pixels()[0] = 0;

    // The cast gives both pointers one type, which the braced list needs: copy is const, assigned
    // is not.
    for (const Bitmap* bitmap : {&copy, static_cast<const Bitmap*>(&assigned)}) {
        EXPECT_EQ(bitmap->width(), 2u);
        EXPECT_EQ(bitmap->height(), 3u);
        EXPECT_EQ(bitmap->format(), Bitmap::Rgb);
        EXPECT_EQ(bytesOf(*bitmap), source);
    }
}

TEST(BitmapTest, FlipRowsReversesTheRowOrder) {
    struct Case {
        unsigned height;
        std::vector<int> rowOrder;
    };
    // Odd and even heights: one row stays as it is, and of three the middle row keeps its place.
    const Case cases[] = {{1, {0}}, {2, {1, 0}}, {3, {2, 1, 0}}, {4, {3, 2, 1, 0}}};
    // Three-byte pixels two wide: a row of six bytes, not a multiple of four.
    const unsigned width = 2;
    const std::size_t rowSize = width * 3;
    for (const Case& c : cases) {
        const Bytes source = countingBytes(rowSize * c.height);
        Bitmap bitmap(width, c.height, Bitmap::Rgb, source.data());
        bitmap.flipRows();
        Bytes expected;
        for (const int row : c.rowOrder) {
            // At six bytes a row, height 3 takes bytes 12 to 17, then 6 to 11, then 0 to 5.
            expected.insert(expected.end(), source.begin() + row * rowSize,
                            source.begin() + (row + 1) * rowSize);
        }
        EXPECT_EQ(bytesOf(bitmap), expected) << "height " << c.height;
    }
}

TEST(BitmapTest, PixelFormatOfNamesTheLegacyFormats) {
    EXPECT_EQ(pixelFormatOf(Bitmap::Gray), 0x1909u);
    EXPECT_EQ(pixelFormatOf(Bitmap::GrayAlpha), 0x190Au);
    EXPECT_EQ(pixelFormatOf(Bitmap::Rgb), 0x1907u);
    EXPECT_EQ(pixelFormatOf(Bitmap::Rgba), 0x1908u);
    // The values just below and just above the four formats, 1 to 4.
    for (const int format : {0, 5}) {
        EXPECT_EQ(runtimeErrorText([&] { pixelFormatOf(static_cast<Bitmap::Format>(format)); }),
                  "Unrecognised Bitmap::Format");
    }
}

TEST(BitmapTest, LoadFromFileReportsUnreadableFiles) {
    const TempDir files;
    struct Case {
        std::string path;
        const char* error;
    };
    // A file that cannot be opened has its own message; one that opens but holds no image, even an
    // empty one, gets the decoder's, whatever its extension.
    const Case cases[] = {
        {(files.path() / "missing.png").string(), "Unable to open file"},
        {files.write("notes.png", "not an image at all\n"),
         "Image not of any known type, or corrupt"},
        {files.write("empty.jpg", ""), "Image not of any known type, or corrupt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runtimeErrorText([&] { Bitmap::loadFromFile(c.path); }), c.error) << c.path;
    }
}

TEST(BitmapTest, LoadFromFileKeepsChannelsAndRowOrderOfAPng) {
    const TempDir files;
    const int width = 3;
    const int height = 2;
    for (const int channels : {1, 2, 3, 4}) {
        const Bytes source = countingBytes(std::size_t{width} * height * channels);
        const std::string path = (files.path() / "image.png").string();
        // Zero means the write failed. The test must stop there, as each round reuses the path and
        // could otherwise load the previous round's image.
        ASSERT_NE(
            stbi_write_png(path.c_str(), width, height, channels, source.data(), width * channels),
            0);

        const Bitmap bitmap = Bitmap::loadFromFile(path);
        EXPECT_EQ(bitmap.format(), static_cast<Bitmap::Format>(channels));
        EXPECT_EQ(bitmap.width(), static_cast<unsigned>(width));
        EXPECT_EQ(bitmap.height(), static_cast<unsigned>(height));
        // The first row in memory is the top row of the file.
        EXPECT_EQ(bytesOf(bitmap), source) << channels << " channels";
    }
}

TEST(BitmapTest, LoadFromFileDecodesAJpeg) {
    const TempDir files;
    const std::string path = (files.path() / "flat.jpg").string();
    const Bytes flat(8 * 8 * 3, 128);
    ASSERT_NE(stbi_write_jpg(path.c_str(), 8, 8, 3, flat.data(), 100), 0);

    const Bitmap bitmap = Bitmap::loadFromFile(path);
    EXPECT_EQ(bitmap.format(), Bitmap::Rgb);
    EXPECT_EQ(bitmap.width(), 8u);
    EXPECT_EQ(bitmap.height(), 8u);
    for (const unsigned char value : bytesOf(bitmap)) {
        // JPEG is lossy, so even a flat image at quality 100 is allowed to stray by 2, where the
        // PNG test asks for equal bytes.
        EXPECT_NEAR(value, 128, 2);
    }
}

}  // namespace
