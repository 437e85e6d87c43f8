#include "records/Records.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "config/SettingTable.h"
#include "files/NumberText.h"
#include "game/DailySeed.h"

namespace {

constexpr std::string_view kMagic = "marble-meadow records ";
constexpr std::string_view kPlayed = "played";
constexpr std::string_view kWon = "won";
constexpr std::string_view kBestTime = "bestTime";
constexpr std::string_view kMostKills = "mostKills";
constexpr std::string_view kBestScore = "bestScore";
constexpr std::string_view kBestWave = "bestWave";
constexpr std::string_view kBestDay = "bestDay";
constexpr std::string_view kDay = "day";
constexpr std::string_view kDayScore = "dayScore";
// The version of a file without the lines of a later one.
constexpr int kFirstFormatVersion = 1;

// A line that makes the text no records file; its message names the line.
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text setting of the setup (the arena) at its shipped value goes unnamed: the sections of
// the meadow read and write as they did before there were arenas.
bool unnamedInSections(const SettingRow& row, const Settings& values) {
    return row.type == SettingType::Text && settingText(row, values) == row.shipped;
}

std::string sectionName(const GameSetup& setup) {
    if (const auto name = presetName(setup)) {
        return std::string(*name);
    }
    std::string name;
    for (const SettingRow* row : setupRows()) {
        if (unnamedInSections(*row, setup.values())) {
            continue;
        }
        name += (name.empty() ? "" : " ") + std::string(row->key) + "=" +
                settingText(*row, setup.values());
    }
    return name;
}

// Reads the text of one setting in a section's name into `into`: the whole text as a
// number, 0 or 1 for a flag, or a text the row accepts.
bool readSetupValue(const SettingRow& row, std::string_view text, Settings& into) {
    return std::visit(
        [&]<typename T>(T Settings::*field) {
            if constexpr (std::is_same_v<T, std::string>) {
                if (usableText(row, text) != text) {
                    return false;
                }
                into.*field = std::string(text);
            } else if constexpr (std::is_same_v<T, bool>) {
                const std::optional<int> value = numberOf<int>(text);
                if (!value || (*value != 0 && *value != 1)) {
                    return false;
                }
                into.*field = *value == 1;
            } else {
                const std::optional<T> value = numberOf<T>(text);
                if (!value) {
                    return false;
                }
                into.*field = *value;
            }
            return true;
        },
        row.field);
}

// A preset's name, or each setting as sectionName writes them, each once, in any order; an
// unnamed text setting is at its shipped value.
std::optional<GameSetup> setupNamed(std::string_view name) {
    for (const Preset& preset : presets()) {
        if (preset.name == name) {
            return preset.setup;
        }
    }
    const std::span<const SettingRow* const> rows = setupRows();
    Settings values = GameSetup().values();
    std::vector<bool> seen(rows.size());
    while (!name.empty()) {
        const std::size_t space = name.find(' ');
        const std::string_view word = name.substr(0, space);
        name = space == std::string_view::npos ? std::string_view{} : name.substr(space + 1);
        const std::size_t equals = word.find('=');
        const auto row = std::ranges::find(rows, word.substr(0, equals), &SettingRow::key);
        if (row == rows.end() || equals == std::string_view::npos) {
            return std::nullopt;
        }
        const auto index = static_cast<std::size_t>(row - rows.begin());
        if (seen[index] || !readSetupValue(**row, word.substr(equals + 1), values)) {
            return std::nullopt;
        }
        seen[index] = true;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!seen[i] && !unnamedInSections(*rows[i], values)) {
            return std::nullopt;
        }
    }
    return GameSetup(values);
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text.substr(0, 40)) + (text.size() > 40 ? "...'" : "'");
}

void readValue(std::string_view key, std::string_view text, GameRecord& record) {
    const auto count = [&]() {
        const std::optional<int> value = numberOf<int>(text);
        if (!value || *value < 0) {
            throw ParseError("unreadable " + std::string(key) + " " + quoted(text));
        }
        return *value;
    };
    if (key == kPlayed) {
        record.played = count();
    } else if (key == kWon) {
        record.won = count();
    } else if (key == kMostKills) {
        record.mostKills = count();
    } else if (key == kBestScore) {
        record.bestScore = count();
    } else if (key == kBestWave) {
        record.bestWave = count();
    } else if (key == kDayScore) {
        record.dayScore = count();
    } else if (key == kBestDay || key == kDay) {
        const std::optional<int> day = dayNamed(text);
        if (!day) {
            throw ParseError("unreadable " + std::string(key) + " " + quoted(text));
        }
        (key == kDay ? record.day : record.bestDay) = day;
    } else if (key == kBestTime) {
        const std::optional<double> seconds = numberOf<double>(text);
        if (!seconds || *seconds < 0.0) {
            throw ParseError("unreadable bestTime " + quoted(text));
        }
        record.bestSeconds = seconds;
    } else {
        throw ParseError("unknown value " + quoted(key));
    }
}

