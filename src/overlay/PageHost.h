#pragma once

#include <string>

#include "config/OptionValues.h"
#include "config/Settings.h"

struct Arena;
class ArenaCatalogue;
class RecordKeeper;

// The options' message line: what the last save said, or why something chosen could not be
// done; empty for nothing to say.
struct StatusLine {
    std::string text;
    bool failed = false;
};

// What the pages of the pause menu use of the game around them.
class PageHost {
public:
    virtual ~PageHost() = default;

    // The settings as the options screen has them: what the player chose, including values
    // that wait for the next game. Pages edit them in place.
    virtual OptionValues& options() = 0;
    virtual StatusLine& status() = 0;
    // Takes up the options being chosen, held to their limits, as far as the game takes them
    // up between frames.
    virtual void applyOptions() = 0;
    // Writes the options changed to the player's configuration file; says how on the status
    // line.
    virtual void saveOptions() = 0;
    // The render scale chosen asks for a window with or without samples other than the one
    // the game started with, which only the next start opens.
    virtual bool optionsAwaitNewWindow() const = 0;

    // Read from the file the first time a page asks; games played since are in them.
    virtual RecordKeeper& records() = 0;
    virtual const ArenaCatalogue& arenas() const = 0;
    // The arena played now.
    virtual const Arena& arena() const = 0;
    // Sets up the next game on the arena of that place in the catalogue, in `mode`. An arena
    // whose level cannot be loaded leaves the game where it was, with the reason on the status
    // line.
    virtual void chooseNextGame(int arenaIndex, GameMode mode) = 0;
};
