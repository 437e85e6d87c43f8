#pragma once

// What a page of the pause menu is drawn with in a frame: the font scale of its window and what
// the options screen shows of performance as it is now (the share of the window per side the
// scene is drawn at, the frames drawn per second).
struct PageFrame {
    float fontScale = 1.0f;
    float sceneScale = 1.0f;
    double framesPerSecond = 0.0;
};

// What became of the player's choice on a page in the frame drawn last.
enum class PageOutcome {
    // Nothing chosen.
    None,
    // Something done on the page, which stays open (a save).
    Acted,
    // Back to the pause menu.
    Back,
    // A new game with what the page chose, which the page has set up.
    NewGame,
};

// A page of the pause menu, shown in its place while open. What the player chooses in a frame
// changes nothing while the frame is drawn: the page carries it out in apply, after drawing.
class MenuPage {
public:
    virtual ~MenuPage() = default;

    // When the page opens, from the menu or its key.
    virtual void open() {}
    // Draws the page's window; call between ImGui's NewFrame and Render.
    virtual void draw(const PageFrame& frame) = 0;
    // After the frame, while the page is open: carries out what the player chose in it.
    virtual PageOutcome apply() = 0;
};
