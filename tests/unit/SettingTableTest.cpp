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

namespace {

std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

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

// Mistakes a new row could make that nothing else would show before a player does.
TEST(SettingTable, RowsAreWellFormed) {
    std::set<std::string_view> keys;
    std::set<std::pair<OptionsGroup, int>> places;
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
}

}  // namespace
