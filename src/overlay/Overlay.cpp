#include "overlay/Overlay.h"

#include <algorithm>
#include <utility>

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "overlay/OptionsScreen.h"
#include "overlay/OverlayFont.h"
#include "overlay/RecordsPage.h"

namespace {

// Sizes are laid out for a 720-pixel-high window and scale with its height. Glyphs are
// rasterised larger than they are shown at that height, so text stays sharp up to 1080 and
// beyond. Below about 400 pixels of height the scale stops shrinking, so body text keeps
// kSmallestBodyPixels, still readable; lines too wide for a small window wrap instead.
constexpr float kDesignHeight = 720.0f;
constexpr float kBodyPixels = 24.0f;
constexpr float kSmallestBodyPixels = 13.0f;
constexpr float kBannerPixels = 72.0f;
constexpr float kRasterScale = 1.5f;
constexpr float kMargin = 16.0f;
constexpr float kPanelAlpha = 0.55f;
constexpr float kDimAlpha = 0.55f;
constexpr float kButtonWidth = 260.0f;
// The menu's title, in the banner font but smaller than a banner.
constexpr float kPausedTitle = 0.6f;

// The arrows: an enemy's own pink, and a red that warns; both with a dark rim that reads on
// the lilac sky and the meadow alike.
constexpr float kArrowInset = 28.0f;
constexpr float kArrowLength = 22.0f;
constexpr float kThreatArrowGrowth = 1.4f;
constexpr float kArrowRim = 1.5f;
constexpr ImU32 kArrowColour = IM_COL32(255, 153, 153, 235);
constexpr ImU32 kThreatColour = IM_COL32(235, 30, 30, 255);
constexpr ImU32 kArrowRimColour = IM_COL32(40, 20, 40, 200);
// A warned edge glows red, strongest at the border and gone this far in.
constexpr float kFlashDepth = 40.0f;
constexpr ImU32 kFlashColour = IM_COL32(235, 30, 30, 150);
constexpr ImU32 kFlashFaded = IM_COL32(235, 30, 30, 0);

const ImVec4 kWinColour{1.0f, 0.84f, 0.35f, 1.0f};
const ImVec4 kLostColour{1.0f, 0.42f, 0.42f, 1.0f};

// Panels that only show text: no title, no frame to drag, never take the mouse or keys.
constexpr ImGuiWindowFlags kPanelFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_AlwaysAutoResize |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove;

constexpr ImGuiWindowFlags kMenuFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                        ImGuiWindowFlags_AlwaysAutoResize |
                                        ImGuiWindowFlags_NoSavedSettings;

ImFont* addFont(const std::vector<unsigned char>& data, float pixels) {
    ImFontConfig config;
    config.SizePixels = pixels;
    if (data.empty()) {
        return ImGui::GetIO().Fonts->AddFontDefault(&config);
    }
    // The atlas only reads the bytes, which the overlay keeps alive.
    config.FontDataOwnedByAtlas = false;
    return ImGui::GetIO().Fonts->AddFontFromMemoryTTF(
        const_cast<unsigned char*>(data.data()), static_cast<int>(data.size()), pixels, &config);
}

ImFont* bannerFont() {
    return ImGui::GetIO().Fonts->Fonts[1];
}

float windowScale() {
    return std::max(ImGui::GetIO().DisplaySize.y / kDesignHeight,
                    kSmallestBodyPixels / kBodyPixels);
}

// Places the next window at a fraction of the screen, anchored at the same fraction of itself.
void placeNextWindow(ImVec2 fraction, ImVec2 anchor, ImVec2 margin = {0.0f, 0.0f}) {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const float scale = windowScale();
    ImGui::SetNextWindowPos(
        {size.x * fraction.x + margin.x * scale, size.y * fraction.y + margin.y * scale},
        ImGuiCond_Always, anchor);
}

// Text of the current window at `factor` times its font's size on a 720-pixel-high window.
void scaleFont(float factor = 1.0f) {
    ImGui::SetWindowFontScale(windowScale() * factor / kRasterScale);
}

void textPanel(const char* id, const std::string& text, ImVec2 fraction, ImVec2 anchor,
               ImVec2 margin) {
    if (text.empty()) {
        return;
    }
    placeNextWindow(fraction, anchor, margin);
    ImGui::SetNextWindowBgAlpha(kPanelAlpha);
    ImGui::Begin(id, nullptr, kPanelFlags);
    scaleFont();
    const float padding = ImGui::GetStyle().WindowPadding.x;
    const float widest = ImGui::GetIO().DisplaySize.x - 2.0f * (kMargin * windowScale() + padding);
    if (ImGui::CalcTextSize(text.c_str()).x > widest) {
        ImGui::PushTextWrapPos(padding + widest);
        ImGui::TextUnformatted(text.c_str());
        ImGui::PopTextWrapPos();
    } else {
        ImGui::TextUnformatted(text.c_str());
    }
    ImGui::End();
}

// The kills, the clock and the lives left in one panel; the kills larger for a moment after a
// kill.
void drawStatus(const HudText& hud, float killCountScale) {
    std::string rest = hud.clock;
    if (!hud.lives.empty()) {
        rest += "\n" + hud.lives;
    }
    if (killCountScale == 1.0f) {
        textPanel("##status", hud.kills + "\n" + rest, {0.0f, 0.0f}, {0.0f, 0.0f},
                  {kMargin, kMargin});
        return;
    }
    placeNextWindow({0.0f, 0.0f}, {0.0f, 0.0f}, {kMargin, kMargin});
    ImGui::SetNextWindowBgAlpha(kPanelAlpha);
    ImGui::Begin("##status", nullptr, kPanelFlags);
    scaleFont(killCountScale);
    ImGui::TextUnformatted(hud.kills.c_str());
    scaleFont();
    ImGui::TextUnformatted(rest.c_str());
    ImGui::End();
}

void drawHud(const HudText& hud, float killCountScale) {
    drawStatus(hud, killCountScale);
    textPanel("##frameRate", hud.frameRate, {1.0f, 0.0f}, {1.0f, 0.0f}, {-kMargin, kMargin});
    textPanel("##hint", hud.hint, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kMargin});
}

