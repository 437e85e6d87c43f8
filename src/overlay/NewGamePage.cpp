#include "overlay/NewGamePage.h"

#include <cstdint>

#include <imgui.h>

#include "overlay/PageWindow.h"

#include "overlay/OptionsScreen.h"

namespace {

// A map's side, in lines of text height.
constexpr float kThumbnailLines = 6.0f;
// Text wraps at this many lines of text height.
constexpr float kWrapWidth = 30.0f;
const ImVec4 kChosenFrame{1.0f, 0.85f, 0.3f, 1.0f};

// Each arena's map as a button, the chosen one framed; clicking one chooses it.
void arenaRow(const std::vector<NewGameArena>& arenas, NewGameChoice& choice) {
    const float side = ImGui::GetFontSize() * kThumbnailLines;
    for (int i = 0; i < static_cast<int>(arenas.size()); ++i) {
        const NewGameArena& arena = arenas[static_cast<std::size_t>(i)];
        if (i > 0) {
            ImGui::SameLine();
        }
        ImGui::PushID(i);
        ImGui::BeginGroup();
        const bool chosen = i == choice.arena;
        ImGui::PushStyleColor(ImGuiCol_Button, chosen ? kChosenFrame : ImVec4(0, 0, 0, 0));
        const auto texture =
            reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(arena.thumbnail));
        if (arena.thumbnail != 0 ? ImGui::ImageButton(texture, {side, side})
                                 : ImGui::Button("##map", {side, side})) {
            choice.arena = i;
        }
        ImGui::PopStyleColor();
        ImGui::TextUnformatted(arena.title.c_str());
        ImGui::EndGroup();
        ImGui::PopID();
    }
}

// Classic or Waves, as two buttons of which one is chosen.
void modeChoice(NewGameChoice& choice) {
    ImGui::TextUnformatted("Mode");
    if (ImGui::RadioButton("Classic", !choice.waves)) {
        choice.waves = false;
    }
    ImGui::SameLine();
    if (ImGui::RadioButton("Waves", choice.waves)) {
        choice.waves = true;
    }
}

}  // namespace

NewGameAction drawNewGamePage(const std::vector<NewGameArena>& arenas, NewGameChoice& choice,
                              OptionValues& options, float fontScale) {
    beginPageWindow("New game", fontScale);
    if (choice.arena < 0 || choice.arena >= static_cast<int>(arenas.size())) {
        choice.arena = 0;
    }
    arenaRow(arenas, choice);
    ImGui::SameLine();
    ImGui::BeginGroup();
    modeChoice(choice);
    ImGui::EndGroup();
    ImGui::Separator();
    // As wide as the text wraps, whichever arena is chosen, so the buttons stay in place.
    ImGui::Dummy({ImGui::GetFontSize() * kWrapWidth, 0.0f});
    if (!arenas.empty()) {
        const NewGameArena& chosen = arenas[static_cast<std::size_t>(choice.arena)];
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * kWrapWidth);
        ImGui::TextUnformatted(chosen.title.c_str());
        ImGui::TextUnformatted(chosen.description.c_str());
        ImGui::TextUnformatted(choice.waves ? chosen.bestWaves.c_str() : chosen.best.c_str());
        ImGui::PopTextWrapPos();
    }
    ImGui::Separator();
    drawPresetChoice(options);
    ImGui::Separator();
    NewGameAction action = NewGameAction::None;
    if (ImGui::Button("Start")) {
        action = NewGameAction::Start;
    }
    ImGui::SameLine();
    if (ImGui::Button("Back")) {
        action = NewGameAction::Back;
    }
    ImGui::End();
    return action;
}
