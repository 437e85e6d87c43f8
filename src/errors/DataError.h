#pragma once

#include <stdexcept>
#include <string>

// A fatal start-up failure: a data file (model, shader, image, level) that cannot be used,
// or a window, context or GPU resource that cannot be made. Thrown by the layer that finds
// it and reported once by main: what() is written to standard error exactly as it stands
// (line end included where the message has one), then the console pause, then status -1.
class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& message) : std::runtime_error(message) {}
};
