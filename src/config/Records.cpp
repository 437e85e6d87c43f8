/*
 * Keeps the best results for each game setup and turns them into text and back. Records::add folds
 * one finished game into the entry for its setup, recordsText writes the entries as headed
 * sections of key=value lines, and parseRecords reads such text through RecordsParser. The parser
 * collects one section at a time and stores it through Records::insert only after checkRecord has
 * accepted it. The first ParseError ends the reading, and the caller gets a message with a line
 * number instead of part of the records.
 */
#include "config/Records.h"

#include <algorithm>
#include <stdexcept>

#include "config/NumberText.h"

namespace {

// The trailing space belongs to the prefix: version() reads all that follows it as the number.
constexpr std::string_view kMagic = "marble-meadow records ";
// recordsText writes these keys and readValue matches them exactly, so after renaming one, text
// saved under the old key fails as an unknown value.
constexpr std::string_view kPlayed = "played";
constexpr std::string_view kWon = "won";
constexpr std::string_view kBestTime = "bestTime";
constexpr std::string_view kMostKills = "mostKills";
constexpr std::string_view kBestScore = "bestScore";
constexpr std::string_view kBestWave = "bestWave";

// A line that makes the text no records file; its message names the line.
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string sectionName(const GameSetup& setup) {
    if (const auto name = presetName(setup)) {
        return std::string(*name);
    }
    return "lives=" + std::to_string(setup.lives) +
           " numEnemies=" + std::to_string(setup.numEnemies) +
           " killsToWin=" + std::to_string(setup.killsToWin) +
           " godMode=" + std::to_string(setup.godMode ? 1 : 0);
}

// "Classic", or the four settings as sectionName writes them, each once, in any order.
std::optional<GameSetup> setupNamed(std::string_view name) {
    for (const Preset& preset : presets()) {
        if (preset.name == name) {
            return preset.setup;
        }
    }
    GameSetup setup;
    // In the order of kKeys, so that a key's index picks its field; godMode, at index 3, goes
    // through an int of its own because the setup holds a bool.
    int* const fields[] = {&setup.lives, &setup.numEnemies, &setup.killsToWin};
    constexpr std::string_view kKeys[] = {"lives", "numEnemies", "killsToWin", "godMode"};
    bool seen[4] = {};
    int godMode = 0;
    while (!name.empty()) {
        const std::size_t space = name.find(' ');
        const std::string_view word = name.substr(0, space);
        // Without a further space this was the last word, and the empty name ends the loop. Two
        // spaces in a row give an empty word, which has no '=' and is refused below.
        name = space == std::string_view::npos ? std::string_view{} : name.substr(space + 1);
        const std::size_t equals = word.find('=');
        const auto key = std::find(std::begin(kKeys), std::end(kKeys), word.substr(0, equals));
        const std::optional<int> value = equals == std::string_view::npos
                                             ? std::nullopt
                                             : numberOf<int>(word.substr(equals + 1));
        const auto index = static_cast<std::size_t>(key - std::begin(kKeys));
        // An unknown key has index 4, one past the end of seen, so the first test must stop the
        // evaluation before seen[index] is read.
        if (key == std::end(kKeys) || !value || seen[index]) {
            return std::nullopt;
        }
        seen[index] = true;
        *(index < 3 ? fields[index] : &godMode) = *value;
    }
    // An empty name skips the loop and is refused here, as is a name that lacks one of the keys.
    if (!std::all_of(std::begin(seen), std::end(seen), [](bool s) { return s; }) ||
        (godMode != 0 && godMode != 1)) {
        return std::nullopt;
    }
    setup.godMode = godMode == 1;
    return setup;
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text.substr(0, 40)) + (text.size() > 40 ? "...'" : "'");
}

// A key repeated within a section replaces the earlier value. How the values fit together is left
// to checkRecord, since they may come in any order.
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

// A record no game could have left: more wins than games, a best time without a win.
void checkRecord(const GameRecord& record) {
    // add() sets mostKills only for a game that was not won, so it cannot exist with played=5 and
    // won=5. A waves game raises played alone, which is why played=3 with won=0 and no mostKills
    // passes.
    if (record.won > record.played || (record.bestSeconds && record.won == 0) ||
        (record.mostKills && record.won == record.played)) {
        throw ParseError("the record counts more than its games");
    }
}

class RecordsParser {
public:
    explicit RecordsParser(std::string_view text) : text(text) {}

