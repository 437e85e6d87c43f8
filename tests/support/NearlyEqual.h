/*
 * Compares vectors or matrices component by component and turns the result into a GoogleTest
 * assertion. Both overloads send every component through compare, which writes to a shared stream
 * only on a miss; verdict then reads an empty stream as success and uses any text as the failure
 * message. Nothing else may be written to that stream, or equal values would fail.
 */
#pragma once

#include <cmath>
#include <sstream>

#include <gtest/gtest.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// Component-wise comparisons of vectors and matrices within a tolerance, for
// EXPECT_TRUE(nearlyEqual(actual, expected)). A failure names every component that is off.
namespace nearly_equal_detail {

template <typename Index>
void compare(std::ostringstream& misses, float actual, float expected, float tolerance,
             const Index& index) {
    // Written as a negation so that NaN counts as a miss, since every ordered comparison with NaN
    // is false. A difference equal to the tolerance passes.
    if (!(std::abs(actual - expected) <= tolerance)) {
        misses << "\n  " << index << ": " << actual << " instead of " << expected;
    }
}

inline ::testing::AssertionResult verdict(const std::ostringstream& misses, float tolerance) {
    if (misses.str().empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "off by more than " << tolerance << misses.str();
}

}  // namespace nearly_equal_detail

inline ::testing::AssertionResult nearlyEqual(const glm::vec3& actual, const glm::vec3& expected,
                                              float tolerance = 1e-4f) {
    std::ostringstream misses;
    for (int i = 0; i < 3; ++i) {
        // Picks the component's letter from the literal, so i = 1 is reported as y.
        nearly_equal_detail::compare(misses, actual[i], expected[i], tolerance, "xyz"[i]);
    }
    return nearly_equal_detail::verdict(misses, tolerance);
}

// Matrices are indexed column first, as glm stores them.
inline ::testing::AssertionResult nearlyEqual(const glm::mat4& actual, const glm::mat4& expected,
                                              float tolerance = 1e-4f) {
    std::ostringstream misses;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            std::ostringstream index;
            index << "column " << column << ", row " << row;
            nearly_equal_detail::compare(misses, actual[column][row], expected[column][row],
                                         tolerance, index.str());
        }
    }
    return nearly_equal_detail::verdict(misses, tolerance);
}
