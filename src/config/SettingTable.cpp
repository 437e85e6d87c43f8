/*
 * Holds the game's settings as one constant table and derives from it what other code needs to
 * read, limit, show, save and compare them. Each row is built by chaining calls on Row and names
 * its field by a pointer to a member of Settings, so readSetting, settingText, sameSetting and
 * copySetting work without knowing which setting they handle. optionRows and setupRows give out
 * sorted lists of pointers into the same table. The rows never change at run time, but a fixed
 * range is stored as a function, because some ranges depend on the arena in play.
 */
#include "config/SettingTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "files/ConfigFile.h"
#include "files/NumberText.h"
#include "render/RenderScale.h"

namespace {

// These are the sizes offered in the options list, not a limit: readSetting stores another size,
// such as 1000, as it is. The row keeps a span over this array, so the array must live as long as
// the table.
constexpr std::array<int, 4> kShadowMapSizes = {512, 1024, 2048, 4096};

// A function although its result is constant, because fixedRange takes a function pointer; that
// lets enemyRange, which has to be worked out anew for each arena, sit in the same table.
constexpr SettingRange mouseSensitivityRange() {
    return {0.0, 360.0};
}

// A gain above 1 would only push the mix towards clipping.
constexpr SettingRange volumeRange() {
    return {0.0, 1.0};
}

// Shared by the three volume rows, which also share volumeRange.
constexpr std::string_view kVolumeReason = "from silence to the sound as it was made";
constexpr SettingRange renderScaleRange() {
    // The row's slider uses the same two constants, so the control spans exactly what a config
    // file may set. A change to either constant moves both.
    return {kLowestRenderScale, kHighestRenderScale};
}

constexpr SettingRange targetFpsRange() {
    return {kLowestTargetFps, kHighestTargetFps};
}

// Builds a row: what every setting has first, then what only some have.
class Row {
public:
    // Takes the field as a pointer to member, which carries both the place of the value in
    // Settings and its C++ type. The type argument says how the text is written, and the two can
    // differ: the screen sides are float fields written as whole numbers.
    constexpr Row(std::string_view key, SettingField field, SettingType type,
                  std::string_view shipped, std::string_view comment) {
        row.key = key;
        row.field = field;
        row.type = type;
        row.shipped = shipped;
        row.comment = comment;
    }

    // Stores the function without calling it, so the range is worked out at each use. Fixed is the
    // kind that limitToArena applies to int fields and usableDecimal to decimals.
    constexpr Row fixedRange(SettingRange (*range)(), std::string_view reason) const {
        Row next = *this;
        next.row.limit.kind = RangeKind::Fixed;
        next.row.limit.range = range;
        next.row.limit.reason = reason;
        return next;
    }

    // Only a description of the upper end is kept, since the number is known only once there is a
    // display or a driver. No range function is set, so code must check for RangeKind::Fixed
    // before it calls limit.range(); limitScreenSize and limitShadowMapSize do the clamping.
    constexpr Row displayRange(std::string_view highest, std::string_view reason) const {
        Row next = *this;
        next.row.limit.kind = RangeKind::Display;
        next.row.limit.displayEnd = highest;
        next.row.limit.reason = reason;
        return next;
    }

    constexpr Row applies(Applies when) const {
        Row next = *this;
        next.row.applies = when;
        return next;
    }

    // A group other than Hidden is what brings a row into optionRows. The position counts within
    // its group, and two rows of one group should not share a position, because std::sort does not
    // keep equal elements in table order.
    constexpr Row shown(OptionsGroup group, int position, std::string_view label,
                        OptionsControl control) const {
        Row next = *this;
        next.row.options.group = group;
        next.row.options.position = position;
        next.row.options.label = label;
        next.row.options.control = control;
        return next;
    }

    // The ends of the control only; they clamp nothing that is read from a file. killsToWin has a
    // slider up to 200 but no range, so a file that says 500 gets 500.
    constexpr Row slider(float lowest, float highest) const {
        Row next = *this;
        next.row.options.sliderLowest = lowest;
        next.row.options.sliderHighest = highest;
        return next;
    }

    // Keeps a view of the list, not a copy, so the list needs static storage.
    constexpr Row choices(std::span<const int> list) const {
        Row next = *this;
        next.row.options.choices = list;
        return next;
    }

    // Keeps a view, as choices does. Once the list is not empty, usableText accepts only its
    // words, and rangeText lists them for a row that has no range.
    constexpr Row words(std::span<const std::string_view> accepted) const {
        Row next = *this;
        next.row.limit.words = accepted;
        return next;
    }

