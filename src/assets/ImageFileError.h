#pragma once

#include <string>
#include <utility>

#include "errors/DataError.h"

// An image that the game needs at start-up or for a new object could not be read. Reported
// like every other data error, as "Unable to load image <path>: <reason>"; the path
// ("Assets/...") and the decoder's or the bitmap's own text stay readable on their own.
class ImageFileError : public DataError {
public:
    ImageFileError(std::string path, std::string reason)
        : DataError("Unable to load image " + path + ": " + reason + "\n"),
          filePath(std::move(path)),
          text(std::move(reason)) {}

    const std::string& path() const { return filePath; }
    const std::string& reason() const { return text; }

private:
    std::string filePath;
    std::string text;
};
