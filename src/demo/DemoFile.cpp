#include "demo/DemoFile.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <type_traits>

#include <GLFW/glfw3.h>

#include "config/SettingLimits.h"
#include "config/SettingTable.h"
#include "config/Settings.h"
#include "files/NumberText.h"
#include "files/TextFile.h"
#include "game/GameModes.h"

namespace {

constexpr std::string_view kMagic = "marble-meadow demo ";
constexpr std::string_view kGameField = "game ";
constexpr std::string_view kFramesLine = "frames";
constexpr std::string_view kSeedField = "seed=";
constexpr std::string_view kArenaHashField = "arenaHash=";
constexpr std::string_view kGamepadField = "pad";
constexpr std::string_view kAwayField = "away";
constexpr std::string_view kPressField = "press";
constexpr std::size_t kGamepadAxes = std::tuple_size_v<decltype(DemoGamepad::axes)>;
// Time, keys, buttons, cursor x and y.
constexpr std::size_t kFrameFields = 5;
// A garbage line is quoted in the message only this far, so a binary file does not flood
// the terminal.
constexpr std::size_t kQuotedLength = 40;
// Window systems place the pointer with 16-bit coordinates, so no cursor offset from a
// point in a window is larger.
constexpr double kLargestCursorOffset = 65536.0;
// A machine asleep overnight in the middle of a recording leaves a gap this long at most; a
// larger one is no recording.
constexpr double kLongestFrameGap = 24.0 * 60.0 * 60.0;
// Ten minutes take about 1 MB, so this is some ten hours of play; a larger file is not a
// recording (--replay /dev/zero grew without end) and would only fill the memory.
constexpr std::size_t kLargestDemoFile = std::size_t{64} << 20;

// The row of a setting a demo's header may carry; null for any other key.
const SettingRow* demoRow(std::string_view key) {
    const SettingRow* const row = findSettingRow(key);
    return row != nullptr && row->recordedInDemos ? row : nullptr;
}

// A line as it can be shown in a message: cut short, control bytes replaced.
std::string shown(std::string_view line) {
    std::string text(line.substr(0, kQuotedLength));
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
            c = '?';
        }
    }
    return "'" + text + (line.size() > kQuotedLength ? "...'" : "'");
}

// Four hex digits, one bit per gamepad button.
std::optional<std::uint16_t> hexBits(std::string_view token) {
    return token.size() == 4 ? numberOf<std::uint16_t>(token, 16) : std::nullopt;
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = line.find(' ', start);
        result.push_back(line.substr(start, space - start));
        if (space == std::string_view::npos) {
            return result;
        }
        start = space + 1;
    }
}

void appendControls(std::string& out, std::uint32_t bits, const std::vector<DemoControl>& table) {
    const std::size_t before = out.size();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if ((bits & (1u << i)) != 0) {
            out += table[i].letter;
        }
    }
    if (out.size() == before) {
        out += '-';
    }
}

std::optional<std::uint32_t> controlBits(std::string_view token,
                                         const std::vector<DemoControl>& table) {
    if (token == "-") {
        return 0u;
    }
    if (token.empty()) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (const char letter : token) {
        std::size_t i = 0;
        while (i < table.size() && table[i].letter != letter) {
            ++i;
        }
        if (i == table.size()) {
            return std::nullopt;
        }
        bits |= 1u << i;
    }
    return bits;
}

// Reads a file's lines one by one and reports errors at the line being read.
class DemoParser {
public:
    DemoParser(std::string_view text, const std::string& name, std::ostream& report)
        : text(text), name(name), report(report) {}

    Demo parse() {
        if (text.empty()) {
            lineNumber = 1;
            fail("empty demo file");
        }
        Demo demo;
        demo.header = header();
        while (const std::optional<std::string_view> line = nextLine()) {
            demo.frames.push_back(frame(*line, demo.frames));
        }
        return demo;
    }

private:
    [[noreturn]] void fail(const std::string& message) const {
        throw DemoError(name + ":" + std::to_string(lineNumber) + ": " + message);
    }