// A count only grows up to the largest int: past it the file would hold a number no reader
// takes back, and the next game would start with no records at all.
constexpr int kMostCounted = std::numeric_limits<int>::max();

int countedOnce(int count) {
    return count < kMostCounted ? count + 1 : count;
}

// A record no game could have left: more wins than games, a best time without a win, the
// kills of a lost game when every game was won (unless the count of games is full, when it
// no longer grows with each game).
void checkRecord(const GameRecord& record) {
    if (record.won > record.played || (record.bestSeconds && record.won == 0) ||
        (record.mostKills && record.won == record.played && record.played < kMostCounted)) {
        throw ParseError("the record counts more than its games");
    }
}

// The counts of a section that lost a line raised to what its other lines show (a best time
// needs a win, the most kills a lost game), so what is left reads back as a record.
void repairRecord(GameRecord& record) {
    if (record.bestSeconds) {
        record.won = std::max(record.won, 1);
    }
    const int lost = record.mostKills ? 1 : 0;
    const int least = record.won > kMostCounted - lost ? kMostCounted : record.won + lost;
    record.played = std::max(record.played, least);
}

// One section as it is read: its record, its heading's line, and whether a line of it was
// dropped.
struct Section {
    RecordEntry entry;
    int line = 0;
    bool damaged = false;
};

// Reads what it can: a line it cannot read is dropped and named, the rest is kept. Only a
// text that is no records file at all, or one of a newer format, gives no records.
class RecordsParser {
public:
    explicit RecordsParser(std::string_view text) : text(text) {}

    RecordsReading parse() {
        RecordsReading reading;
        try {
            version(nextLine().value_or(""));
        } catch (const ParseError& error) {
            reading.problem = at(lineNumber) + error.what();
            reading.newer = newer;
            return reading;
        }
        Records records;
        while (const std::optional<std::string_view> line = nextLine()) {
            try {
                take(*line, records, reading);
            } catch (const ParseError& error) {
                reading.dropped.push_back(at(lineNumber) + error.what());
                if (section) {
                    section->damaged = true;
                }
            }
        }
        finish(records, reading);
        reading.records = std::move(records);
        return reading;
    }

private:
    static std::string at(int line) { return "line " + std::to_string(line) + ": "; }

    void take(std::string_view line, Records& records, RecordsReading& reading) {
        if (line.empty() || line.front() == '#') {
            return;
        }
        if (line.front() == '[' && line.back() == ']') {
            finish(records, reading);
            // The lines of a section that is dropped go with it, unnamed.
            skipping = true;
            section = Section{heading(line.substr(1, line.size() - 2)), lineNumber};
            skipping = false;
        } else if (skipping) {
            return;
        } else if (const std::size_t equals = line.find('=');
                   section && equals != std::string_view::npos) {
            readValue(line.substr(0, equals), line.substr(equals + 1), section->entry.record);
        } else {
            throw ParseError("unreadable line " + quoted(line));
        }
    }

    std::optional<std::string_view> nextLine() {
        ++lineNumber;
        if (position >= text.size()) {
            return std::nullopt;
        }
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return line;
    }

    void version(std::string_view line) {
        // Written by an editor that marks its text as UTF-8, as the config reader allows.
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        if (line.starts_with(kByteOrderMark)) {
            line.remove_prefix(kByteOrderMark.size());
        }
        const std::optional<int> found =
            line.starts_with(kMagic) ? numberOf<int>(line.substr(kMagic.size())) : std::nullopt;
        if (!found || *found < 1) {
            throw ParseError("not a records file");
        }
        if (*found > kRecordsFormatVersion) {
            newer = true;
            throw ParseError("format version " + std::to_string(*found) +
                             " is newer than this game reads (" +
                             std::to_string(kRecordsFormatVersion) + ")");
        }
    }

    static RecordEntry heading(std::string_view name) {
        const std::optional<GameSetup> setup = setupNamed(name);
        if (!setup) {
            throw ParseError("unknown game " + quoted(name));
        }
        return {*setup, {}};
    }

    // A section is judged as a whole once it ends; its faults are its heading's.
    void finish(Records& records, RecordsReading& reading) {
        if (!section) {
            return;
        }
        try {
            if (section->damaged) {
                repairRecord(section->entry.record);
            }
            checkRecord(section->entry.record);
            if (!records.insert(section->entry)) {
                throw ParseError("a second section for the same game");
            }
        } catch (const ParseError& error) {
            reading.dropped.push_back(at(section->line) + error.what());
        }
        section.reset();
    }

