#pragma once

#include <string>

#include "errors/DataError.h"

// The text of the DataError that `action` throws, exactly as main would report it, or
// "(nothing thrown)". Any other exception goes on to fail the test.
template <typename Action>
std::string dataErrorText(Action&& action) {
    try {
        action();
    } catch (const DataError& error) {
        return error.what();
    }
    return "(nothing thrown)";
}
