#pragma once

#include "overlay/MenuPage.h"

class PageHost;

// The pause menu's records page: a row for each setup played (and each preset), and why the
// records are not being saved, when they are not.
class RecordsPage : public MenuPage {
public:
    explicit RecordsPage(PageHost& host) : host(host) {}

    void draw(const PageFrame& frame) override;
    PageOutcome apply() override;

private:
    PageHost& host;
    bool back = false;
};
