#include "config/SettingTable.h"

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config/SettingLimits.h"
#include "support/FileText.h"

namespace {

// The cells of a Markdown table row, trimmed, without the outer bars.
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream parts(line.substr(1));
    for (std::string cell; std::getline(parts, cell, '|');) {
        const std::size_t begin = cell.find_first_not_of(' ');
        const std::size_t end = cell.find_last_not_of(' ');
        result.push_back(begin == std::string::npos ? "" : cell.substr(begin, end - begin + 1));
    }
    return result;
}

std::string appliesText(Applies applies) {
    switch (applies) {
        case Applies::AtOnce:
            return "at once";
        case Applies::NextGame:
            return "next game";
        case Applies::NextStart:
            return "next start";
    }
    return "";
}

// The shipped file is what the table writes: its comments, keys, values and order. A row
// added to the table without the file (or the other way round) shows here, with the text the
// file should have.
TEST(SettingTable, TheShippedConfigIsTheTablesText) {
    EXPECT_EQ(fileText("config.cfg"), shippedConfigText());
}

// The settings reference lists every key of the table once, with its shipped value, its
// range and when a change applies.
TEST(SettingTable, TheSettingsReferenceAgreesWithTheTable) {
    std::map<std::string, std::vector<std::string>> documented;
    std::istringstream page(fileText("docs/settings.md"));
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with("| `")) {
            const std::vector<std::string> row = cells(line);
            ASSERT_GE(row.size(), 5u) << line;
            const std::string key = row[0].substr(1, row[0].size() - 2);
            EXPECT_TRUE(documented.emplace(key, row).second) << key << " is listed twice";
        }
    }
    for (const SettingRow& row : settingTable()) {
        SCOPED_TRACE(std::string(row.key));
        const auto found = documented.find(std::string(row.key));
        ASSERT_NE(found, documented.end()) << "missing from docs/settings.md";
        EXPECT_EQ(found->second[1], row.shipped);
        EXPECT_EQ(found->second[2], rangeText(row));
        EXPECT_EQ(found->second[4], appliesText(row.applies));
        documented.erase(found);
    }
    for (const auto& [key, row] : documented) {
        ADD_FAILURE() << key << " is documented but not a setting";
    }
}

// The README's short list gives the shipped values of the keys it names.
TEST(SettingTable, TheReadmesShortListGivesTheShippedValues) {
    std::istringstream page(fileText("README.md"));
    int listed = 0;
    for (std::string line; std::getline(page, line);) {
        if (!line.starts_with("| `")) {
            continue;
        }
        const std::vector<std::string> row = cells(line);
        std::istringstream keys(row[0]);
        std::istringstream values(row[1]);
        for (std::string key, value;
             std::getline(keys, key, ',') && std::getline(values, value, ',');) {
            key = key.substr(key.find('`') + 1);
            key = key.substr(0, key.find('`'));
            value = value.substr(value.find_first_not_of(' '));
            const SettingRow* const setting = findSettingRow(key);
            ASSERT_NE(setting, nullptr) << key << " is not a setting";
            EXPECT_EQ(value, setting->shipped) << key;
            ++listed;
        }
    }
    EXPECT_GT(listed, 0) << "the README lists no settings";
}

// Mistakes a new row could make that nothing else would show before a player does.
TEST(SettingTable, RowsAreWellFormed) {
    std::set<std::string_view> keys;
    std::set<std::pair<OptionsGroup, int>> places;
    std::set<int> setupPlaces;
    for (const SettingRow& row : settingTable()) {
        SCOPED_TRACE(std::string(row.key));
        EXPECT_TRUE(keys.insert(row.key).second) << "the key is in the table twice";
        EXPECT_FALSE(row.comment.empty());
        // A decimal needs a float to land in, and a flag a bool.
        if (row.type == SettingType::Decimal) {
            EXPECT_TRUE(std::holds_alternative<float Settings::*>(row.field));
        }
        EXPECT_EQ(row.type == SettingType::Flag,
                  std::holds_alternative<bool Settings::*>(row.field));
        EXPECT_EQ(row.type == SettingType::Text,
                  std::holds_alternative<std::string Settings::*>(row.field));
        if (!row.limit.words.empty()) {
            EXPECT_EQ(usableText(row, row.shipped), row.shipped) << "a shipped word it refuses";
        }
        if (row.setupPlace > 0) {
            EXPECT_TRUE(row.recordedInDemos) << "a replay would play another setup";
            EXPECT_TRUE(setupPlaces.insert(row.setupPlace).second) << "two keys share a place";
        }
        if (row.limit.kind == RangeKind::Fixed) {
            ASSERT_NE(row.limit.range, nullptr);
            EXPECT_LE(row.limit.range().lowest, row.limit.range().highest);
        }
        if (row.options.group != OptionsGroup::Hidden) {
            EXPECT_FALSE(row.options.label.empty());
            EXPECT_TRUE(places.insert({row.options.group, row.options.position}).second)
                << "two options share a place on the screen";
        }
    }
    EXPECT_EQ(setupPlaces.size(), setupRows().size());
}

// A text row, as an arena's name or a mode would be: the rows the table holds are not needed
// for it, only the machinery every row goes through. Its field is one the game computes
// (no row fills it), so the test changes no setting.
TEST(SettingTable, TextRowsReadTrimmedAndNameAnUnusableValueOnce) {
    constexpr std::string_view kModes[] = {"classic", "waves"};
    SettingRow choice;
    choice.key = "testMode";
    choice.field = &Settings::surfaceTexturePath;
    choice.type = SettingType::Text;
    choice.shipped = "classic";
    choice.limit.words = kModes;
    SettingRow name = choice;
    name.key = "testArena";
    name.shipped = "meadow";
    name.limit.words = {};
    const struct {
        const SettingRow& row;
        std::string text;
        std::string used;
        std::string report;
    } cases[] = {
        {choice, "waves", "waves", ""},
        {choice, " \twaves \r", "waves", ""},
        {choice, "Waves", "classic", "testMode=Waves is not classic or waves; using classic\n"},
        {choice, "", "classic", "testMode= is not classic or waves; using classic\n"},
        {name, "  hill fort ", "hill fort", ""},
        {name, " \t", "meadow", "testArena= \t is blank; using meadow\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.key);
        SCOPED_TRACE(c.text);
        Settings read;
        readSetting(c.row, c.text, read);
        EXPECT_EQ(read.surfaceTexturePath, c.used);
        EXPECT_EQ(settingText(c.row, read), c.used) << "what a save and a demo write";
        std::ostringstream report;
        reportUnusableValue(c.row, c.text, report);
        EXPECT_EQ(report.str(), c.report);
    }
    EXPECT_EQ(rangeText(choice), "classic or waves");
    EXPECT_EQ(rangeText(name), "any");
}

}  // namespace
