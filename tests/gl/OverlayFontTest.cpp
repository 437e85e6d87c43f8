#include "overlay/OverlayFont.h"

#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "support/FileText.h"
#include "support/TempDir.h"

namespace {

TEST(OverlayFont, FindsDejaVuSans) {
    const std::optional<std::string> file = findOverlayFont();
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->find("DejaVuSans"), std::string::npos) << *file;
    EXPECT_FALSE(readFontFile(*file).empty());
}

// Anything that is not a sound font file reads as none, so the overlay falls back instead of
// handing the rasteriser a file that it would trip over.
TEST(OverlayFont, ReadsOnlySoundFontFiles) {
    TempDir dir;
    const std::optional<std::string> real = findOverlayFont();
    ASSERT_TRUE(real.has_value());
    const std::string bytes = fileText(*real);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "not a font at all, only some words"},
        {"only the header", bytes.substr(0, 12)},
        {"cut in half", bytes.substr(0, bytes.size() / 2)},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(readFontFile(dir.write(std::string(name) + ".ttf", content)).empty());
    }
    EXPECT_TRUE(readFontFile((dir.path() / "absent.ttf").string()).empty());
}

}  // namespace