    std::string_view text;
    std::size_t position = 0;
    int lineNumber = 0;
    bool newer = false;
    std::optional<Section> section;
    bool skipping = false;
};

// A day's best starts afresh on a new day; a game of a day before the last one played (a clock
// set back) changes no day's best but the best day's.
void addDay(GameRecord& record, const GameOutcome& outcome) {
    if (!record.bestScore || outcome.score > *record.bestScore || !record.bestDay) {
        record.bestDay = outcome.day;
    }
    if (!record.day || outcome.day > *record.day) {
        record.day = outcome.day;
        record.dayScore = outcome.score;
    } else if (outcome.day == *record.day) {
        record.dayScore = std::max(record.dayScore.value_or(outcome.score), outcome.score);
    }
}

bool keepsDays(const GameRecord& record) {
    return record.bestDay || record.day || record.dayScore;
}

}  // namespace

GameRecord Records::recordOf(const GameSetup& setup) const {
    for (const RecordEntry& entry : list) {
        if (entry.setup == setup) {
            return entry.record;
        }
    }
    return {};
}

void Records::add(const GameSetup& setup, const GameOutcome& outcome) {
    auto entry = std::find_if(list.begin(), list.end(),
                              [&](const RecordEntry& e) { return e.setup == setup; });
    if (entry == list.end()) {
        entry = list.insert(list.end(), {setup, {}});
    }
    GameRecord& record = entry->record;
    record.played = countedOnce(record.played);
    if (gameMode(outcome.mode).records == RecordColumns::Days) {
        addDay(record, outcome);
    }
    if (gameMode(outcome.mode).scores) {
        record.bestScore = std::max(record.bestScore.value_or(outcome.score), outcome.score);
        record.bestWave = std::max(record.bestWave.value_or(outcome.wave), outcome.wave);
    } else if (outcome.won) {
        record.won = countedOnce(record.won);
        // Kept to the hundredth: one digit more than the display's clock shows, so a best
        // reads back as the player saw it, and the file reads as a person would write it.
        const double seconds = std::round(outcome.seconds * 100.0) / 100.0;
        record.bestSeconds = std::min(record.bestSeconds.value_or(seconds), seconds);
    } else {
        record.mostKills = std::max(record.mostKills.value_or(outcome.kills), outcome.kills);
    }
}

bool Records::insert(const RecordEntry& entry) {
    if (std::any_of(list.begin(), list.end(),
                    [&](const RecordEntry& e) { return e.setup == entry.setup; })) {
        return false;
    }
    list.push_back(entry);
    return true;
}

GameRecord recordOn(const Records& records, const Settings& played, std::string_view arena,
                    GameMode mode) {
    Settings there = played;
    there.arena = arena;
    there.mode = gameMode(mode).word;
    return records.recordOf(gameSetupOf(there));
}

bool isNewBest(const GameRecord& before, const GameOutcome& outcome) {
    return outcome.won && (!before.bestSeconds || outcome.seconds < *before.bestSeconds);
}

std::string recordsText(const Records& records) {
    const bool days = std::ranges::any_of(
        records.entries(), [](const RecordEntry& entry) { return keepsDays(entry.record); });
    std::string text = std::string(kMagic) +
                       std::to_string(days ? kRecordsFormatVersion : kFirstFormatVersion) + "\n";
    for (const RecordEntry& entry : records.entries()) {
        const GameRecord& record = entry.record;
        if (&entry != &records.entries().front()) {
            text += "\n";
        }
        text += "[" + sectionName(entry.setup) + "]\n";
        text += std::string(kPlayed) + "=" + std::to_string(record.played) + "\n";
        text += std::string(kWon) + "=" + std::to_string(record.won) + "\n";
        if (record.bestSeconds) {
            text += std::string(kBestTime) + "=" + numberText(*record.bestSeconds) + "\n";
        }
        if (record.mostKills) {
            text += std::string(kMostKills) + "=" + numberText(*record.mostKills) + "\n";
        }
        if (record.bestScore) {
            text += std::string(kBestScore) + "=" + numberText(*record.bestScore) + "\n";
        }
        if (record.bestWave) {
            text += std::string(kBestWave) + "=" + numberText(*record.bestWave) + "\n";
        }
        if (record.bestDay) {
            text += std::string(kBestDay) + "=" + dayText(*record.bestDay) + "\n";
        }
        if (record.day) {
            text += std::string(kDay) + "=" + dayText(*record.day) + "\n";
        }
        if (record.dayScore) {
            text += std::string(kDayScore) + "=" + numberText(*record.dayScore) + "\n";
        }
    }
    return text;
}

RecordsReading parseRecords(std::string_view text) {
    return RecordsParser(text).parse();
}
