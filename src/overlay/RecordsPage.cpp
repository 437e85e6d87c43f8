/*
 * Draws the table of game records and tells the menu when the player wants to leave it. Each draw
 * builds the rows afresh from the host's record keeper, measures the columns, and lays out table,
 * save problem and Back button in one window. The button's result waits in `back` until apply()
 * hands it on.
 */
#include "overlay/RecordsPage.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include <imgui.h>

#include "overlay/PageHost.h"
#include "overlay/PageWindow.h"
#include "overlay/RecordsTable.h"
#include "records/RecordKeeper.h"

namespace {

const ImVec4 kNoteColour{1.0f, 0.42f, 0.42f, 1.0f};
// The note wraps at this many lines of text height.
constexpr float kWrapWidth = 24.0f;

// Unformatted, so a percent sign in the text is shown as it stands.
void cell(const std::string& text) {
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(text.c_str());
}

constexpr int kColumns = 9;
const char* const kHeadings[kColumns] = {
    "Game",       "Played",    "Won",        "Best time", "Most kills (lost games)",
    "Best score", "Best wave", "Best today", "Best day"};

// The order must match kHeadings. The pointers lead into `row`, so they are good only while it
// lives.
std::array<const std::string*, kColumns> cellsOf(const RecordsRow& row) {
    return {&row.game,      &row.played,   &row.won,       &row.bestTime, &row.mostKills,
            &row.bestScore, &row.bestWave, &row.bestToday, &row.bestDay};
}

// Each column as wide as its widest text: a column fitted by the table itself takes a frame
// to learn a new width, and a long setup would run into the next column meanwhile.
std::array<float, kColumns> columnWidths(const std::vector<RecordsRow>& rows) {
    std::array<float, kColumns> widths{};
    // The headings are measured first, so a column with only short cells still fits its title.
    for (int column = 0; column < kColumns; ++column) {
        widths[column] = ImGui::CalcTextSize(kHeadings[column]).x;
    }
    for (const RecordsRow& row : rows) {
        const auto cells = cellsOf(row);
        for (int column = 0; column < kColumns; ++column) {
            widths[column] =
                std::max(widths[column], ImGui::CalcTextSize(cells[column]->c_str()).x);
        }
    }
    return widths;
}

void recordsTable(const std::vector<RecordsRow>& rows) {
    if (!ImGui::BeginTable(
            "##records", kColumns,
            ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_RowBg | ImGuiTableFlags_PadOuterX)) {
        return;
    }
    // CalcTextSize goes by the current font size, so this must come after beginPageWindow has set
    // the scale.
    const std::array<float, kColumns> widths = columnWidths(rows);
    for (int column = 0; column < kColumns; ++column) {
        ImGui::TableSetupColumn(kHeadings[column], ImGuiTableColumnFlags_WidthFixed,
                                widths[column]);
    }
    ImGui::TableHeadersRow();
    for (const RecordsRow& row : rows) {
        ImGui::TableNextRow();
        for (const std::string* text : cellsOf(row)) {
            cell(*text);
        }
    }
    ImGui::EndTable();
}

// True when the player chose to go back.
bool drawRecords(const std::vector<RecordsRow>& rows, std::string_view note, float fontScale) {
    beginPageWindow("Records", fontScale);
    recordsTable(rows);
    if (!note.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, kNoteColour);
        // With text 20 pixels high the note wraps at 20 * 24 = 480, so a long one does not stretch
        // the window, which sizes itself to its contents.
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * kWrapWidth);
        // A string_view need not end in a null, so both ends are passed.
        ImGui::TextUnformatted(note.data(), note.data() + note.size());
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
    }
    ImGui::Separator();
    const bool back = ImGui::Button("Back");
    ImGui::End();
    return back;
}

}  // namespace

void RecordsPage::draw(const PageFrame& frame) {
    RecordKeeper& records = host.records();
    back = drawRecords(recordsRows(records.records()), records.saveProblem(), frame.fontScale);
}

PageOutcome RecordsPage::apply() {
    // Reading the flag also clears it, so one press gives Back once and does not close the page
    // again when it is next opened.
    return std::exchange(back, false) ? PageOutcome::Back : PageOutcome::None;
}