    // The next complete line without its line end; nothing at the end of the text.
    std::optional<std::string_view> nextLine() {
        ++lineNumber;
        if (position == text.size()) {
            return std::nullopt;
        }
        const std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) {
            fail("the file ends in the middle of this line");
        }
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return line;
    }

    std::string_view headerLine() {
        const std::optional<std::string_view> line = nextLine();
        if (!line) {
            fail("the file ends inside the header");
        }
        return *line;
    }

    DemoHeader header() {
        DemoHeader header;
        header.formatVersion = formatVersion(headerLine());
        for (std::string_view line = headerLine(); line != kFramesLine; line = headerLine()) {
            if (line.starts_with(kGameField) && header.gameVersion.empty()) {
                header.gameVersion = line.substr(kGameField.size());
            } else if (line.starts_with(kSeedField)) {
                seed(line.substr(kSeedField.size()), header);
            } else if (line.starts_with(kArenaHashField)) {
                arenaHash(line.substr(kArenaHashField.size()), header);
            } else if (line.find('=') != std::string_view::npos) {
                setting(line, header.settings);
                header.lines.emplace(line.substr(0, line.find('=')), lineNumber);
            } else {
                fail("unreadable header line " + shown(line));
            }
        }
        if (header.gameVersion.empty()) {
            fail("the header names no game version");
        }
        requireSeed(header);
        return header;
    }

    // Without its seed a game of a seeded mode starts from a new random one at each replay,
    // and every replay is another game: such a demo is refused rather than replayed wrong.
    void requireSeed(const DemoHeader& header) {
        const auto mode = header.settings.find("mode");
        if (header.seed || mode == header.settings.end()) {
            return;
        }
        const std::optional<GameMode> seeded = gameModeNamed(mode->second);
        if (!seeded || gameMode(*seeded).seeding == Seeding::Unseeded) {
            return;
        }
        lineNumber = header.lines.at("mode");
        fail(std::string("a ") + gameMode(*seeded).title +
             " demo needs the seed its game started from (a seed= line), and this one has none");
    }

    void arenaHash(std::string_view value, DemoHeader& header) {
        if (header.arenaHash) {
            fail("arenaHash given twice");
        }
        if (value.size() != 16 || value.find_first_not_of("0123456789abcdef") != value.npos) {
            fail("unreadable arenaHash " + shown(value) + " (16 hexadecimal digits)");
        }
        header.arenaHash = std::string(value);
        header.lines.emplace("arenaHash", lineNumber);
    }

    void seed(std::string_view value, DemoHeader& header) {
        if (header.seed) {
            fail("seed given twice");
        }
        header.seed = numberOf<unsigned>(value);
        header.lines.emplace("seed", lineNumber);
        if (!header.seed) {
            fail("unreadable seed " + shown(value));
        }
    }

    int formatVersion(std::string_view line) {
        const std::string expected = std::string(kMagic) + std::to_string(kDemoFormatVersion);
        const std::optional<int> version =
            line.starts_with(kMagic) ? numberOf<int>(line.substr(kMagic.size())) : std::nullopt;
        if (!version || *version < 1) {
            fail("not a demo file (the first line is not \"" + expected + "\")");
        }
        if (*version > kDemoFormatVersion) {
            fail("demo format version " + std::to_string(*version) +
                 " is newer than this game reads (" + std::to_string(kDemoFormatVersion) + ")");
        }
        return *version;
    }

    void setting(std::string_view line, ConfigMap& settings) {
        const std::size_t equals = line.find('=');
        const std::string key(line.substr(0, equals));
        const std::string_view value = line.substr(equals + 1);
        const SettingRow* const row = demoRow(key);
        if (row == nullptr) {
            fail("unknown setting " + shown(key));
        }
        const std::optional<std::string> text = valueText(*row, value);
        if (!text) {
            fail("unreadable value " + shown(value) + " for setting " + key);
        }
        if (!settings.emplace(key, *text).second) {
            fail("setting " + key + " given twice");
        }
    }

    // The value as the settings are to read it; none for a value a recording cannot write.
    std::optional<std::string> valueText(const SettingRow& row, std::string_view value) const {
        if (row.type == SettingType::Text) {
            return usableText(row, value) == value ? std::optional<std::string>(value)
                                                   : std::nullopt;
        }
        const std::optional<int> read = numberOf<int>(value);
        if (!read) {
            return std::nullopt;
        }
        const int used = limited(std::string(row.key), *read);
        return used == *read ? std::string(value) : std::to_string(used);
    }

    // A header value is held to the limits a config file's is, with the same message after
    // the file and line: beyond them a replay crashed or never ended. A recording never
    // writes such a value, so no recorded game replays differently for it.
    int limited(const std::string& key, int value) const {
        const std::optional<SettingRange> range = gameSettingRange(key);
        if (!range) {
            return value;
        }
        std::ostringstream message;
        const int used = clampSetting(key, value, *range, message);
        if (used != value) {
            report << name << ':' << lineNumber << ": " << message.str();
        }
        return used;
    }

    FrameControls frame(std::string_view line, const std::vector<FrameControls>& earlier) {
        const std::vector<std::string_view> field = fields(line);
        if (field.size() < kFrameFields) {
            badFrame(line, "expected time, keys, buttons, cursor x and y");
        }
        FrameControls frame;
        frame.time = required(numberOf<double>(field[0]), line, "time");
        // A game starts at 0, and the player's clock only goes on: past these, a replay's
        // clock ran backwards or grew without end.
        const double before = earlier.empty() ? 0.0 : earlier.back().time;
        if (frame.time < before) {
            badFrame(line, earlier.empty() ? "the time is before the game's start"
                                           : "the time goes backwards");
        }
        if (frame.time - before > kLongestFrameGap) {
            badFrame(line, "the time jumps more than a day past the frame before");
        }
        frame.keys = required(controlBits(field[1], demoKeys()), line, "keys");
        frame.buttons = required(controlBits(field[2], demoButtons()), line, "buttons");
        frame.cursorOffset.x = cursorOffset(field[3], line, "cursor x");
        frame.cursorOffset.y = cursorOffset(field[4], line, "cursor y");
        optionalFields(line, field, frame);
        return frame;
    }

    // The rare parts of a frame, each at most once and in this order: the focus elsewhere,
    // the presses, then the gamepad.
    void optionalFields(std::string_view line, const std::vector<std::string_view>& field,
                        FrameControls& frame) const {
        std::size_t next = kFrameFields;
        if (next < field.size() && field[next] == kAwayField) {
            frame.focused = false;
            ++next;
        }
        if (next < field.size() && field[next] == kPressField) {
            if (field.size() < next + 3) {
                badFrame(line, "expected the pressed keys and buttons");
            }
            frame.pressedKeys =
                required(controlBits(field[next + 1], demoKeys()), line, "pressed keys");
            frame.pressedButtons =
                required(controlBits(field[next + 2], demoButtons()), line, "pressed buttons");
            // A press is a control that is down in its frame.
            if ((frame.pressedKeys & ~frame.keys) != 0 ||
                (frame.pressedButtons & ~frame.buttons) != 0) {
                badFrame(line, "a pressed key or button that is not down");
            }
            next += 3;
        }
        if (next < field.size() && field[next] == kGamepadField) {
            if (field.size() != next + 1 + kGamepadAxes + 1) {
                badFrame(line, "expected six gamepad axes and the gamepad buttons");
            }
            DemoGamepad& pad = frame.gamepad.emplace();
            for (std::size_t i = 0; i < kGamepadAxes; ++i) {
                pad.axes[i] = required(numberOf<float>(field[next + 1 + i]), line, "gamepad axis");
            }
            pad.buttons = required(hexBits(field.back()), line, "gamepad buttons");
            next = field.size();
        }
        if (next != field.size()) {
            badFrame(line, "unexpected " + shown(field[next]));
        }
    }

    // A pointer never travels further than the window system's coordinates reach; one
    // absurd offset (1e308) made the heading NaN for the rest of the game.
    double cursorOffset(std::string_view field, std::string_view line, const char* what) const {
        const double offset = required(numberOf<double>(field), line, what);
        if (std::abs(offset) > kLargestCursorOffset) {
            badFrame(line, std::string(what) + " beyond " +
                               std::to_string(static_cast<int>(kLargestCursorOffset)) + " pixels");
        }
        return offset;
    }

    [[noreturn]] void badFrame(std::string_view line, const std::string& reason) const {
        fail("unreadable frame " + shown(line) + ": " + reason);
    }

    // The field's value, read by the caller; a field that did not read fails the line.
    template <typename T>
    T required(const std::optional<T>& value, std::string_view line, const char* what) const {
        if (!value) {
            badFrame(line, std::string("bad ") + what);
        }
        return *value;
    }

    std::string_view text;
    const std::string& name;
    std::ostream& report;
    std::size_t position = 0;
    int lineNumber = 0;
};

}  // namespace