// A line centred over `width`, the widest line of its window. Centring on the window's own
// width would feed back into the size an auto-sized window measures.
void centredText(const std::string& text, float width) {
    const float offset = (width - ImGui::CalcTextSize(text.c_str()).x) * 0.5f;
    ImGui::SetCursorPosX(ImGui::GetStyle().WindowPadding.x + offset);
    ImGui::TextUnformatted(text.c_str());
}

float bannerTitleWidth(const std::string& title) {
    ImGui::PushFont(bannerFont());
    const float width = ImGui::CalcTextSize(title.c_str()).x;
    ImGui::PopFont();
    return width;
}

void drawBanner(const HudText& hud) {
    if (hud.banner.empty()) {
        return;
    }
    placeNextWindow({0.5f, 0.38f}, {0.5f, 0.5f});
    ImGui::SetNextWindowBgAlpha(kPanelAlpha);
    ImGui::Begin("##banner", nullptr, kPanelFlags);
    scaleFont();
    const float width =
        std::max({bannerTitleWidth(hud.banner), ImGui::CalcTextSize(hud.bannerDetail.c_str()).x,
                  ImGui::CalcTextSize(hud.bannerRecord.c_str()).x,
                  ImGui::CalcTextSize(hud.bannerHelp.c_str()).x});
    ImGui::PushFont(bannerFont());
    ImGui::PushStyleColor(ImGuiCol_Text, hud.banner == "GAME OVER" ? kLostColour : kWinColour);
    centredText(hud.banner, width);
    ImGui::PopStyleColor();
    ImGui::PopFont();
    centredText(hud.bannerDetail, width);
    if (!hud.bannerRecord.empty()) {
        // A new best shines in the win's gold; a best not beaten reads as plain detail.
        ImGui::PushStyleColor(ImGuiCol_Text,
                              hud.newBest ? kWinColour : ImGui::GetStyleColorVec4(ImGuiCol_Text));
        centredText(hud.bannerRecord, width);
        ImGui::PopStyleColor();
    }
    centredText(hud.bannerHelp, width);
    ImGui::End();
}

