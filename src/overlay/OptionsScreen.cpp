#include "overlay/OptionsScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <imgui.h>

#include "config/Options.h"
#include "config/Presets.h"
#include "config/SettingTable.h"
#include "overlay/PageHost.h"

namespace {

// Slider and box widths in lines of text height.
constexpr float kItemWidth = 8.0f;
constexpr float kWrapWidth = 16.0f;
// Lines kept for what a save says.
constexpr float kMessageLines = 2.0f;
// The longest label beside a control, which sets a column's width.
constexpr const char* kWidestLabel = "Mouse sensitivity";

const ImVec4 kNoteColour{0.75f, 0.75f, 0.75f, 1.0f};
const ImVec4 kFailColour{1.0f, 0.42f, 0.42f, 1.0f};

// A size from the file that is not in the list still shows, as itself.
void listCombo(const SettingRow& row, int& value) {
    const std::string current = std::to_string(value);
    const std::string label(row.options.label);
    if (!ImGui::BeginCombo(label.c_str(), current.c_str())) {
        return;
    }
    for (const int choice : row.options.choices) {
        const std::string text = std::to_string(choice);
        if (ImGui::Selectable(text.c_str(), choice == value)) {
            value = choice;
        }
    }
    ImGui::EndCombo();
}

// A whole number shown as a box is on for any non-zero value (the shaders take it so); an
// untouched box keeps the number.
void wholeNumberCheckbox(const char* label, int& value) {
    bool on = value != 0;
    if (ImGui::Checkbox(label, &on)) {
        value = on ? 1 : 0;
    }
}

// A text with a list of words is chosen from them; a free text is shown, not edited.
void textChoice(const SettingRow& row, std::string& value) {
    const std::string label(row.options.label);
    if (row.limit.words.empty()) {
        ImGui::LabelText(label.c_str(), "%s", value.c_str());
        return;
    }
    if (!ImGui::BeginCombo(label.c_str(), value.c_str())) {
        return;
    }
    for (const std::string_view word : row.limit.words) {
        const std::string text(word);
        if (ImGui::Selectable(text.c_str(), text == value)) {
            value = text;
        }
    }
    ImGui::EndCombo();
}

std::string valueText(float value, bool whole) {
    char text[32];
    if (whole) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    } else {
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    }
    return text;
}

// A slider with its value beside it rather than on it, where the handle would cover a digit.
// The slider gives up the width of the widest value, so the label stands where the other
// controls' labels do.
template <typename Slide>
void valueSlider(const SettingRow& row, const std::string& value, bool whole, Slide slide) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const OptionsEntry& entry = row.options;
    const float valueWidth =
        std::max(ImGui::CalcTextSize(valueText(entry.sliderLowest, whole).c_str()).x,
                 ImGui::CalcTextSize(valueText(entry.sliderHighest, whole).c_str()).x);
    const float fullWidth = ImGui::CalcItemWidth();
    const float startX = ImGui::GetCursorScreenPos().x;
    const std::string label(entry.label);
    ImGui::SetNextItemWidth(std::max(fullWidth - valueWidth - style.ItemInnerSpacing.x, 1.0f));
    slide(("##" + label).c_str());
    ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
    ImGui::TextUnformatted(value.c_str());
    ImGui::SameLine();
    ImGui::SetCursorScreenPos(
        {startX + fullWidth + style.ItemInnerSpacing.x, ImGui::GetCursorScreenPos().y});
    ImGui::TextUnformatted(label.c_str());
}

void control(const SettingRow& row, OptionValues& values) {
    const std::string label(row.options.label);
    const OptionsEntry& entry = row.options;
    if (const auto* flag = std::get_if<bool Settings::*>(&row.field)) {
        ImGui::Checkbox(label.c_str(), &(values.*(*flag)));
    } else if (const auto* whole = std::get_if<int Settings::*>(&row.field)) {
        int& value = values.*(*whole);
        switch (entry.control) {
            case OptionsControl::Checkbox:
                wholeNumberCheckbox(label.c_str(), value);
                break;
            case OptionsControl::List:
                listCombo(row, value);
                break;
            case OptionsControl::Slider:
            case OptionsControl::None:
                valueSlider(row, std::to_string(value), true, [&](const char* id) {
                    ImGui::SliderInt(id, &value, static_cast<int>(entry.sliderLowest),
                                     static_cast<int>(entry.sliderHighest), "");
                });
                break;
        }
    } else if (const auto* decimal = std::get_if<float Settings::*>(&row.field)) {
        float& value = values.*(*decimal);
        // Rounded to the hundredth shown, as the slider's own text would have rounded it.
        valueSlider(row, valueText(value, false), false, [&](const char* id) {
            if (ImGui::SliderFloat(id, &value, entry.sliderLowest, entry.sliderHighest, "")) {
                value = std::round(value * 100.0f) / 100.0f;
            }
        });
    } else if (const auto* text = std::get_if<std::string Settings::*>(&row.field)) {
        textChoice(row, values.*(*text));
    }
}

void section(OptionsGroup group, OptionValues& values) {
    for (const SettingRow* row : optionRows()) {
        if (row->options.group == group) {
            control(*row, values);
        }
    }
}

// "Enemies and kills to win": the labels of the options a new game takes up.
std::string nextGameLabels() {
    std::vector<std::string> labels;
    for (const SettingRow* row : optionRows()) {
        if (row->applies == Applies::NextGame) {
            std::string label(row->options.label);
            if (!labels.empty()) {
                label.front() = static_cast<char>(std::tolower(label.front()));
            }
            labels.push_back(label);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) {
            text += i + 1 == labels.size() ? " and " : ", ";
        }
        text += labels[i];
    }
    return text;
}