const std::vector<DemoControl>& demoKeys() {
    // Every key the frame update reads.
    static const std::vector<DemoControl> keys = {
        {GLFW_KEY_W, 'W'}, {GLFW_KEY_A, 'A'},     {GLFW_KEY_S, 'S'},
        {GLFW_KEY_D, 'D'}, {GLFW_KEY_SPACE, '_'},
    };
    return keys;
}

const std::vector<DemoControl>& demoButtons() {
    static const std::vector<DemoControl> buttons = {
        {GLFW_MOUSE_BUTTON_LEFT, 'L'},
        {GLFW_MOUSE_BUTTON_RIGHT, 'R'},
        {GLFW_MOUSE_BUTTON_MIDDLE, 'M'},
    };
    return buttons;
}

Demo readDemo(const std::string& path, std::ostream& report) {
    const TextFile file = readTextFile(path, kLargestDemoFile);
    if (file.unopened) {
        throw DemoError(path + ": cannot open the demo file: " + file.problem);
    }
    if (!file.problem.empty()) {
        throw DemoError(path + ": cannot read the demo file: " + file.problem);
    }
    return parseDemo(file.text, path, report);
}

Demo parseDemo(std::string_view text, const std::string& name, std::ostream& report) {
    return DemoParser(text, name, report).parse();
}

