/*
 * Draws the page that picks an arena, a mode and a preset for the next game, and hands the pick to
 * the host. Opening it points the choice at the game being played and makes the arena maps if
 * there are none yet. Each draw gathers the arenas with their titles, bests and map handles
 * afresh, lets the widgets edit the choice and the host's options in place, and notes a press of
 * Start or Back. Apply, called after the frame, acts on that press and clears it. An arena's index
 * in the host's list ties together its map, its entry and the choice.
 */
#include "overlay/NewGamePage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include <imgui.h>

#include "assets/Texture2.h"
#include "config/Presets.h"
#include "game/ArenaCatalogue.h"
#include "overlay/HudText.h"
#include "overlay/OptionsScreen.h"
#include "overlay/PageHost.h"
#include "overlay/PageWindow.h"
#include "records/RecordKeeper.h"
#include "render/ArenaThumbnail.h"

namespace {

// The maps, in pixels a side.
constexpr int kArenaMapSide = 128;
// A map's side, in lines of text height.
constexpr float kThumbnailLines = 6.0f;
// Text wraps at this many lines of text height.
constexpr float kWrapWidth = 30.0f;
const ImVec4 kChosenFrame{1.0f, 0.85f, 0.3f, 1.0f};

// Each arena's map as a button, the chosen one framed; clicking one chooses it.
void arenaRow(const std::vector<NewGameArena>& arenas, NewGameChoice& choice) {
    // Follows the window's font scale: text 16 pixels high gives maps 96 pixels a side, whatever
    // the texture's own size.
    const float side = ImGui::GetFontSize() * kThumbnailLines;
    for (int i = 0; i < static_cast<int>(arenas.size()); ++i) {
        const NewGameArena& arena = arenas[static_cast<std::size_t>(i)];
        if (i > 0) {
            ImGui::SameLine();
        }
        // Every button without a map has the same label, so the index is what keeps their ImGui
        // IDs apart.
        ImGui::PushID(i);
        // Grouped, so the next SameLine sets the following arena beside map and title together,
        // not beside the title alone.
        ImGui::BeginGroup();
        const bool chosen = i == choice.arena;
        // The button colour shows as a border around the image. It is pushed for every arena,
        // transparent when not chosen, so the single pop below always matches.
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

// Every mode, as buttons of which one is chosen.
void modeChoice(NewGameChoice& choice) {
    ImGui::TextUnformatted("Mode");
    const std::span<const GameModeRow> modes = gameModes();
    for (std::size_t i = 0; i < modes.size(); ++i) {
        // The row's index is taken as the mode's value, so the table must stay in the order of
        // GameMode.
        const auto mode = static_cast<GameMode>(i);
        if (i > 0) {
            ImGui::SameLine();
        }
        if (ImGui::RadioButton(modes[i].title, choice.mode == mode)) {
            choice.mode = mode;
        }
    }
}

// The best on an arena in a mode, as the page says it.
std::string bestText(const Records& records, const Arena& arena, GameMode mode) {
    const GameRecord record = recordOn(records, settings, arena.name, mode);
    if (gameMode(mode).scores) {
        return record.bestScore ? "Best score " + std::to_string(*record.bestScore)
                                : "No score yet";
    }
    return record.bestSeconds ? "Best " + clockText(*record.bestSeconds) : "Not won yet";
}

enum class PageChoice { None, Start, Back };

PageChoice drawNewGamePage(const std::vector<NewGameArena>& arenas, NewGameChoice& choice,
                           OptionValues& options, float fontScale) {
    beginPageWindow("New game", fontScale);
    // An index outside the list falls back to the first arena. With no arenas it is still 0, which
    // is why the details below check for an empty list before indexing.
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
        const auto mode = static_cast<std::size_t>(choice.mode);
        // A mode without an entry gives an empty line, not a read past the end.
        ImGui::TextUnformatted(mode < chosen.bests.size() ? chosen.bests[mode].c_str() : "");
        ImGui::PopTextWrapPos();
    }
    ImGui::Separator();
    drawPresetChoice(options);
    ImGui::Separator();
    PageChoice action = PageChoice::None;
    if (ImGui::Button("Start")) {
        action = PageChoice::Start;
    }
    ImGui::SameLine();
    if (ImGui::Button("Back")) {
        action = PageChoice::Back;
    }
    ImGui::End();
    return action;
}

}  // namespace

NewGamePage::NewGamePage(PageHost& host) : host(host) {}

// Defined here, where Texture2 is a complete type; the header only declares it, and destroying the
// maps needs the whole class.
NewGamePage::~NewGamePage() = default;

void NewGamePage::open() {
    choice.mode = gameModeOf(host.options());
    const std::vector<Arena>& all = host.arenas().arenas();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // If no arena has the current name, the earlier choice stays.
        if (all[i].name == host.arena().name) {
            choice.arena = static_cast<int>(i);
        }
    }
    // Later openings reuse these textures, which stand in the same order as the arenas.
    if (maps.empty()) {
        for (const Arena& arena : all) {
            maps.push_back(makeArenaThumbnail(arena, kArenaMapSide));
        }
    }
}

std::vector<NewGameArena> NewGamePage::offered() {
    std::vector<NewGameArena> offered;
    const std::vector<Arena>& all = host.arenas().arenas();
    const Records& records = host.records().records();
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::vector<std::string> bests;
        for (std::size_t mode = 0; mode < gameModes().size(); ++mode) {
            bests.push_back(bestText(records, all[i], static_cast<GameMode>(mode)));
        }
        // An arena beyond the maps made gets handle 0, which the row draws as a plain button of
        // the same size.
        const Texture2* map = i < maps.size() ? maps[i].get() : nullptr;
        offered.push_back({all[i].title, all[i].description, std::move(bests),
                           map != nullptr ? map->handle() : 0u});
    }
    return offered;
}

void NewGamePage::draw(const PageFrame& frame) {
    switch (drawNewGamePage(offered(), choice, host.options(), frame.fontScale)) {
        case PageChoice::Start:
            chosen = Action::Start;
            break;
        case PageChoice::Back:
            chosen = Action::Back;
            break;
        // Leaves a press noted earlier in place until apply takes it.
        case PageChoice::None:
            break;
    }
}

PageOutcome NewGamePage::apply() {
    // Reading the press also resets it, so one click starts only one game.
    switch (std::exchange(chosen, Action::None)) {
        case Action::Start:
            host.chooseNextGame(choice.arena, choice.mode);
            return PageOutcome::NewGame;
        case Action::Back:
            return PageOutcome::Back;
        case Action::None:
            break;
    }
    return PageOutcome::None;
}
