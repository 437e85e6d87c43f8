// Every page of the pause menu played three ways in a real context: by mouse, by the keyboard
// alone and by a gamepad alone, each to the same end. The keys and the pad are read through
// the game's own reading of them (menuNavigation) from a script of controls.
#include <cfloat>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "config/Options.h"
#include "game/Arena.h"
#include "game/ArenaCatalogue.h"
#include "gl/support/GlContext.h"
#include "overlay/Overlay.h"
#include "overlay/OverlayFont.h"
#include "overlay/PageHost.h"
#include "overlay/PauseMenu.h"
#include "platform/MenuKeys.h"
#include "records/RecordKeeper.h"
#include "support/ProcessState.h"
#include "support/ScriptedInput.h"

namespace {

// The game around a page, keeping what the page asked of it.
class RecordingHost : public PageHost {
public:
    OptionValues& options() override { return values; }
    StatusLine& status() override { return line; }
    void applyOptions() override { limitOptions(values); }
    void saveOptions() override { ++saves; }
    bool optionsAwaitNewWindow() const override { return false; }
    RecordKeeper& records() override { return keeper; }
    const ArenaCatalogue& arenas() const override { return catalogue; }
    const Arena& arena() const override { return ::arena; }
    void chooseNextGame(int arenaIndex, GameMode mode) override {
        chosenArena = arenaIndex;
        chosenMode = mode;
    }

    OptionValues values = computeSettings({});
    StatusLine line;
    int saves = 0;
    std::optional<int> chosenArena;
    std::optional<GameMode> chosenMode;

private:
    std::ostringstream report;
    RecordKeeper keeper{std::nullopt, std::cerr};
    const ArenaCatalogue catalogue = ArenaCatalogue::find("Assets/Arenas/", {}, "meadow", report);
};

// One thing the player does: a step of the menus, or a key for a page that listens for one.
enum class Step { Up, Down, Left, Right, Activate, Back, KeyJ };

enum class Hand { Mouse, Keyboard, Gamepad };

// A step the mouse has no click for.
constexpr float kNoClick = -1.0f;

const char* handName(Hand hand) {
    switch (hand) {
        case Hand::Mouse:
            return "mouse";
        case Hand::Keyboard:
            return "keyboard";
        case Hand::Gamepad:
            return "gamepad";
    }
    return "";
}

// What a page or the menu came to.
struct Result {
    std::vector<PageOutcome> outcomes;
    std::vector<MenuAction> actions;
    std::vector<std::size_t> rows;
    std::optional<int> chosenArena;
    std::optional<GameMode> chosenMode;
    OptionValues options;
    int saves = 0;

    bool operator==(const Result&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Result& result) {
    out << "outcomes";
    for (const PageOutcome outcome : result.outcomes) {
        out << ' ' << static_cast<int>(outcome);
    }
    out << ", menu";
    for (std::size_t i = 0; i < result.actions.size(); ++i) {
        out << ' ' << static_cast<int>(result.actions[i]) << '@' << result.rows[i];
    }
    out << ", arena " << result.chosenArena.value_or(-1) << ", mode "
        << (result.chosenMode ? static_cast<int>(*result.chosenMode) : -1) << ", saves "
        << result.saves << ", keyJump " << result.options.keyJump << ", invertMouseY "
        << result.options.invertMouseY;
    return out;
}

// A frame of controls as the script holds them for one step.
void holdStep(ScriptedInput& script, Step step, Hand hand, double from, double to) {
    if (hand == Hand::Keyboard) {
        const int keys[] = {GLFW_KEY_UP,    GLFW_KEY_DOWN,  GLFW_KEY_LEFT,
                            GLFW_KEY_RIGHT, GLFW_KEY_ENTER, GLFW_KEY_BACKSPACE};
        script.hold(keys[static_cast<int>(step)], from, to);
        return;
    }
    const int buttons[] = {GLFW_GAMEPAD_BUTTON_DPAD_UP,   GLFW_GAMEPAD_BUTTON_DPAD_DOWN,
                           GLFW_GAMEPAD_BUTTON_DPAD_LEFT, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT,
                           GLFW_GAMEPAD_BUTTON_A,         GLFW_GAMEPAD_BUTTON_B};
    GamepadState pad;
    pad.connected = true;
    pad.buttons[static_cast<std::size_t>(buttons[static_cast<int>(step)])] = true;
    script.holdGamepad(pad, from, to);
}

// Plays a page, or the pause menu itself (`menuRow` of a row that opens no page), in a fresh
// overlay. The keyboard and the gamepad play `steps`; the mouse clicks in turn on the items
// the keyboard chose (where `clicks` holds them), and presses the same raw keys.
class MenuPlayer {
public:
    MenuPlayer(GLFWwindow* window, std::size_t menuRow, Hand hand)
        : overlay(window, findOverlayFont()), hand(hand) {
        const MenuRow& row = pauseMenu()[menuRow];
        if (row.makePage != nullptr) {
            page = row.makePage(host);
            page->open();
        }
        // A window takes a frame to measure itself, and the menus open at rest.
        for (int i = 0; i < 3; ++i) {
            frame({});
        }
    }

