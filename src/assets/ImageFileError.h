#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// An image that the game needs at start-up or for a new object could not be read. It carries
// the decoder's or the bitmap's own text unchanged, plus the full path ("Assets/...") of the
// file, so that start-up can name the file before it ends the program.
class ImageFileError : public std::runtime_error {
public:
    ImageFileError(std::string path, const std::string& message)
        : std::runtime_error(message), filePath(std::move(path)) {}

    const std::string& path() const { return filePath; }

private:
    std::string filePath;
};
