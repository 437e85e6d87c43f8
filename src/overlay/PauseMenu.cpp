/*
 * Holds the pause menu's rows as one constant table, top to bottom, and hands it out as a span, so
 * callers keep no copy.
 */
#include "overlay/PauseMenu.h"

#include <GLFW/glfw3.h>

#include "overlay/NewGamePage.h"
#include "overlay/OptionsScreen.h"
#include "overlay/RecordsPage.h"

namespace {

// Each instantiation is a plain function, so a row can store its address as a PageMaker.
template <typename Page>
std::unique_ptr<MenuPage> make(PageHost& host) {
    return std::make_unique<Page>(host);
}

const MenuRow kPauseMenu[] = {
    {"Resume", MenuAction::Resume},
    {"New game", MenuAction::OpenPage, make<NewGamePage>, GLFW_KEY_N},
    {"Restart", MenuAction::Restart, nullptr, 0, "RESTART?", "Yes, start again"},
    {"Options", MenuAction::OpenPage, make<OptionsPage>},
    {"Records", MenuAction::OpenPage, make<RecordsPage>},
    {"Quit", MenuAction::Quit, nullptr, 0, "QUIT?", "Yes, quit"},
};

}  // namespace

std::span<const MenuRow> pauseMenu() {
    return kPauseMenu;
}
