#include "overlay/OptionsScreen.h"

#include <array>
#include <string>

#include <imgui.h>

namespace {

// Slider ends: wide enough for every sensible game, narrow enough to aim a slider at.
constexpr float kLeastSensitivity = 0.01f;
constexpr float kMostSensitivity = 1.0f;
constexpr int kMostParticles = 100;
constexpr int kMostEnemies = 50;
constexpr int kMostKillsToWin = 200;
constexpr std::array<int, 4> kShadowMapSizes = {512, 1024, 2048, 4096};
// Slider and box widths in lines of text height.
constexpr float kItemWidth = 8.0f;
constexpr float kWrapWidth = 16.0f;
// The longest label beside a control, which sets a column's width.
constexpr const char* kWidestLabel = "Mouse sensitivity";

const ImVec4 kNoteColour{0.75f, 0.75f, 0.75f, 1.0f};
const ImVec4 kFailColour{1.0f, 0.42f, 0.42f, 1.0f};

// A size from the file that is not in the list still shows, as itself.
void shadowMapSizeCombo(int& size) {
    const std::string current = std::to_string(size);
    if (!ImGui::BeginCombo("Shadow map size", current.c_str())) {
        return;
    }
    for (const int choice : kShadowMapSizes) {
        const std::string label = std::to_string(choice);
        if (ImGui::Selectable(label.c_str(), choice == size)) {
            size = choice;
        }
    }
    ImGui::EndCombo();
}

// The shaders take any non-zero number as on; an untouched box keeps the number.
void celShadeCheckbox(int& useCelShade) {
    bool on = useCelShade != 0;
    if (ImGui::Checkbox("Cel shading", &on)) {
        useCelShade = on ? 1 : 0;
    }
}

void controlsSection(OptionValues& values) {
    ImGui::SliderFloat("Mouse sensitivity", &values.mouseSensitivity, kLeastSensitivity,
                       kMostSensitivity, "%.2f");
    ImGui::Checkbox("Invert mouse Y", &values.invertMouseY);
}

void pictureSection(OptionValues& values) {
    celShadeCheckbox(values.useCelShade);
    ImGui::Checkbox("Contours", &values.drawContours);
    ImGui::Checkbox("Particles", &values.drawParticles);
    ImGui::SliderInt("Particle count", &values.particleCount, 1, kMostParticles);
    shadowMapSizeCombo(values.shadowMapSize);
}

void screenSection(OptionValues& values) {
    ImGui::Checkbox("Fullscreen", &values.fullscreen);
    ImGui::Checkbox("Vsync", &values.vsync);
    ImGui::Checkbox("Show HUD", &values.showHud);
    ImGui::Checkbox("Show frame rate", &values.showFps);
}

void gameSection(OptionValues& values, bool awaitsRestart) {
    ImGui::SliderInt("Enemies", &values.numEnemies, 0, kMostEnemies);
    ImGui::SliderInt("Kills to win", &values.killsToWin, 0, kMostKillsToWin);
    ImGui::PushStyleColor(ImGuiCol_Text, kNoteColour);
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + ImGui::GetFontSize() * kWrapWidth);
    ImGui::TextUnformatted(awaitsRestart ? "Enemies and kills to win apply when you restart."
                                         : "Enemies and kills to win apply at the next game.");
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

}  // namespace

OptionsChoice drawOptionsScreen(OptionValues& values, const OptionsContext& context) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({display.x * 0.5f, display.y * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
    // A window too small for the whole screen gets a scroll bar instead of cut-off controls.
    ImGui::SetNextWindowSizeConstraints({0.0f, 0.0f}, display);
    ImGui::Begin("Options", nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetWindowFontScale(context.fontScale);
    const float itemWidth = ImGui::GetFontSize() * kItemWidth;
    // Two columns, so the screen fits a window of any usual shape; one where two would not fit
    // side by side.
    const ImGuiStyle& style = ImGui::GetStyle();
    const float column = itemWidth + style.ItemInnerSpacing.x +
                         ImGui::CalcTextSize(kWidestLabel).x + 2.0f * style.CellPadding.x;
    const int columns = 2.0f * column + 2.0f * style.WindowPadding.x <= display.x ? 2 : 1;
    if (ImGui::BeginTable("##columns", columns, ImGuiTableFlags_SizingFixedFit)) {
        ImGui::TableNextColumn();
        ImGui::PushItemWidth(itemWidth);
        controlsSection(values);
        ImGui::Separator();
        pictureSection(values);
        ImGui::PopItemWidth();
        if (columns == 1) {
            ImGui::Separator();
        }
        ImGui::TableNextColumn();
        ImGui::PushItemWidth(itemWidth);
        screenSection(values);
        ImGui::Separator();
        gameSection(values, context.awaitsRestart);
        ImGui::PopItemWidth();
        ImGui::EndTable();
    }
    ImGui::Separator();

    OptionsChoice choice = OptionsChoice::None;
    if (ImGui::Button("Save")) {
        choice = OptionsChoice::Save;
    }
    ImGui::SameLine();
    if (ImGui::Button("Back")) {
        choice = OptionsChoice::Back;
    }
    if (!context.saveMessage.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, context.saveFailed ? kFailColour : kNoteColour);
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * kWrapWidth);
        ImGui::TextUnformatted(context.saveMessage.data(),
                               context.saveMessage.data() + context.saveMessage.size());
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
    }
    ImGui::End();
    return choice;
}
