/*
 * Checks how readShaderFile rebuilds a file's text, by writing each sample to a temporary
 * directory and comparing the string read back.
 */
#include "assets/Shader.h"

#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

TEST(ReadShaderFileTest, PutsALineFeedBeforeEveryLineAndNoneAfterTheLast) {
    struct Case {
        const char* contents;
        const char* expected;
    };
    // A final line feed adds no line, so "a\nb" and "a\nb\n" read alike.
    const Case cases[] = {
        {"", ""},
        {"a\nb\n", "\na\nb"},
        {"a\nb", "\na\nb"},
        {"a\n\nb\n", "\na\n\nb"},
        {"\n", "\n"},
        {"#version 330 core\nvoid main() {}\n", "\n#version 330 core\nvoid main() {}"},
    };
    const TempDir files;
    for (const Case& c : cases) {
        const std::string path = files.write("shader.txt", c.contents);
        EXPECT_EQ(readShaderFile(path.c_str()), c.expected)
            << "file: " << testing::PrintToString(std::string(c.contents));
    }
}

}  // namespace