// A preset sets the setup's settings that the screen shows; the one they match, if any, is
// marked. God mode is not on the screen and stays as the file has it.
void presetChoice(OptionValues& values) {
    const auto shown = [](const SettingRow* row) {
        return row->options.group != OptionsGroup::Hidden;
    };
    for (const Preset& preset : presets()) {
        if (&preset != &presets().front()) {
            ImGui::SameLine();
        }
        const bool matches = std::ranges::all_of(setupRows(), [&](const SettingRow* row) {
            return !shown(row) || sameSetting(*row, values, preset.setup.values());
        });
        if (ImGui::RadioButton(std::string(preset.name).c_str(), matches)) {
            for (const SettingRow* row : setupRows()) {
                if (shown(row)) {
                    copySetting(*row, preset.setup.values(), values);
                }
            }
        }
    }
}

void note(const std::string& text) {
    ImGui::PushStyleColor(ImGuiCol_Text, kNoteColour);
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + ImGui::GetFontSize() * kWrapWidth);
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

void nextGameNote(bool awaitsRestart) {
    static const std::string labels = nextGameLabels();
    note(labels + (awaitsRestart ? " apply when you restart." : " apply at the next game."));
}

// The performance settings, with the scale and the frame rate they give right now.
void performanceSection(OptionValues& values, const OptionsContext& context) {
    ImGui::TextUnformatted("Performance");
    section(OptionsGroup::Performance, values);
    ImGui::Text("Now: scale %.2f, %.0f FPS", static_cast<double>(context.sceneScale),
                context.framesPerSecond);
    if (context.awaitsNewWindow) {
        note("The window's anti-aliasing changes at the next start.");
    }
}

void settingsTable(OptionValues& values, const OptionsContext& context, int columns,
                   float itemWidth) {
    if (!ImGui::BeginTable("##columns", columns, ImGuiTableFlags_SizingFixedFit)) {
        return;
    }
    ImGui::TableNextColumn();
    ImGui::PushItemWidth(itemWidth);
    section(OptionsGroup::Controls, values);
    ImGui::Separator();
    section(OptionsGroup::Picture, values);
    ImGui::Separator();
    section(OptionsGroup::Sound, values);
    ImGui::PopItemWidth();
    if (columns == 1) {
        ImGui::Separator();
    }
    ImGui::TableNextColumn();
    ImGui::PushItemWidth(itemWidth);
    section(OptionsGroup::Screen, values);
    ImGui::Separator();
    presetChoice(values);
    section(OptionsGroup::Game, values);
    nextGameNote(context.awaitsRestart);
    ImGui::Separator();
    performanceSection(values, context);
    ImGui::PopItemWidth();
    ImGui::EndTable();
}

// Save and Back with what the last save said, above the settings: the screen scrolls when
// the window is too low for it all, and these stay in view as it opens. The message's lines
// are kept free before there is one, so nothing moves when a save speaks.
OptionsChoice saveAndBack(const OptionsContext& context, float wrapWidth) {
    OptionsChoice choice = OptionsChoice::None;
    if (ImGui::Button("Save")) {
        choice = OptionsChoice::Save;
    }
    ImGui::SameLine();
    if (ImGui::Button("Back")) {
        choice = OptionsChoice::Back;
    }
    const float messageTop = ImGui::GetCursorPosY();
    if (!context.saveMessage.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, context.saveFailed ? kFailColour : kNoteColour);
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrapWidth);
        ImGui::TextUnformatted(context.saveMessage.data(),
                               context.saveMessage.data() + context.saveMessage.size());
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
    }
    const float kept = ImGui::GetTextLineHeightWithSpacing() * kMessageLines;
    if (const float used = ImGui::GetCursorPosY() - messageTop; used < kept) {
        ImGui::Dummy({1.0f, kept - used});
    }
    return choice;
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
    const ImGuiStyle& style = ImGui::GetStyle();
    const float itemWidth = ImGui::GetFontSize() * kItemWidth;
    // Two columns, so the screen fits a window of any usual shape; one where two would not fit
    // side by side.
    const float column = itemWidth + style.ItemInnerSpacing.x +
                         ImGui::CalcTextSize(kWidestLabel).x + 2.0f * style.CellPadding.x;
    const int columns = 2.0f * column + 2.0f * style.WindowPadding.x <= display.x ? 2 : 1;
    const OptionsChoice choice = saveAndBack(context, column * static_cast<float>(columns));
    ImGui::Separator();
    settingsTable(values, context, columns, itemWidth);
    ImGui::End();
    return choice;
}

void drawPresetChoice(OptionValues& values) {
    presetChoice(values);
}

void OptionsPage::open() {
    host.status().text.clear();
}

void OptionsPage::draw(const PageFrame& frame) {
    OptionValues& options = host.options();
    const StatusLine& status = host.status();
    const OptionsContext context{awaitsRestart(options, settings),
                                 status.text,
                                 status.failed,
                                 frame.fontScale,
                                 frame.sceneScale,
                                 frame.framesPerSecond,
                                 host.optionsAwaitNewWindow()};
    chosen = drawOptionsScreen(options, context);
}

PageOutcome OptionsPage::apply() {
    host.applyOptions();
    switch (std::exchange(chosen, OptionsChoice::None)) {
        case OptionsChoice::Back:
            return PageOutcome::Back;
        case OptionsChoice::Save:
            host.saveOptions();
            return PageOutcome::Acted;
        case OptionsChoice::None:
            break;
    }
    return PageOutcome::None;
}