    constexpr Row reacts(Reaction reaction) const {
        Row next = *this;
        next.row.reaction = reaction;
        return next;
    }

    constexpr Row recordedInDemos() const {
        Row next = *this;
        next.row.recordedInDemos = true;
        return next;
    }

    // Part of a setup is part of the game, so a demo records it too.
    constexpr Row partOfSetup(int place) const {
        // Starts from recordedInDemos(), so a setup row needs no call of its own for that. The
        // place must be above 0, since kSetupCount and sortedSetupRows take only such rows.
        Row next = recordedInDemos();
        next.row.setupPlace = place;
        return next;
    }

    // Affects nothing but the blank line that shippedConfigText puts ahead of the row.
    constexpr Row startsParagraph() const {
        Row next = *this;
        next.row.startsParagraph = true;
        return next;
    }

    // Left implicit because the elements of kRows are copy-initialised from Row expressions; with
    // an explicit conversion the table would not compile.
    constexpr operator SettingRow() const { return row; }

private:
    // Value-initialised, so that the parts a chain of calls does not set still have a defined
    // value in the constant table.
    SettingRow row{};
};

constexpr auto kFlag = SettingType::Flag;
constexpr auto kInteger = SettingType::Integer;
constexpr auto kDecimal = SettingType::Decimal;
// A text row, for a std::string field of Settings; with .words() only those, without any text
// that is not blank.
constexpr auto kText = SettingType::Text;

constexpr std::string_view kScreenSideReason =
    "larger cannot be seen whole, and far larger X11 and GL cannot make; below 1 the window is "
    "refused (status 255)";

// Adding a setting: a row here, its field in Settings, and the code that uses the value.
// Reading, limits, the options screen, saving, the shipped file's comments, a demo's header
// (.recordedInDemos()) and the records' setups (.partOfSetup(place)) follow.
constexpr SettingRow kRows[] = {
    Row("screenWidth", &Settings::screenWidth, kInteger, "1280", "Window width in pixels.")
        .displayRange("the primary monitor's width (its largest mode with fullscreen)",
                      kScreenSideReason)
        .applies(Applies::NextStart)
        .startsParagraph(),
    Row("screenHeight", &Settings::screenHeight, kInteger, "720", "Window height in pixels.")
        .displayRange("the primary monitor's height (its largest mode with fullscreen)",
                      kScreenSideReason)
        .applies(Applies::NextStart),
    Row("fullscreen", &Settings::fullscreen, kFlag, "0",
        "1 covers the primary monitor at the size above; 0 opens a window on the desktop.")
        .shown(OptionsGroup::Screen, 0, "Fullscreen", OptionsControl::Checkbox)
        .reacts(Reaction::Fullscreen),
    Row("shadowMapSize", &Settings::shadowMapSize, kInteger, "2048",
        "Side length in texels of the square shadow map. Larger is sharper and slower.")
        .displayRange("the driver's largest texture side", "larger cannot be made")
        .reacts(Reaction::RebuildShadowMap)
        .shown(OptionsGroup::Picture, 4, "Shadow map size", OptionsControl::List)
        .choices(kShadowMapSizes),
    Row("numEnemies", &Settings::numEnemies, kInteger, "10",
        "Number of enemies kept alive while you play.")
        .fixedRange(enemyRange,
                    "the collision world holds 16384 objects, and every cube can have 40 "
                    "bullets in flight")
        .applies(Applies::NextGame)
        .shown(OptionsGroup::Game, 0, "Enemies", OptionsControl::Slider)
        .slider(0.0f, 50.0f)
        .partOfSetup(2),
    Row("killsToWin", &Settings::killsToWin, kInteger, "20",
        "Kills needed to win. 0 or less wins in the first frame.")
        .applies(Applies::NextGame)
        .shown(OptionsGroup::Game, 1, "Kills to win", OptionsControl::Slider)
        .slider(0.0f, 200.0f)
        .partOfSetup(3),
    Row("lives", &Settings::lives, kInteger, "1",
        "Hostile hits you can take, 1 to 9; the last one ends the game.")
        .fixedRange(livesRange,
                    "one is the game as designed; with more than a digit's worth a hit no "
                    "longer matters")
        .applies(Applies::NextGame)
        .shown(OptionsGroup::Game, 2, "Lives", OptionsControl::Slider)
        .slider(1.0f, 9.0f)
        // A demo from before lives has none and reads as 1, the game it was recorded in.
        .partOfSetup(1),
    Row("drawParticles", &Settings::drawParticles, kFlag, "1",
        "1 makes hit bullets and enemies burst into small cubes.")
        .shown(OptionsGroup::Picture, 2, "Particles", OptionsControl::Checkbox)
        // Bursts draw on the random sequence, so whether they happen changes the game.
        .recordedInDemos(),
    Row("particleCount", &Settings::particleCount, kInteger, "10",
        "Base number of small cubes per burst (an enemy bursts into five times as many).")
        .fixedRange(particleCountRange,
                    "an enemy's burst (five times as many) must fit the 65536 particles the "
                    "game keeps at most")
        .shown(OptionsGroup::Picture, 3, "Particle count", OptionsControl::Slider)
        .slider(1.0f, 100.0f)
        .recordedInDemos(),
    Row("particleTTL", &Settings::particleTTL, kInteger, "150",
        "How far particles fly before they vanish; 150 lasts about 1 to 2 seconds.")
        .fixedRange(particleTtlRange, "a particle that far out is past the far plane")
        .recordedInDemos(),
    Row("useCelShade", &Settings::useCelShade, kInteger, "1",
        "Cel shading: 0 smooth lighting, anything else lights in bands.")
        .shown(OptionsGroup::Picture, 0, "Cel shading", OptionsControl::Checkbox),
    Row("drawContours", &Settings::drawContours, kFlag, "1",
        "1 draws black contours around every object.")
        .shown(OptionsGroup::Picture, 1, "Contours", OptionsControl::Checkbox),
    Row("marbleDoomMode", &Settings::marbleDoomMode, kFlag, "0",
        "1 turns the ambient light off: only what the light reaches can be seen.")
        .applies(Applies::NextGame),
    Row("godMode", &Settings::godMode, kFlag, "0",
        "1 makes you invulnerable: a hit neither ends the game nor hides you.")
        // A game that cannot be lost never counts as one that could.
        .partOfSetup(4),
    Row("arena", &Settings::arena, kText, "meadow",
        "The arena games are played in: meadow, another shipped one or one of yours.")
        .applies(Applies::NextGame)
        // Records are kept per arena; the records of before arenas were the meadow's.
        .partOfSetup(5),
    Row("mode", &Settings::mode, kText, "classic",
        // The shipped config.cfg keeps its bytes: daily, the waves of the day, is in
        // docs/settings.md and the manual page.
        "classic plays to a kill target; waves brings numbered waves that grow, and a score.")
        .words(gameModeWords())
        .applies(Applies::NextGame)
        // Records are kept per mode; the records of before modes were Classic games.
        .partOfSetup(6),
    Row("showShadowMap", &Settings::showShadowMap, kFlag, "0",
        "1 shows the shadow map in the lower-left corner (debugging).")
        .applies(Applies::NextStart),
    Row("complexTexture", &Settings::complexTexture, kFlag, "0",
        "0 textures the cubes and the level with noise, 1 with wooden planks.")
        .applies(Applies::NextStart),
    Row("showHud", &Settings::showHud, kFlag, "1",
        "On screen: 1 shows the kills, the game clock and the controls over the scene.")
        .shown(OptionsGroup::Screen, 2, "Show HUD", OptionsControl::Checkbox)
        .startsParagraph(),
    Row("showFps", &Settings::showFps, kFlag, "0",
        "1 adds the frames drawn per second to the on-screen display.")
        .shown(OptionsGroup::Screen, 3, "Show frame rate", OptionsControl::Checkbox),
    Row("mouseSensitivity", &Settings::mouseSensitivity, kDecimal, "0.1",
        "Degrees the view turns per pixel of mouse travel (a decimal number; 0.1 is a tenth).")
        .fixedRange(mouseSensitivityRange,
                    "beyond 360 a single pixel turns the view by more than a full circle")
        .shown(OptionsGroup::Controls, 0, "Mouse sensitivity", OptionsControl::Slider)
        .slider(0.01f, 1.0f),
    Row("invertMouseY", &Settings::invertMouseY, kFlag, "0",
        "1 inverts the vertical mouse: moving the mouse down raises the aim.")
        .shown(OptionsGroup::Controls, 1, "Invert mouse Y", OptionsControl::Checkbox),
    Row("vsync", &Settings::vsync, kFlag, "1",
        "1 waits for the display's refresh before each new frame (no tearing).")
        .shown(OptionsGroup::Screen, 1, "Vsync", OptionsControl::Checkbox)
        .reacts(Reaction::SwapInterval),
    Row("masterVolume", &Settings::masterVolume, kDecimal, "1",
        "Volume of all sound, 0 (silent) to 1 (a decimal number); M in the game mutes it.")
        .fixedRange(volumeRange, kVolumeReason)
        .reacts(Reaction::Volumes)
        .shown(OptionsGroup::Sound, 0, "Volume", OptionsControl::Slider)
        .slider(0.0f, 1.0f)
        .startsParagraph(),
    Row("effectsVolume", &Settings::effectsVolume, kDecimal, "1",
        "Volume of the effects (shots, bursts, jumps) within it, 0 to 1.")
        .fixedRange(volumeRange, kVolumeReason)
        .reacts(Reaction::Volumes)
        .shown(OptionsGroup::Sound, 1, "Effects", OptionsControl::Slider)
        .slider(0.0f, 1.0f),
    Row("musicVolume", &Settings::musicVolume, kDecimal, "0.5",
        "Volume of the music within it, 0 to 1.")
        .fixedRange(volumeRange, kVolumeReason)
        .reacts(Reaction::Volumes)
        .shown(OptionsGroup::Sound, 2, "Music", OptionsControl::Slider)
        .slider(0.0f, 1.0f),
    Row("renderScale", &Settings::renderScale, kDecimal, "1",
        "Without a graphics card: the scene's size as a share of the window's per side (text "
        "stays sharp).")
        .fixedRange(renderScaleRange,
                    "below a quarter the contours and the reticle break up into blocks; above 1 "
                    "is no sharper")
        .shown(OptionsGroup::Performance, 0, "Render scale", OptionsControl::Slider)
        .slider(kLowestRenderScale, kHighestRenderScale)
        .startsParagraph(),
    Row("dynamicResolution", &Settings::dynamicResolution, kFlag, "0",
        "1 lowers the scene's size (to a quarter at most) whenever frames come slower than "
        "targetFps.")
        .shown(OptionsGroup::Performance, 1, "Dynamic resolution", OptionsControl::Checkbox),
    Row("targetFps", &Settings::targetFps, kInteger, "60",
        "The frame rate that dynamic resolution holds.")
        .fixedRange(targetFpsRange, "the range of usual displays' refresh rates")
        .shown(OptionsGroup::Performance, 2, "Target frame rate", OptionsControl::Slider)
        .slider(kLowestTargetFps, kHighestTargetFps),
    Row("cameraAvoidsWalls", &Settings::cameraAvoidsWalls, kFlag, "1",
        "Aids: 1 brings the camera in front of a wall or pillar that would hide you.")
        .shown(OptionsGroup::Controls, 2, "Camera avoids walls", OptionsControl::Checkbox)
        .startsParagraph(),
    Row("showIndicators", &Settings::showIndicators, kFlag, "1",
        "1 points arrows at enemies out of view; red warns of a shot that will pass close.")
        .shown(OptionsGroup::Screen, 4, "Edge indicators", OptionsControl::Checkbox),
    Row("hitFeedback", &Settings::hitFeedback, kFlag, "1",
        "1 flashes kills white, pops the kill count and shakes the view when you are hit.")
        .shown(OptionsGroup::Picture, 5, "Hit feedback", OptionsControl::Checkbox),
};

// Every line starts with # so that the reader skips it. The text ends without a blank line,
// because the first row starts a paragraph and adds one.
constexpr std::string_view kConfigHeader =
    "# Marble Meadow settings. One key=value per line; a line starting with # is a comment.\n"
    "# Values are whole numbers unless said otherwise; for on/off settings 0 is off and "
    "anything\n"
    "# else is on.\n"
    "# The first line that names a key wins.\n";

// Counted at compile time to size the array in sortedOptionRows. The condition must stay the same
// as the one there: if the loop took more rows it would write past the array, and if it took
// fewer, null pointers would reach the sort.
constexpr std::size_t kOptionCount = static_cast<std::size_t>(
    std::count_if(std::begin(kRows), std::end(kRows),
                  [](const SettingRow& row) { return row.options.group != OptionsGroup::Hidden; }));

// Collects pointers, not copies, so an element is the same object that settingTable and
// findSettingRow give out.
std::array<const SettingRow*, kOptionCount> sortedOptionRows() {
    std::array<const SettingRow*, kOptionCount> rows{};
    std::size_t next = 0;
    for (const SettingRow& row : kRows) {
        if (row.options.group != OptionsGroup::Hidden) {
            rows[next++] = &row;
        }
    }
    // Pairs compare by group first, in the order of the enum's values, and then by position. The
    // Screen group thus comes out as fullscreen, vsync, showHud, showFps and showIndicators,
    // although vsync stands after showFps in the table.
    std::sort(rows.begin(), rows.end(), [](const SettingRow* a, const SettingRow* b) {
        return std::pair(a->options.group, a->options.position) <
               std::pair(b->options.group, b->options.position);
    });
    return rows;
}

// The same bond as between kOptionCount and its loop: this condition and the one in
// sortedSetupRows have to change together.
constexpr std::size_t kSetupCount = static_cast<std::size_t>(std::count_if(
    std::begin(kRows), std::end(kRows), [](const SettingRow& row) { return row.setupPlace > 0; }));

std::array<const SettingRow*, kSetupCount> sortedSetupRows() {
    std::array<const SettingRow*, kSetupCount> rows{};
    std::size_t next = 0;
    for (const SettingRow& row : kRows) {
        if (row.setupPlace > 0) {
            rows[next++] = &row;
        }
    }
    // Sorting by place makes the order independent of the table's: lives (1) comes first, although
    // numEnemies (2) and killsToWin (3) stand above it, and then godMode, arena and mode follow.
    std::ranges::sort(rows, {}, &SettingRow::setupPlace);
    return rows;
}

}  // namespace

