#pragma once

#include <string_view>
#include <vector>

#include "overlay/RecordsTable.h"

// The pause menu's records page as one ImGui window in the middle of the screen; call
// between ImGui's NewFrame and Render. `note` says why records are not being saved, when they
// are not. True when the player chose to go back.
bool drawRecordsPage(const std::vector<RecordsRow>& rows, std::string_view note, float fontScale);
