#include "config/SettingLimits.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>

#include "config/SettingTable.h"
#include "config/Settings.h"
#include "game/Arena.h"
#include "game/Bullet.h"
#include "game/CollisionWorld.h"
#include "game/Player.h"
#include "game/Rules.h"
#include "particles/ParticleSystem.h"

namespace {

// The longest a bullet can stay in the arena in play: it is removed once it is beyond the
// bullet range on any axis, so no straight flight inside that cube is longer than its diagonal.
float longestBulletFlight() {
    return 2.0f * arena.bulletRange * std::sqrt(3.0f) / kBulletSpeed;
}

// Every cube fires at most once per kShotInterval, so this many of its bullets can be in
// flight at once, counting the one just fired.
int bulletsPerShooter() {
    return static_cast<int>(std::ceil(longestBulletFlight() / kShotInterval)) + 1;
}

// Collision objects that are there whatever the settings: the level and the player with its
// bullets, plus the celebration after a win, whose enemy of the moment may fire once before
// it is removed, every kCelebrationInterval.
int fixedProxies() {
    return 1 + (1 + bulletsPerShooter()) +
           (1 + static_cast<int>(std::ceil(longestBulletFlight() / kCelebrationInterval)));
}

// An enemy's burst is five times particleCount; the biggest burst must fit in the particle
// store, which holds kMaxParticles. (At a million a few bursts took gigabytes, and five
// times 429496730 overflows.)
constexpr int kMostParticlesPerBurst = static_cast<int>(kMaxParticles / 5);

// A particle travels three units of particleTTL per unit of distance along its direction.
// At five times the far plane (1500 in the meadow) a particle with a direction of length 1 is
// beyond the far plane from anywhere in the arena, so a longer life shows nothing more; it
// only keeps particles in memory.
int longestParticleTravel() {
    return static_cast<int>(5.0f * arena.farPlane);
}

// Whether atoi, or atof for a decimal, finds a number at the start of the text.
bool startsWithNumber(std::string_view text, SettingType type) {
    const std::string copy(text);
    char* end = nullptr;
    if (type == SettingType::Decimal) {
        std::strtof(copy.c_str(), &end);
    } else {
        std::strtol(copy.c_str(), &end, 10);
    }
    return end != copy.c_str();
}

// A whole number as written: digits after an optional sign and nothing else, so that its
// reading is the number the player sees ("1e39" is not: it reads as 1).
bool isPlainInteger(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The text of a key in the configuration, when the value `read` came from there; nothing
// when it came from elsewhere (the shipped value, a command-line option).
std::optional<std::string> writtenText(std::string_view key, long long read) {
    const auto found = configMap.find(std::string(key));
    if (found == configMap.end() || configInteger(found->second) != read) {
        return std::nullopt;
    }
    return found->second;
}

// The start of a line about a whole-number value: the key and its text as written, and what
// the text was read as when that is not plain ("targetFps=abc is not a number",
// "targetFps=1e39 reads as 1,", "targetFps=5").
std::string valueAsWritten(std::string_view key, std::string_view text, long long read) {
    std::string line = std::string(key) + '=' + std::string(text);
    if (!startsWithNumber(text, SettingType::Integer)) {
        return line + " is not a number";
    }
    if (!isPlainInteger(trimmedView(text))) {
        return line + " reads as " + std::to_string(read) + ",";
    }
    return line + " is";
}

// One line for a whole number held to its range, quoting the text as written.
template <typename T>
T limitWritten(std::string_view key, std::string_view text, T read, SettingRange range,
               std::ostream& report) {
    const T used = std::clamp(read, static_cast<T>(range.lowest), static_cast<T>(range.highest));
    if (used == read) {
        return used;
    }
    const std::string start = valueAsWritten(key, text, static_cast<long long>(read));
    if (start.ends_with(" is not a number")) {
        report << start << "; using " << used << '\n';
    } else {
        report << start << " out of range [" << static_cast<T>(range.lowest) << ", "
               << static_cast<T>(range.highest) << "]; using " << used << '\n';
    }
    return used;
}

// A limit known only once the display is asked: the configuration's text is quoted when the
// value came from it.
template <typename T>
T limitShown(std::string_view key, T value, SettingRange range, std::ostream& report) {
    if (const auto text = writtenText(key, static_cast<long long>(value))) {
        return limitWritten(key, *text, value, range, report);
    }
    return clampSetting(key, value, range, report);
}

void limitScreenSide(std::string_view key, float& side, float& half, int largest,
                     std::ostream& report) {
    const int pixels = wholePixels(side);
    if (pixels < 1) {
        return;
    }
    const int used = limitShown(key, pixels, {1.0, double(std::max(largest, 1))}, report);
    if (used != pixels) {
        side = static_cast<float>(used);
        half = side * 0.5f;
    }
}

std::string usedText(const SettingRow& row, std::string_view text) {
    Settings used = computeSettings(ConfigMap{{std::string(row.key), std::string(text)}});
    std::ostringstream ignored;
    limitGameSettings(used, ignored);
    std::ostringstream value;
    std::visit([&](auto field) { value << used.*field; }, row.field);
    return value.str();
}

// A decimal written with a comma ("0,5", read as 0 it muted the music without a word), like
// one that is not finite, plays the shipped value.
void reportUnusableDecimal(const SettingRow& row, std::string_view text, std::ostream& report) {
    const std::string written = std::string(row.key) + '=' + std::string(text);
    const std::optional<float> value = configDecimal(text);
    if (!startsWithNumber(text, SettingType::Decimal)) {
        report << written << " is not a number; using " << usedText(row, text) << '\n';
    } else if (!value) {
        report << written << " has a decimal comma, which the game does not read; using "
               << usedText(row, text) << '\n';
    } else if (!std::isfinite(*value)) {
        report << written << " is not a finite number; using " << usedText(row, text) << '\n';
    } else if (row.limit.kind == RangeKind::Fixed) {
        const SettingRange range = row.limit.range();
        const auto lowest = static_cast<float>(range.lowest);
        const auto highest = static_cast<float>(range.highest);
        if (*value < lowest || *value > highest) {
            report << written << " is out of range [" << lowest << ", " << highest << "]; using "
                   << usedText(row, text) << '\n';
        }
    }
}

}  // namespace

// One line for each value the game cannot use as written, quoting it and naming the value
// used. A display's limits are applied, and told, once it is known.
void reportUnusableValue(const SettingRow& row, std::string_view text, std::ostream& report) {
    if (row.type == SettingType::Text) {
        if (usableText(row, text) != trimmedView(text)) {
            report << row.key << '=' << text
                   << (row.limit.words.empty() ? " is blank" : " is not " + rangeText(row))
                   << "; using " << usableText(row, text) << '\n';
        }
        return;
    }
    if (row.type == SettingType::Decimal) {
        reportUnusableDecimal(row, text, report);
        return;
    }
    if (row.limit.kind == RangeKind::Fixed) {
        const int read = configInteger(text);
        if (limitWritten(row.key, text, read, row.limit.range(), report) == read &&
            !startsWithNumber(text, row.type)) {
            report << row.key << '=' << text << " is not a number; using " << read << '\n';
        }
    } else if (row.limit.kind == RangeKind::Any && !startsWithNumber(text, row.type)) {
        report << row.key << '=' << text << " is not a number; using " << usedText(row, text)
               << '\n';
    }
}

namespace {

void noteImpossibleScreenSide(std::string_view key, float side, std::ostream& report) {
    const int pixels = wholePixels(side);
    if (pixels >= 1) {
        return;
    }
    const std::optional<std::string> text = writtenText(key, pixels);
    if (text && !startsWithNumber(*text, SettingType::Integer)) {
        report << key << '=' << *text << " is not a number: no window can have a side of 0\n";
        return;
    }
    report << key << '=' << text.value_or(std::to_string(pixels))
           << " is below 1: no window can have it\n";
}

// Brings the whole numbers with a fixed range into it; the line for each is told on `report`
// when there is one.
void clampToFixedRanges(Settings& settings, std::ostream* report) {
    std::ostringstream untold;
    for (const SettingRow& row : settingTable()) {
        if (row.limit.kind != RangeKind::Fixed) {
            continue;
        }
        if (const auto* field = std::get_if<int Settings::*>(&row.field)) {
            settings.*(*field) = clampSetting(row.key, settings.*(*field), row.limit.range(),
                                              report != nullptr ? *report : untold);
        }
    }
}

}  // namespace

template <typename T>
T clampSetting(std::string_view key, T value, SettingRange range, std::ostream& report) {
    const T lowest = static_cast<T>(range.lowest);
    const T highest = static_cast<T>(range.highest);
    const T used = std::clamp(value, lowest, highest);
    if (used != value) {
        report << key << '=' << value << " is out of range [" << lowest << ", " << highest
               << "]; using " << used << '\n';
    }
    return used;
}

template int clampSetting(std::string_view, int, SettingRange, std::ostream&);
template float clampSetting(std::string_view, float, SettingRange, std::ostream&);

SettingRange enemyRange() {
    // Each enemy is one collision object plus its bullets in flight; together with the
    // fixed objects they never exceed the broadphase, which has no room for one more.
    return {0.0, double((kMaxCollisionProxies - fixedProxies()) / (1 + bulletsPerShooter()))};
}

SettingRange particleCountRange() {
    return {0.0, double(kMostParticlesPerBurst)};
}

SettingRange particleTtlRange() {
    return {0.0, double(longestParticleTravel())};
}

void reportUnusableValues(const ConfigMap& map, std::ostream& report) {
    for (const SettingRow& row : settingTable()) {
        if (const auto found = map.find(std::string(row.key)); found != map.end()) {
            reportUnusableValue(row, found->second, report);
        }
    }
}

SettingRange livesRange() {
    return {1.0, 9.0};
}

std::optional<SettingRange> gameSettingRange(std::string_view key) {
    const SettingRow* const row = findSettingRow(key);
    if (row == nullptr || row->limit.kind != RangeKind::Fixed ||
        !std::holds_alternative<int Settings::*>(row->field)) {
        return std::nullopt;
    }
    return row->limit.range();
}

void limitGameSettings(Settings& settings, std::ostream& report) {
    noteImpossibleScreenSide(settingRow(&Settings::screenHeight).key, settings.screenHeight,
                             report);
    noteImpossibleScreenSide(settingRow(&Settings::screenWidth).key, settings.screenWidth, report);
    // Told by reportUnusableValues, with the text as the player wrote it.
    clampToFixedRanges(settings, nullptr);
}

void limitToArena(Settings& settings, std::ostream& report) {
    clampToFixedRanges(settings, &report);
}

void limitScreenSize(Settings& settings, int widest, int tallest, std::ostream& report) {
    limitScreenSide(settingRow(&Settings::screenHeight).key, settings.screenHeight,
                    settings.halfScreenHeight, tallest, report);
    limitScreenSide(settingRow(&Settings::screenWidth).key, settings.screenWidth,
                    settings.halfScreenWidth, widest, report);
}

void limitShadowMapSize(Settings& settings, int largestTexture, std::ostream& report) {
    settings.shadowMapSize =
        limitShown(settingRow(&Settings::shadowMapSize).key, settings.shadowMapSize,
                   {1.0, double(std::max(largestTexture, 1))}, report);
}
