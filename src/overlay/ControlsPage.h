#pragma once

#include <cstddef>
#include <optional>

#include "overlay/MenuPage.h"

class PageHost;

// The Controls page, opened from the options screen: each control with its key or mouse button and
// a Change button that listens for the next key or button pressed, what else that key does when it
// is shared, the shipped keys back, Save and Back (to the options screen). A change is taken up at
// once; Save keeps it in the player's configuration file with the options.
class ControlsPage : public MenuPage {
public:
    explicit ControlsPage(PageHost& host) : host(host) {}

    void open() override;
    void draw(const PageFrame& frame) override;
    PageOutcome apply() override;

private:
    enum class Action { None, Save, Back };

    void listen(bool back);

    PageHost& host;
    // The control whose Change was chosen and that waits for its key.
    std::optional<std::size_t> listening;
    Action chosen = Action::None;
};
