#include "overlay/RecordsPage.h"

#include <imgui.h>

namespace {

const ImVec4 kNoteColour{1.0f, 0.42f, 0.42f, 1.0f};
// The note wraps at this many lines of text height.
constexpr float kWrapWidth = 24.0f;

void cell(const std::string& text) {
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(text.c_str());
}

void recordsTable(const std::vector<RecordsRow>& rows) {
    if (!ImGui::BeginTable(
            "##records", 7,
            ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_RowBg | ImGuiTableFlags_PadOuterX)) {
        return;
    }
    for (const char* heading :
         {"Game", "Played", "Won", "Best time", "Most kills lost", "Best score", "Best wave"}) {
        ImGui::TableSetupColumn(heading);
    }
    ImGui::TableHeadersRow();
    for (const RecordsRow& row : rows) {
        ImGui::TableNextRow();
        cell(row.game);
        cell(row.played);
        cell(row.won);
        cell(row.bestTime);
        cell(row.mostKills);
        cell(row.bestScore);
        cell(row.bestWave);
    }
    ImGui::EndTable();
}

}  // namespace

bool drawRecordsPage(const std::vector<RecordsRow>& rows, std::string_view note, float fontScale) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({display.x * 0.5f, display.y * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::Begin("Records", nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetWindowFontScale(fontScale);
    recordsTable(rows);
    if (!note.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, kNoteColour);
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * kWrapWidth);
        ImGui::TextUnformatted(note.data(), note.data() + note.size());
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
    }
    ImGui::Separator();
    const bool back = ImGui::Button("Back");
    ImGui::End();
    return back;
}
