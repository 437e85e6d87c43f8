#pragma once

#include <array>
#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "files/ConfigFile.h"

struct Settings;

// A demo is a text file: a header, then one line per frame with the clock value handed to
// the frame update and the controls that update read. Replaying the lines through the frame
// update plays the identical game, because the simulation draws on nothing else (the random
// sequence is the fixed unseeded one).
//
//     marble-meadow demo 1
//     game 1.0.0
//     numEnemies=10          every setting that changes the simulation, as in config.cfg
//     ...
//     frames
//     1.2817036 - - 0 0      time, keys, mouse buttons, cursor x and y offset
//     1.2983702 WA L -3 1.5
//     1.3150368 _ - 0 0 away pad 0 0 0.25 0 -1 -1 0001
//
// Keys are letters (W, A, S, D; '_' is the space bar), buttons L, R and M, '-' for none.
// The cursor offset is measured from where the game last put the cursor, so it does not
// depend on the window size. A line may end with "away" (the window had lost the focus),
// then with "press" and the keys and buttons that went down since the previous frame (they
// act in the frame's first simulation step only, the others in every step), then with
// "pad", six gamepad axes and the gamepad buttons as four hex digits. Numbers are written
// in their shortest exact form, so the file reads back to the same bits. Ten minutes at 60 frames a
// second are about 1 MB.
inline constexpr int kDemoFormatVersion = 1;

// GLFW's gamepad state: axes in GLFW's order, one bit per button in GLFW's order.
struct DemoGamepad {
    std::array<float, 6> axes{};
    std::uint16_t buttons = 0;

    bool operator==(const DemoGamepad&) const = default;
};

// What one frame update read.
struct FrameControls {
    // The clock value of the frame; the frame delta is its distance from the previous one.
    double time = 0.0;
    // One bit per entry of demoKeys() and demoButtons().
    std::uint32_t keys = 0;
    std::uint32_t buttons = 0;
    // Of those, the ones pressed since the previous frame rather than held through it.
    std::uint32_t pressedKeys = 0;
    std::uint32_t pressedButtons = 0;
    glm::dvec2 cursorOffset{0.0, 0.0};
    // Whether the game's window had the keyboard focus.
    bool focused = true;
    // None when no gamepad was connected.
    std::optional<DemoGamepad> gamepad;

    bool operator==(const FrameControls&) const = default;
};

// A control a demo records: its GLFW code and its letter in the file.
struct DemoControl {
    int code;
    char letter;
};
const std::vector<DemoControl>& demoKeys();
const std::vector<DemoControl>& demoButtons();

struct DemoHeader {
    int formatVersion = kDemoFormatVersion;
    std::string gameVersion;
    // The simulation settings, key to value text as config.cfg writes them.
    ConfigMap settings;
    // "seed=N": where the game's random sequence began, for a mode that seeds it per game;
    // none for the Classic mode's unseeded sequence.
    std::optional<unsigned> seed;
    // "arenaHash=XXXXXXXXXXXXXXXX": the arena's file and model as they were recorded on
    // (arenaHash in game/ArenaHash.h); none in a demo recorded before there was one, which
    // replays on the arena as it is.
    std::optional<std::string> arenaHash;
    // The line each header key was read on ("arena", "mode", "seed", "arenaHash", ...), for
    // a message about its value found after the reading.
    std::map<std::string, int, std::less<>> lines;
};

struct Demo {
    DemoHeader header;
    std::vector<FrameControls> frames;
};

// A demo file that cannot be read or written. The message names the file and, for a
// file's content, the line: "demos/a.demo:12: unreadable frame ...".
class DemoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks the whole file. A file that ends after a complete line is a demo that
// ends there; a missing or empty file, one that is not a regular file or holds more than
// 64 MiB, a line cut short, a line that cannot be read, a newer format and a header whose
// settings cannot be read throw DemoError. A header setting beyond its limits
// (gameSettingRange) is clamped, with a line on `report` naming the file and the line.
Demo readDemo(const std::string& path, std::ostream& report = std::cerr);

// The same for text already in memory; `name` stands for the file in messages.
Demo parseDemo(std::string_view text, const std::string& name, std::ostream& report = std::cerr);

// The header lines, through "frames", each ending in a line feed.
std::string demoHeaderText(const DemoHeader& header);

// One frame's line, without its line feed.
std::string demoFrameLine(const FrameControls& frame);

// The header of a game recorded now: this game's version, its simulation settings and, in a
// mode that seeds its random sequence, the seed its game started from (Classic never seeds,
// so its games all start from 1).
DemoHeader demoHeaderFor(const Settings& settings, std::string_view gameVersion, unsigned seed = 1);

// The settings for replaying a demo: the local configuration for everything the player
// sees, the demo's header for everything that changes the simulation. A simulation setting
// the header lacks (a demo from a game that did not have it yet) takes its shipped value.
Settings replaySettings(const ConfigMap& localConfig, const ConfigMap& demoSettings);
