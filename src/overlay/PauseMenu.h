#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "overlay/MenuPage.h"

class PageHost;

// What a row of the pause menu does when chosen.
enum class MenuAction { None, Resume, Restart, OpenPage, Quit };

using PageMaker = std::unique_ptr<MenuPage> (*)(PageHost& host);

// One row of the pause menu: a button, and what it does.
struct MenuRow {
    const char* label;
    MenuAction action;
    // For OpenPage: makes the page, once, when the game around it starts.
    PageMaker makePage = nullptr;
    // A key (GLFW's code) that opens the page during play, pausing the game; 0 for none.
    int key = 0;
    // An action that loses the game under way asks first: the question's title and its yes.
    const char* question = nullptr;
    const char* yes = nullptr;
};

// The rows of the pause menu, top to bottom. A new page is one file and one row here.
std::span<const MenuRow> pauseMenu();
