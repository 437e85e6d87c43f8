// The pages of docs/ and CONVENTIONS.md that list what the tree holds, read against the tree:
// a demo, a demo setting, an assets folder or a global added without its line shows here.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/SettingTable.h"
#include "support/FileText.h"
#include "support/MeadowDemo.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

TEST(Docs, TheDemosPageNamesEveryDemoAndEverySettingADemoCarries) {
    const std::string page = fileText("docs/demos.md");
    ASSERT_FALSE(page.empty());
    for (const fs::directory_entry& entry : fs::directory_iterator("demos")) {
        EXPECT_THAT(page, HasSubstr("`demos/" + entry.path().filename().string() + "`"));
    }
    for (const SettingRow& row : settingTable()) {
        if (row.recordedInDemos) {
            EXPECT_THAT(page, HasSubstr("`" + std::string(row.key) + "`"));
        }
    }
    // The end lines it quotes are those the replays must reach.
    EXPECT_THAT(page, HasSubstr(std::string("`") + kMeadowDemoEnd + "`"));
    EXPECT_THAT(page, HasSubstr(std::string("`") + kWavesDemoEnd + "`"));
}

TEST(Docs, TheLayoutPageNamesEveryAssetsFolder) {
    const std::string page = fileText("docs/layout.md");
    ASSERT_FALSE(page.empty());
    for (const fs::directory_entry& entry : fs::directory_iterator("Assets")) {
        if (entry.is_directory()) {
            EXPECT_THAT(page, HasSubstr("`Assets/" + entry.path().filename().string()));
        }
    }
}

// The process-wide records are the variables a header of src/ declares `extern` (constants
// aside); the conventions' list of globals names each, and nothing else.
TEST(Docs, TheConventionsListEveryGlobal) {
    const std::regex declaration(R"(^extern (?!const\b|"C")[A-Za-z_:<>]+\*? (\w+);)");
    std::set<std::string> declared;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator("src")) {
        if (entry.path().extension() != ".h") {
            continue;
        }
        std::ifstream header(entry.path());
        for (std::string line; std::getline(header, line);) {
            std::smatch match;
            if (std::regex_search(line, match, declaration)) {
                declared.insert(match[1]);
            }
        }
    }
    ASSERT_FALSE(declared.empty());

    const std::string page = fileText("CONVENTIONS.md");
    const std::size_t begin = page.find("- **Globals**");
    ASSERT_NE(begin, std::string::npos);
    const std::string item = page.substr(begin, page.find("\n- **", begin + 1) - begin);
    std::set<std::string> listed;
    const std::regex name(R"(`(\w+)`)");
    for (auto it = std::sregex_iterator(item.begin(), item.end(), name);
         it != std::sregex_iterator(); ++it) {
        listed.insert((*it)[1]);
    }
    listed.erase("extern");  // the item says how they are declared
    EXPECT_EQ(listed, declared);
}

}  // namespace
