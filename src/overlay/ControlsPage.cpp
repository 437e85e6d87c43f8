/*
 * Draws the table of controls and lets the player give one of them another key or mouse button.
 * draw edits the host's option values directly, while Save and Back are only noted in `chosen`,
 * which apply acts on and clears. While `listening` holds a control's index, draw hands the whole
 * page to listen, and the table returns once a key is taken or the player steps back.
 */
#include "overlay/ControlsPage.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include <imgui.h>

#include "config/KeyBindings.h"
#include "config/KeyNames.h"
#include "overlay/PageHost.h"
#include "overlay/PageWindow.h"

namespace {

const ImVec4 kConflictColour{1.0f, 0.42f, 0.42f, 1.0f};
const ImVec4 kNoteColour{0.75f, 0.75f, 0.75f, 1.0f};

// "also Jump, mute"; empty for a key of its own.
std::string conflictText(const std::vector<std::string>& others) {
    std::string text;
    for (const std::string& other : others) {
        text += (text.empty() ? "also " : ", ") + other;
    }
    return text;
}

// The key or button that went down this frame, of those a control can take. Backspace steps
// back out of listening, so it is not taken here.
std::optional<KeyName> keyPressedNow() {
    for (const KeyName& key : kKeyNames) {
        // The first entry of kKeyNames that matches wins if two go down in one frame. The false
        // turns key repeat off, so a key held from before is not taken.
        if (key.mouseButton
                ? ImGui::IsMouseClicked(key.code)
                : key.code != GLFW_KEY_BACKSPACE && ImGui::IsKeyPressed(key.code, false)) {
            return key;
        }
    }
    return std::nullopt;
}

}  // namespace

// Drops a wait for a key and a status message left from an earlier visit, so the page starts at
// its table.
void ControlsPage::open() {
    listening.reset();
    host.status().text.clear();
}

void ControlsPage::listen(bool back) {
    // Needs `listening` to hold an index, which draw checks first.
    const BoundControl& control = boundControls()[*listening];
    ImGui::Text("Press the key or mouse button for %s.", std::string(control.label).c_str());
    ImGui::PushStyleColor(ImGuiCol_Text, kNoteColour);
    ImGui::TextUnformatted(
        "Backspace (B on a gamepad) keeps the key it has. Escape quits, as always.");
    ImGui::PopStyleColor();
    // Stepping back is tested before the keys, so it wins over a key pressed in the same frame and
    // leaves the option as it was.
    if (back) {
        listening.reset();
    } else if (const std::optional<KeyName> key = keyPressedNow()) {
        host.options().*control.field = std::string(key->name);
        listening.reset();
    }
}

void ControlsPage::draw(const PageFrame& frame) {
    beginPageWindow("Controls", frame.fontScale);
    if (listening) {
        listen(frame.back);
        // The window begun above must be ended on this early way out too.
        ImGui::End();
        return;
    }
    OptionValues& options = host.options();
    const std::span<const BoundControl> controls = boundControls();
    if (ImGui::BeginTable("##controls", 4, ImGuiTableFlags_SizingFixedFit)) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            // Every row's button is labelled "Change"; the row number in the ID keeps them apart.
            ImGui::PushID(static_cast<int>(i));
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(std::string(controls[i].label).c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(keyLabel(chosenKey(options, controls[i]).name).c_str());
            ImGui::TableNextColumn();
            if (ImGui::Button("Change")) {
                // Takes effect at the next draw. ImGui reports a mouse click on a button at its
                // release, so the press that chose Change is not itself taken as the new key.
                listening = i;
            }
            ImGui::TableNextColumn();
            if (const std::string shared = conflictText(conflictsOf(options, i)); !shared.empty()) {
                ImGui::PushStyleColor(ImGuiCol_Text, kConflictColour);
                ImGui::TextUnformatted(shared.c_str());
                ImGui::PopStyleColor();
            }
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    ImGui::Separator();
    if (ImGui::Button("Shipped keys")) {
        for (const BoundControl& control : controls) {
            // Only the option values change here; writing them to the file still takes Save.
            options.*control.field = std::string(control.played.name);
        }
    }
    ImGui::SameLine();
    if (ImGui::Button("Save")) {
        chosen = Action::Save;
    }
    ImGui::SameLine();
    if (ImGui::Button("Back") || frame.back) {
        chosen = Action::Back;
    }
    const StatusLine& status = host.status();
    if (!status.text.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, status.failed ? kConflictColour : kNoteColour);
        ImGui::TextUnformatted(status.text.c_str());
        ImGui::PopStyleColor();
    }
    ImGui::End();
}

PageOutcome ControlsPage::apply() {
    // Comes before the choice is looked at, so Save stores options already applied, and Back does
    // not undo a changed key.
    host.applyOptions();
    // Reading the choice also clears it, so one press of a button acts once.
    switch (std::exchange(chosen, Action::None)) {
        case Action::Save:
            host.saveOptions();
            return PageOutcome::Acted;
        case Action::Back:
            return PageOutcome::Back;
        case Action::None:
            break;
    }
    return PageOutcome::None;
}
