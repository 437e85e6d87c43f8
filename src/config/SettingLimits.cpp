#include "config/SettingLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>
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

void limitScreenSide(std::string_view key, float& side, float& half, int largest,
                     std::ostream& report) {
    const int pixels = wholePixels(side);
    if (pixels < 1) {
        return;
    }
    const int used = clampSetting(key, pixels, {1.0, double(std::max(largest, 1))}, report);
    if (used != pixels) {
        side = static_cast<float>(used);
        half = side * 0.5f;
    }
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

}  // namespace

void reportUnusableValue(const SettingRow& row, std::string_view text, std::ostream& report) {
    Settings used;
    readSetting(row, text, used);
    const auto usedText = [&]() {
        std::ostringstream value;
        std::visit([&](auto field) { value << used.*field; }, row.field);
        return value.str();
    };
    if (row.type == SettingType::Text) {
        if (usableText(row, text) != trimmedView(text)) {
            report << row.key << '=' << text
                   << (row.limit.words.empty() ? " is blank" : " is not " + rangeText(row))
                   << "; using " << usedText() << '\n';
        }
        return;
    }
    if (!startsWithNumber(text, row.type)) {
        report << row.key << '=' << text << " is not a number; using " << usedText() << '\n';
        return;
    }
    if (row.type != SettingType::Decimal) {
        return;
    }
    const float value = configFloat(text);
    if (!std::isfinite(value)) {
        report << row.key << '=' << text << " is not a finite number; using " << usedText() << '\n';
    } else if (row.limit.kind == RangeKind::Fixed) {
        clampSetting(row.key, value, row.limit.range(), report);
    }
}

namespace {

void noteImpossibleScreenSide(std::string_view key, float side, std::ostream& report) {
    if (wholePixels(side) < 1) {
        report << key << '=' << wholePixels(side) << " is below 1: no window can have it\n";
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
    limitToArena(settings, report);
}

void limitToArena(Settings& settings, std::ostream& report) {
    for (const SettingRow& row : settingTable()) {
        if (row.limit.kind != RangeKind::Fixed) {
            continue;
        }
        if (const auto* field = std::get_if<int Settings::*>(&row.field)) {
            settings.*(*field) =
                clampSetting(row.key, settings.*(*field), row.limit.range(), report);
        }
    }
}

void limitScreenSize(Settings& settings, int widest, int tallest, std::ostream& report) {
    limitScreenSide(settingRow(&Settings::screenHeight).key, settings.screenHeight,
                    settings.halfScreenHeight, tallest, report);
    limitScreenSide(settingRow(&Settings::screenWidth).key, settings.screenWidth,
                    settings.halfScreenWidth, widest, report);
}

void limitShadowMapSize(Settings& settings, int largestTexture, std::ostream& report) {
    settings.shadowMapSize =
        clampSetting(settingRow(&Settings::shadowMapSize).key, settings.shadowMapSize,
                     {1.0, double(std::max(largestTexture, 1))}, report);
}