    Records parse() {
        // The version must be on the very first line, ahead of comments and blank lines too. Empty
        // text becomes an empty line here and is refused.
        version(nextLine().value_or(""));
        Records records;
        std::optional<RecordEntry> entry;
        while (const std::optional<std::string_view> line = nextLine()) {
            if (line->empty() || line->front() == '#') {
                continue;
            }
            if (line->front() == '[' && line->back() == ']') {
                finish(entry, records);
                // A single character cannot be both brackets, so the line has at least two and the
                // length cannot wrap below zero.
                entry = section(line->substr(1, line->size() - 2));
                entryLine = lineNumber;
            } else if (const std::size_t equals = line->find('=');
                       entry && equals != std::string_view::npos) {
                // Neither side of the '=' is trimmed, so a space before it becomes part of the key
                // and makes it unknown. A value line ahead of the first heading has no entry to
                // fill and counts as unreadable.
                readValue(line->substr(0, equals), line->substr(equals + 1), entry->record);
            } else {
                throw ParseError("unreadable line " + quoted(*line));
            }
        }
        // No heading follows the last section, so without this call it would be lost.
        finish(entry, records);
        return records;
    }

    int line() const { return lineNumber; }

private:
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
        // A last line without a newline leaves position at size + 1, which the test above also
        // takes as the end; a newline at the end of the text yields no extra empty line.
        position = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return line;
    }

    void version(std::string_view line) const {
        const std::optional<int> found =
            line.starts_with(kMagic) ? numberOf<int>(line.substr(kMagic.size())) : std::nullopt;
        if (!found || *found < 1) {
            throw ParseError("not a records file");
        }
        if (*found > kRecordsFormatVersion) {
            throw ParseError("format version " + std::to_string(*found) +
                             " is newer than this game reads (" +
                             std::to_string(kRecordsFormatVersion) + ")");
        }
    }

    static RecordEntry section(std::string_view name) {
        const std::optional<GameSetup> setup = setupNamed(name);
        if (!setup) {
            throw ParseError("unknown game " + quoted(name));
        }
        return {*setup, {}};
    }

    // A section is judged as a whole once it ends; its faults are its heading's.
    void finish(std::optional<RecordEntry>& entry, Records& records) {
        if (!entry) {
            return;
        }
        const int here = lineNumber;
        lineNumber = entryLine;
        checkRecord(entry->record);
        if (!records.insert(*entry)) {
            throw ParseError("a second section for the same game");
        }
        lineNumber = here;
        entry.reset();
    }

    std::string_view text;
    std::size_t position = 0;
    int lineNumber = 0;
    int entryLine = 0;
};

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
    ++record.played;
    if (outcome.waves) {
        // value_or supplies the game's own result when there is no best yet: a first score of 300
        // gives max(300, 300), and a later 200 leaves the 300.
        record.bestScore = std::max(record.bestScore.value_or(outcome.score), outcome.score);
        record.bestWave = std::max(record.bestWave.value_or(outcome.wave), outcome.wave);
    } else if (outcome.won) {
        ++record.won;
        record.bestSeconds =
            std::min(record.bestSeconds.value_or(outcome.seconds), outcome.seconds);
    } else {
        record.mostKills = std::max(record.mostKills.value_or(outcome.kills), outcome.kills);
    }
}

// Refuses a second entry for a setup and leaves the list as it was; recordOf and add stop at the
// first match and would never reach a second one.
bool Records::insert(const RecordEntry& entry) {
    if (std::any_of(list.begin(), list.end(),
                    [&](const RecordEntry& e) { return e.setup == entry.setup; })) {
        return false;
    }
    list.push_back(entry);
    return true;
}

// Needs the record as it stood before add(), which takes a winning time into bestSeconds and so
// leaves nothing to beat. An equal time is no new best.
bool isNewBest(const GameRecord& before, const GameOutcome& outcome) {
    return outcome.won && (!before.bestSeconds || outcome.seconds < *before.bestSeconds);
}

std::string recordsText(const Records& records) {
    std::string text = std::string(kMagic) + std::to_string(kRecordsFormatVersion) + "\n";
    for (const RecordEntry& entry : records.entries()) {
        const GameRecord& record = entry.record;
        if (&entry != &records.entries().front()) {
            text += "\n";
        }
        text += "[" + sectionName(entry.setup) + "]\n";
        text += std::string(kPlayed) + "=" + std::to_string(record.played) + "\n";
        text += std::string(kWon) + "=" + std::to_string(record.won) + "\n";
        // A missing best is left out, not written as 0: bestTime=0 without a win would be refused
        // by checkRecord when the text is read back.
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
    }
    return text;
}

RecordsReading parseRecords(std::string_view text) {
    // Declared outside the try block so that the handler can still ask it for the line.
    RecordsParser parser(text);
    try {
        return {parser.parse(), {}};
    } catch (const ParseError& error) {
        return {std::nullopt, "line " + std::to_string(parser.line()) + ": " + error.what()};
    }
}
