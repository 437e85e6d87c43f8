#pragma once

// Begins a page of the pause menu (records, new game) as one ImGui window in the middle of the
// screen, sized to what it holds but never larger than the screen, at the given font scale;
// the caller adds the rows and calls ImGui::End.
void beginPageWindow(const char* title, float fontScale);