ImVec2 toImGui(glm::vec2 v) {
    return {v.x, v.y};
}

void drawArrow(ImDrawList& list, const EdgeArrow& arrow, float scale) {
    const float length = kArrowLength * scale * (arrow.threat ? kThreatArrowGrowth : 1.0f);
    const glm::vec2 along = arrow.direction * length;
    const glm::vec2 across{-along.y * 0.5f, along.x * 0.5f};
    // The tip points outwards, the way to what lies out of view.
    const glm::vec2 tip = arrow.position + along * 0.5f;
    const glm::vec2 back = arrow.position - along * 0.5f;
    const ImVec2 a = toImGui(tip);
    const ImVec2 b = toImGui(back + across);
    const ImVec2 c = toImGui(back - across);
    list.AddTriangleFilled(a, b, c, arrow.threat ? kThreatColour : kArrowColour);
    list.AddTriangle(a, b, c, kArrowRimColour, kArrowRim * scale);
}

void flashEdge(ImDrawList& list, ScreenEdge edge, ImVec2 size, float depth) {
    switch (edge) {
        case ScreenEdge::Left:
            list.AddRectFilledMultiColor({0.0f, 0.0f}, {depth, size.y}, kFlashColour, kFlashFaded,
                                         kFlashFaded, kFlashColour);
            break;
        case ScreenEdge::Right:
            list.AddRectFilledMultiColor({size.x - depth, 0.0f}, size, kFlashFaded, kFlashColour,
                                         kFlashColour, kFlashFaded);
            break;
        case ScreenEdge::Top:
            list.AddRectFilledMultiColor({0.0f, 0.0f}, {size.x, depth}, kFlashColour, kFlashColour,
                                         kFlashFaded, kFlashFaded);
            break;
        case ScreenEdge::Bottom:
            list.AddRectFilledMultiColor({0.0f, size.y - depth}, size, kFlashFaded, kFlashFaded,
                                         kFlashColour, kFlashColour);
            break;
    }
}

// Under the display's panels, over the scene.
void drawIndicators(const OverlayView& view) {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const float scale = windowScale();
    const Indicators shown =
        indicators(view.indicatorScene, view.camera, {size.x, size.y}, kArrowInset * scale);
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    for (std::size_t edge = 0; edge < shown.flashes.size(); ++edge) {
        if (shown.flashes[edge]) {
            flashEdge(list, static_cast<ScreenEdge>(edge), size, kFlashDepth * scale);
        }
    }
    for (const EdgeArrow& arrow : shown.arrows) {
        drawArrow(list, arrow, scale);
    }
}

// The scene stays visible under the menus, darkened so they read.
void dimScene() {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    ImGui::GetBackgroundDrawList()->AddRectFilled(
        {0.0f, 0.0f}, size, ImGui::GetColorU32(ImVec4(0.0f, 0.0f, 0.0f, kDimAlpha)));
}

// The menu's window with its title; the caller adds the rows and ends it. A question is laid
// out as the menu is, so its window and rows stand where the menu's did.
float beginMenuWindow(const char* title) {
    const float buttonWidth = kButtonWidth * windowScale();
    placeNextWindow({0.5f, 0.5f}, {0.5f, 0.5f});
    ImGui::Begin("##pause", nullptr, kMenuFlags);
    ImGui::PushFont(bannerFont());
    scaleFont(kPausedTitle);
    centredText(title, buttonWidth);
    ImGui::PopFont();
    scaleFont();
    return buttonWidth;
}

OverlayCommand drawOptions(const OverlayView& view) {
    const OptionsContext context{view.optionsAwaitRestart,  view.saveMessage,
                                 view.saveFailed,           windowScale() / kRasterScale,
                                 view.sceneScale,           view.hud.framesPerSecond,
                                 view.optionsAwaitNewWindow};
    switch (drawOptionsScreen(*view.options, context)) {
        case OptionsChoice::Back:
            return OverlayCommand::CloseOptions;
        case OptionsChoice::Save:
            return OverlayCommand::SaveOptions;
        case OptionsChoice::None:
            break;
    }
    return OverlayCommand::None;
}

}  // namespace