// Gives the rows in the order written above, which is also their order in the shipped file.
std::span<const SettingRow> settingTable() {
    return kRows;
}

// The key must match exactly, including its case. An unknown key gives a null pointer that the
// caller has to test, as gameSettingRange does.
const SettingRow* findSettingRow(std::string_view key) {
    for (const SettingRow& row : kRows) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

// Meant for fields named in code, where a missing row is a programming mistake, so it throws where
// findSettingRow returns null. Two SettingField values are equal only if they hold the same member
// type and point to the same member, so no other field can match.
const SettingRow& settingRow(SettingField field) {
    const auto found = std::ranges::find(kRows, field, &SettingRow::field);
    if (found == std::end(kRows)) {
        throw std::logic_error("a Settings field without a row in the setting table");
    }
    return *found;
}

std::span<const SettingRow* const> setupRows() {
    // Sorted once, on the first call, and kept until the program ends, so the span stays valid for
    // callers that hold on to it. A local array without static would leave the span dangling.
    static const std::array<const SettingRow*, kSetupCount> rows = sortedSetupRows();
    return rows;
}

std::span<const SettingRow* const> optionRows() {
    // Static for the same reason as in setupRows.
    static const std::array<const SettingRow*, kOptionCount> rows = sortedOptionRows();
    return rows;
}

// Describes a row's accepted values for people to read; reportUnusableValue puts the result after
// "is not". A range takes precedence, and the words count only for a row of kind Any.
std::string rangeText(const SettingRow& row) {
    switch (row.limit.kind) {
        case RangeKind::Fixed: {
            const SettingRange range = row.limit.range();
            std::ostringstream text;
            // A stream prints the double 1.0 as 1, so lives reads "1 to 9"; std::to_string would
            // give "1.000000 to 9.000000".
            text << range.lowest << " to " << range.highest;
            return text.str();
        }
        case RangeKind::Display:
            // The lower end is the same 1 that limitScreenSize and limitShadowMapSize clamp with.
            return "1 to " + std::string(row.limit.displayEnd);
        case RangeKind::Any:
            break;
    }
    if (!row.limit.words.empty()) {
        std::string text;
        for (const std::string_view word : row.limit.words) {
            // Three words a, b and c become "a, b or c". The test for empty text comes first so
            // that a single word, which is both first and last, gets no "or" in front. The last
            // word is recognised by its text, so the words must differ from one another.
            text += (text.empty()                     ? ""
                     : word == row.limit.words.back() ? " or "
                                                      : ", ") +
                    std::string(word);
        }
        return text;
    }
    return row.type == SettingType::Flag ? "0 or 1" : "any";
}

std::string shippedConfigText() {
    std::string text(kConfigHeader);
    for (const SettingRow& row : kRows) {
        if (row.startsParagraph) {
            text += '\n';
        }
        // A row's comment goes out behind a single #, so it must not contain a line break: the
        // rest would stand in the file as a line of its own. The shipped value is copied as text,
        // without a detour through a number. For lives the second line is "lives=1".
        text += "# " + std::string(row.comment) + '\n' + std::string(row.key) + '=' +
                std::string(row.shipped) + '\n';
    }
    return text;
}

// Stores what the game will use for the text, and reportUnusableValue calls it on a fresh Settings
// to learn that value for its message. The member type held in the row picks the branch. Decimals
// and texts leave here already usable, while whole numbers still have to be brought into range.
void readSetting(const SettingRow& row, std::string_view text, Settings& into) {
    if (const auto* flag = std::get_if<bool Settings::*>(&row.field)) {
        // Any number but 0 switches a flag on, so 2 counts as 1.
        into.*(*flag) = configInteger(text) != 0;
    } else if (const auto* whole = std::get_if<int Settings::*>(&row.field)) {
        // Not clamped here, because the ranges of some whole numbers follow the arena in play;
        // limitToArena does it once that is known, and again when it changes.
        into.*(*whole) = configInteger(text);
    } else if (const auto* decimal = std::get_if<float Settings::*>(&row.field)) {
        // A decimal written with a comma takes the shipped value, as one that is not finite
        // does.
        into.*(*decimal) =
            row.type == SettingType::Decimal
                ? usableDecimal(
                      row, configDecimal(text).value_or(std::numeric_limits<float>::quiet_NaN()))
                : static_cast<float>(configInteger(text));
    } else if (const auto* words = std::get_if<std::string Settings::*>(&row.field)) {
        // A word that is not accepted is replaced by the shipped one, so the field never ends up
        // blank through this path.
        into.*(*words) = usableText(row, text);
    }
}

// The counterpart of readSetting. A flag comes back as 0 or 1 whatever number it was read from, so
// a file that said 2 is saved as 1.
std::string settingText(const SettingRow& row, const Settings& from) {
    // The return type is spelled out because std::visit needs the same one for each alternative,
    // and the flag branch alone would give a const char*. if constexpr drops the other branches,
    // which would not compile for every type.
    return std::visit(
        [&from]<typename T>(T Settings::*field) -> std::string {
            const T& value = from.*field;
            if constexpr (std::is_same_v<T, bool>) {
                return value ? "1" : "0";
            } else if constexpr (std::is_same_v<T, int>) {
                return std::to_string(value);
            } else if constexpr (std::is_same_v<T, float>) {
                return numberText(value);
            } else {
                return value;
            }
        },
        row.field);
}

// Compares floats exactly, with no tolerance. A NaN would differ even from itself, but
// usableDecimal keeps it out of the decimals that readSetting stores.
bool sameSetting(const SettingRow& row, const Settings& a, const Settings& b) {
    return std::visit([&a, &b](auto field) { return a.*field == b.*field; }, row.field);
}

// Copies the row's own field and nothing derived from it: after copying screenWidth,
// halfScreenWidth still has its old value.
void copySetting(const SettingRow& row, const Settings& from, Settings& into) {
    std::visit([&from, &into](auto field) { into.*field = from.*field; }, row.field);
}

// Returns the text without the blanks around it, or the shipped value if it is blank or not among
// the row's words. reportUnusableValue compares the result with the trimmed text to see whether it
// was replaced, so the trimming must stay the same in both. The arena row has no words, so any
// name that is not blank passes here.
std::string usableText(const SettingRow& row, std::string_view text) {
    const std::string_view trimmed = trimmedView(text);
    const bool accepted = row.limit.words.empty() ? !trimmed.empty()
                                                  : std::ranges::find(row.limit.words, trimmed) !=
                                                        row.limit.words.end();
    return std::string(accepted ? trimmed : row.shipped);
}

float usableDecimal(const SettingRow& row, float value) {
    // Must come before the clamp: every comparison with NaN is false, so std::clamp would hand it
    // back unchanged. Infinity also takes the shipped value and not the nearer end. The shipped
    // value is returned without a clamp, so it has to lie within the row's range.
    if (!std::isfinite(value)) {
        return configFloat(row.shipped);
    }
    if (row.limit.kind != RangeKind::Fixed) {
        return value;
    }
    const SettingRange range = row.limit.range();
    // std::clamp needs all three arguments to be of one type, hence the casts from double. With
    // the volume range, 1.5 becomes 1 and -0.2 becomes 0.
    return std::clamp(value, static_cast<float>(range.lowest), static_cast<float>(range.highest));
}