    Result play(const std::vector<Step>& steps, std::vector<ImVec2>* clicks) {
        std::size_t click = 0;
        for (const Step step : steps) {
            if (step == Step::KeyJ) {
                ImGui::GetIO().KeysDown[GLFW_KEY_J] = true;
                frame({});
                ImGui::GetIO().KeysDown[GLFW_KEY_J] = false;
                frame({});
                continue;
            }
            if (hand == Hand::Mouse) {
                if (step != Step::Activate) {
                    continue;
                }
                const ImVec2 at = (*clicks)[click++];
                if (std::getenv("MM_MENU_TRACE") != nullptr) {
                    std::cerr << "click " << at.x << "," << at.y << "\n";
                }
                if (at.x == kNoClick) {
                    continue;
                }
                // The pointer rests on the item a frame before the press, as a hand's would: a
                // window that has just opened takes a frame to be hovered.
                frame({}, MenuPointer{at.x, at.y, false});
                frame({}, MenuPointer{at.x, at.y, false});
                frame({}, MenuPointer{at.x, at.y, true});
                frame({}, MenuPointer{at.x, at.y, false});
                continue;
            }
            const ImGuiWindow* before = ImGui::GetCurrentContext()->NavWindow;
            if (step == Step::Activate && clicks != nullptr) {
                clicks->push_back(focusedItemCentre());
            }
            ScriptedInput script;
            holdStep(script, step, hand, 0.0, 1.0);
            script.setTime(0.5);
            frame(menuNavigation(script));
            frame({});
            // Enter or A on a scrolled part of a page steps into it; the mouse reaches its
            // items as they are.
            const ImGuiWindow* after = ImGui::GetCurrentContext()->NavWindow;
            if (step == Step::Activate && clicks != nullptr && after != before &&
                after != nullptr && (after->Flags & ImGuiWindowFlags_ChildWindow) != 0) {
                clicks->back() = {kNoClick, kNoClick};
            }
            if (std::getenv("MM_MENU_TRACE") != nullptr) {
                const ImGuiContext& g = *ImGui::GetCurrentContext();
                std::cerr << "step " << static_cast<int>(step) << " nav "
                          << (g.NavWindow ? g.NavWindow->Name : "-") << " id " << g.NavId
                          << " rect " << (g.NavWindow ? g.NavWindow->NavRectRel[0].Min.x : 0) << ","
                          << (g.NavWindow ? g.NavWindow->NavRectRel[0].Min.y : 0) << "\n";
            }
        }
        result.chosenArena = host.chosenArena;
        result.chosenMode = host.chosenMode;
        result.options = host.values;
        result.saves = host.saves;
        return result;
    }

private:
    void frame(const MenuNavigation& navigation,
               std::optional<MenuPointer> pointer = MenuPointer{-FLT_MAX, -FLT_MAX, false}) {
        OverlayView view;
        view.paused = true;
        view.page = page.get();
        view.navigation = navigation;
        view.pointer = pointer;
        glClear(GL_COLOR_BUFFER_BIT);
        const OverlayCommand command = overlay.draw(view);
        if (command.action != MenuAction::None) {
            result.actions.push_back(command.action);
            result.rows.push_back(command.row);
        }
        if (page != nullptr) {
            if (const PageOutcome outcome = page->apply(); outcome != PageOutcome::None) {
                result.outcomes.push_back(outcome);
            }
        }
    }

    // The middle of the item the keys have stepped to, on the screen; none before the keys
    // have chosen one (the first Enter only shows it).
    static ImVec2 focusedItemCentre() {
        const ImGuiContext& context = *ImGui::GetCurrentContext();
        if (context.NavWindow == nullptr || context.NavId == 0) {
            return {kNoClick, kNoClick};
        }
        // Kept from where the window's content starts, under its title and padding.
        const ImRect rect = context.NavWindow->NavRectRel[0];
        const ImVec2 origin = context.NavWindow->DC.CursorStartPos;
        return {origin.x + (rect.Min.x + rect.Max.x) * 0.5f,
                origin.y + (rect.Min.y + rect.Max.y) * 0.5f};
    }

    RecordingHost host;
    Overlay overlay;
    Hand hand;
    std::unique_ptr<MenuPage> page;
    Result result;
};

std::size_t rowOf(const std::string& label) {
    const std::span<const MenuRow> rows = pauseMenu();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (label == rows[row].label) {
            return row;
        }
    }
    ADD_FAILURE() << "no row " << label;
    return 0;
}

class MenuPagesTest : public ::testing::Test {
protected:
    void SetUp() override { resetProcessState(); }
    void TearDown() override { resetProcessState(); }