Overlay::Overlay(GLFWwindow* window, const std::optional<std::string>& fontFile) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the overlay is written to disk, and the game keeps its cursor as it sets it.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsDark();

    if (fontFile) {
        fontData = readFontFile(*fontFile);
    }
    fontFileUsed = !fontData.empty();
    addFont(fontData, kBodyPixels * kRasterScale);
    addFont(fontData, kBannerPixels * kRasterScale);

    // Installed callbacks pass every event on to callbacks set before them.
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // Made now, at start-up, rather than in the first frame that shows something.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
}

Overlay::~Overlay() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
}

// Restart and Quit lose the game under way, so each asks first. The question's rows stand
// where the menu's were, with "Yes" on the top row, away from both: a double click on
// either choice cannot answer it.
OverlayCommand Overlay::drawPauseMenu() {
    OverlayCommand command = OverlayCommand::None;
    if (confirming != OverlayCommand::None) {
        const bool restart = confirming == OverlayCommand::Restart;
        const float buttonWidth = beginMenuWindow(restart ? "RESTART?" : "QUIT?");
        if (ImGui::Button(restart ? "Yes, start again" : "Yes, quit", {buttonWidth, 0.0f})) {
            command = confirming;
            confirming = OverlayCommand::None;
        }
        if (ImGui::Button("No", {buttonWidth, 0.0f})) {
            confirming = OverlayCommand::None;
        }
        // The menu's three lower rows, left empty.
        ImGui::Dummy(
            {buttonWidth, ImGui::GetFrameHeight() * 3.0f + ImGui::GetStyle().ItemSpacing.y * 2.0f});
        ImGui::End();
        return command;
    }
    const float buttonWidth = beginMenuWindow("PAUSED");
    const std::pair<const char*, OverlayCommand> entries[] = {
        {"Resume", OverlayCommand::Resume},       {"Restart", OverlayCommand::Restart},
        {"Options", OverlayCommand::OpenOptions}, {"Records", OverlayCommand::OpenRecords},
        {"Quit", OverlayCommand::Quit},
    };
    for (const auto& [label, choice] : entries) {
        if (ImGui::Button(label, {buttonWidth, 0.0f})) {
            command = choice;
        }
    }
    ImGui::End();
    if (command == OverlayCommand::Restart || command == OverlayCommand::Quit) {
        confirming = command;
        return OverlayCommand::None;
    }
    return command;
}

OverlayCommand Overlay::draw(const OverlayView& view) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    if (view.mouseIgnored) {
        // The pointer still shows where it is; only its buttons are not heard.
        for (bool& down : ImGui::GetIO().MouseDown) {
            down = false;
        }
    }
    ImGui::NewFrame();

    OverlayCommand command = OverlayCommand::None;
    if (!view.paused) {
        // A question left open when the menu went away is not waiting for a yes any more.
        confirming = OverlayCommand::None;
    }
    if (view.paused) {
        dimScene();
        if (view.optionsOpen && view.options != nullptr) {
            command = drawOptions(view);
        } else if (view.recordsOpen) {
            command = drawRecordsPage(view.records, view.recordsNote, windowScale() / kRasterScale)
                          ? OverlayCommand::CloseRecords
                          : OverlayCommand::None;
        } else {
            command = drawPauseMenu();
        }
    } else if (view.showHud) {
        const HudText text = hudText(view.hud);
        drawHud(text, view.killCountScale);
        drawBanner(text);
    }
    if (!view.paused && view.showIndicators) {
        drawIndicators(view);
    }

    ImGui::Render();
    // An empty frame costs no GL call at all, so a game without the display draws exactly
    // what it drew before there was an overlay.
    if (ImGui::GetDrawData()->CmdListsCount > 0) {
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    return command;
}
