#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/GameModes.h"
#include "overlay/MenuPage.h"

class PageHost;
class Texture2;

// One arena as the New game page offers it.
struct NewGameArena {
    std::string title;
    std::string description;
    // The player's best on it with the chosen setup, in each mode, in the order of GameMode:
    // "Best 1:10.2", or "Not won yet"; "Best score 4150", or "No score yet".
    std::vector<std::string> bests;
    // The GL name of its map (a texture), 0 for none.
    unsigned thumbnail = 0;
};

// What the player has chosen on the page so far; the game keeps it between frames.
struct NewGameChoice {
    int arena = 0;
    GameMode mode = GameMode::Classic;
};

// The pause menu's New game page, in the middle of the screen: the arenas in a row of maps to
// click, the mode beside them, the chosen one's title, description and best in that mode,
// then the presets, which set their values in the options as the options screen's do. Start
// sets up the next game on the arena and mode chosen.
class NewGamePage : public MenuPage {
public:
    explicit NewGamePage(PageHost& host);
    ~NewGamePage() override;

    // The choice starts at the arena and mode played now.
    void open() override;
    void draw(const PageFrame& frame) override;
    PageOutcome apply() override;

private:
    enum class Action { None, Start, Back };

    std::vector<NewGameArena> offered();

    PageHost& host;
    NewGameChoice choice;
    Action chosen = Action::None;
    // The arenas' maps, made the first time the page opens.
    std::vector<std::unique_ptr<Texture2>> maps;
};