    GlContext context{1280, 720};
};

TEST_F(MenuPagesTest, EveryPagePlaysToTheSameEndByMouseKeyboardAndGamepad) {
    using enum Step;
    const struct {
        const char* what;
        const char* row;
        std::vector<Step> steps;
        // What the page or the menu must come to, whichever the hand.
        void (*check)(const Result&);
    } cases[] = {
        {"the menu opens Options",
         "Resume",
         {Down, Down, Down, Activate},
         [](const Result& r) {
             ASSERT_EQ(r.actions.size(), 1u);
             EXPECT_EQ(r.actions[0], MenuAction::OpenPage);
             EXPECT_EQ(r.rows[0], rowOf("Options"));
         }},
        {"Restart asks first, and its yes restarts",
         "Resume",
         {Down, Down, Activate, Up, Up, Activate},
         [](const Result& r) {
             ASSERT_EQ(r.actions.size(), 1u);
             EXPECT_EQ(r.actions[0], MenuAction::Restart);
         }},
        {"New game: the third arena, by its name, in Waves",
         "New game",
         {Right, Right, Down, Activate, Up, Right, Right, Right, Right, Activate, Down, Down, Down,
          Down, Left, Left, Left, Activate},
         [](const Result& r) {
             EXPECT_EQ(r.chosenArena, 2);
             EXPECT_EQ(r.chosenMode, GameMode::Waves);
             EXPECT_EQ(r.outcomes, std::vector<PageOutcome>{PageOutcome::NewGame});
         }},
        {"Options: invert the mouse and save",
         "Options",
         {Down, Down, Activate, Down, Activate, Back, Up, Up, Activate},
         [](const Result& r) {
             EXPECT_TRUE(r.options.invertMouseY);
             EXPECT_EQ(r.saves, 1);
         }},
        {"Controls, from Options: jump on J, saved",
         "Options",
         {Right, Right, Activate, Down, Down, Down, Down, Down, Activate, KeyJ,
          Down,  Down,  Down,     Down, Down, Down, Down, Down, Left,     Activate},
         [](const Result& r) {
             EXPECT_EQ(r.options.keyJump, "J");
             EXPECT_EQ(r.saves, 1);
         }},
        {"Records: Back",
         "Records",
         {Down, Activate},
         [](const Result& r) {
             EXPECT_EQ(r.outcomes, std::vector<PageOutcome>{PageOutcome::Back});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ImVec2> clicks;
        const Result byKeyboard =
            MenuPlayer(context.window(), rowOf(c.row), Hand::Keyboard).play(c.steps, &clicks);
        {
            SCOPED_TRACE("keyboard");
            c.check(byKeyboard);
        }
        for (const Hand hand : {Hand::Gamepad, Hand::Mouse}) {
            SCOPED_TRACE(handName(hand));
            const Result result = MenuPlayer(context.window(), rowOf(c.row), hand)
                                      .play(c.steps, hand == Hand::Mouse ? &clicks : nullptr);
            EXPECT_EQ(result, byKeyboard);
        }
    }
}

// Backspace or B steps back once a press: from a page to the menu, from the menu to the game;
// a question is answered no.
TEST_F(MenuPagesTest, BackStepsBackOnePressAtATime) {
    for (const Hand hand : {Hand::Keyboard, Hand::Gamepad}) {
        SCOPED_TRACE(handName(hand));
        for (const char* row : {"New game", "Options", "Records"}) {
            SCOPED_TRACE(row);
            const Result result =
                MenuPlayer(context.window(), rowOf(row), hand).play({Step::Back}, nullptr);
            EXPECT_EQ(result.outcomes, std::vector<PageOutcome>{PageOutcome::Back});
            EXPECT_EQ(result.saves, 0);
        }
        const Result controls =
            MenuPlayer(context.window(), rowOf("Options"), hand)
                .play({Step::Right, Step::Right, Step::Activate, Step::Back, Step::Back}, nullptr);
        EXPECT_EQ(
            controls.outcomes,
            (std::vector<PageOutcome>{PageOutcome::Acted, PageOutcome::Acted, PageOutcome::Back}))
            << "Controls goes back to Options, Options to the menu";
        const Result menu =
            MenuPlayer(context.window(), rowOf("Resume"), hand).play({Step::Back}, nullptr);
        ASSERT_EQ(menu.actions.size(), 1u);
        EXPECT_EQ(menu.actions[0], MenuAction::Resume);
        const Result question =
            MenuPlayer(context.window(), rowOf("Resume"), hand)
                .play({Step::Down, Step::Down, Step::Activate, Step::Back}, nullptr);
        EXPECT_TRUE(question.actions.empty()) << "the question's no keeps the game";
    }
}

}  // namespace