std::string demoHeaderText(const DemoHeader& header) {
    std::string text = std::string(kMagic) + std::to_string(header.formatVersion) + "\n";
    text += std::string(kGameField) + header.gameVersion + "\n";
    for (const auto& [key, value] : header.settings) {
        text += key + "=" + value + "\n";
    }
    if (header.seed) {
        text += std::string(kSeedField) + std::to_string(*header.seed) + "\n";
    }
    if (header.arenaHash) {
        text += std::string(kArenaHashField) + *header.arenaHash + "\n";
    }
    text += std::string(kFramesLine) + "\n";
    return text;
}

std::string demoFrameLine(const FrameControls& frame) {
    std::string line;
    appendNumber(line, frame.time);
    line += ' ';
    appendControls(line, frame.keys, demoKeys());
    line += ' ';
    appendControls(line, frame.buttons, demoButtons());
    line += ' ';
    appendNumber(line, frame.cursorOffset.x);
    line += ' ';
    appendNumber(line, frame.cursorOffset.y);
    if (!frame.focused) {
        line += ' ';
        line += kAwayField;
    }
    if (frame.pressedKeys != 0 || frame.pressedButtons != 0) {
        line += ' ';
        line += kPressField;
        line += ' ';
        appendControls(line, frame.pressedKeys, demoKeys());
        line += ' ';
        appendControls(line, frame.pressedButtons, demoButtons());
    }
    if (frame.gamepad) {
        line += ' ';
        line += kGamepadField;
        for (const float axis : frame.gamepad->axes) {
            line += ' ';
            appendNumber(line, axis);
        }
        char buttons[8];
        std::snprintf(buttons, sizeof buttons, " %04x", frame.gamepad->buttons);
        line += buttons;
    }
    return line;
}

DemoHeader demoHeaderFor(const Settings& settings, std::string_view gameVersion, unsigned seed) {
    DemoHeader header;
    header.gameVersion = gameVersion;
    for (const SettingRow& row : settingTable()) {
        if (row.recordedInDemos) {
            header.settings.emplace(row.key, settingText(row, settings));
        }
    }
    // A game whose random sequence starts from a seed of its own says which.
    if (gameMode(gameModeOf(settings)).seeding != Seeding::Unseeded) {
        header.seed = seed;
    }
    return header;
}

Settings replaySettings(const ConfigMap& localConfig, const ConfigMap& demoSettings) {
    ConfigMap merged = localConfig;
    for (const SettingRow& row : settingTable()) {
        if (row.recordedInDemos) {
            merged.erase(std::string(row.key));
        }
    }
    for (const auto& [key, value] : demoSettings) {
        merged[key] = value;
    }
    return computeSettings(merged);
}
