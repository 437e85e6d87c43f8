#include "overlay/PageWindow.h"

#include <imgui.h>

void beginPageWindow(const char* title, float fontScale) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({display.x * 0.5f, display.y * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
    // A window too small for the whole page gets a scroll bar instead of cut-off rows.
    ImGui::SetNextWindowSizeConstraints({0.0f, 0.0f}, display);
    ImGui::Begin(title, nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetWindowFontScale(fontScale);
}
