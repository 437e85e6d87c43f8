#include "overlay/Overlay.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "overlay/OverlayFont.h"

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
constexpr float kArrowGap = 4.0f;
// Warnings blink four times a second, lit for most of each blink.
constexpr double kBlinkPeriod = 0.25;
constexpr double kBlinkLitShare = 0.6;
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

// Where the current window lies on the screen.
ScreenBox windowBox() {
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    return {{pos.x, pos.y}, {pos.x + size.x, pos.y + size.y}};
}

// A panel of one text; where it lies, when it is shown.
std::optional<ScreenBox> textPanel(const char* id, const std::string& text, ImVec2 fraction,
                                   ImVec2 anchor, ImVec2 margin) {
    if (text.empty()) {
        return std::nullopt;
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
    const ScreenBox box = windowBox();
    ImGui::End();
    return box;
}

// The size of `text` in the body font shown at `factor` times its size, as a window's
// scaleFont(factor) sets it, rounded up to whole pixels.
ImVec2 bodyTextSize(const std::string& text, float factor) {
    const ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    const ImVec2 size = font->CalcTextSizeA(font->FontSize * windowScale() * factor / kRasterScale,
                                            FLT_MAX, 0.0f, text.c_str());
    return {std::ceil(size.x), std::ceil(size.y)};
}

// The kills, the clock and the lives left in one panel, under the score in a Waves game; the
// score (the kills in Classic) larger for a moment after a kill. The panel is sized for this
// frame's text before it is drawn: one that fitted itself to what it held the frame before
// would cut the first frame of the pop, and any line that just grew.
ScreenBox drawStatus(const HudText& hud, float killCountScale) {
    const bool scored = !hud.score.empty();
    const std::string& popping = scored ? hud.score : hud.kills;
    std::string rest = scored ? hud.kills + "\n" + hud.clock : hud.clock;
    if (!hud.lives.empty()) {
        rest += "\n" + hud.lives;
    }
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImVec2 pop = bodyTextSize(popping, killCountScale);
    const ImVec2 others = bodyTextSize(rest, 1.0f);
    ImGui::SetNextWindowSize(
        {std::max(pop.x, others.x) + 2.0f * style.WindowPadding.x,
         pop.y + style.ItemSpacing.y + others.y + 2.0f * style.WindowPadding.y});
    placeNextWindow({0.0f, 0.0f}, {0.0f, 0.0f}, {kMargin, kMargin});
    ImGui::SetNextWindowBgAlpha(kPanelAlpha);
    ImGui::Begin("##status", nullptr, kPanelFlags & ~ImGuiWindowFlags_AlwaysAutoResize);
    scaleFont(killCountScale);
    ImGui::TextUnformatted(popping.c_str());
    scaleFont();
    ImGui::TextUnformatted(rest.c_str());
    const ScreenBox box = windowBox();
    ImGui::End();
    return box;
}

// Returns where its panels lie, for the arrows to keep clear of.
std::vector<ScreenBox> drawHud(const HudText& hud, const std::string& arenaLine,
                               float killCountScale) {
    std::vector<ScreenBox> boxes{drawStatus(hud, killCountScale)};
    const std::string hint = arenaLine.empty() ? hud.hint : arenaLine + "\n" + hud.hint;
    for (const std::optional<ScreenBox>& box :
         {textPanel("##frameRate", hud.frameRate, {1.0f, 0.0f}, {1.0f, 0.0f}, {-kMargin, kMargin}),
          textPanel("##hint", hint, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kMargin})}) {
        if (box) {
            boxes.push_back(*box);
        }
    }
    return boxes;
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

void drawTriangle(ImDrawList& list, glm::vec2 tip, glm::vec2 along, ImU32 colour, float scale) {
    const glm::vec2 across{-along.y * 0.5f, along.x * 0.5f};
    const glm::vec2 back = tip - along;
    const ImVec2 a = toImGui(tip);
    const ImVec2 b = toImGui(back + across);
    const ImVec2 c = toImGui(back - across);
    list.AddTriangleFilled(a, b, c, colour);
    list.AddTriangle(a, b, c, kArrowRimColour, kArrowRim * scale);
}

// Whether a blinking warning is in its lit half now.
bool blinkLit() {
    return std::fmod(ImGui::GetTime(), kBlinkPeriod) < kBlinkPeriod * kBlinkLitShare;
}

// An enemy's arrow is one plain pink triangle. A warning is told from it by more than its
// red: it is larger, and a second triangle behind it blinks, so it reads as a double arrow
// that flickers even to a player who cannot tell red from pink.
void drawArrow(ImDrawList& list, const EdgeArrow& arrow, float scale) {
    const float length = kArrowLength * scale * (arrow.threat ? kThreatArrowGrowth : 1.0f);
    const glm::vec2 along = arrow.direction * length;
    // The tip points outwards, the way to what lies out of view.
    const glm::vec2 tip = arrow.position + along * 0.5f;
    if (arrow.threat && blinkLit()) {
        drawTriangle(list, tip - along * 0.55f, along * 0.8f, kThreatColour, scale);
    }
    drawTriangle(list, tip, along, arrow.threat ? kThreatColour : kArrowColour, scale);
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

// Under the display's panels, over the scene, and clear of `panels`. A warned edge blinks.
void drawIndicators(const OverlayView& view, const std::vector<ScreenBox>& panels) {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const float scale = windowScale();
    Indicators shown =
        indicators(view.indicatorScene, view.camera, {size.x, size.y}, kArrowInset * scale);
    // Half the largest arrow, and a few pixels between it and the panel.
    const float clearance = (kArrowLength * kThreatArrowGrowth * 0.5f + kArrowGap) * scale;
    keepArrowsClear(shown.arrows, panels, clearance, {size.x, size.y});
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    for (std::size_t edge = 0; edge < shown.flashes.size(); ++edge) {
        if (shown.flashes[edge] && blinkLit()) {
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

// The menu's window with its title; the caller adds the rows and ends it. The menu stands at
// the screen's centre; a question hangs from the menu's top (`top`, in pixels), so its
// title and rows stand where the menu's did, and its box ends after its own rows.
float beginMenuWindow(const char* title, std::optional<float> top = std::nullopt) {
    const float buttonWidth = kButtonWidth * windowScale();
    if (top) {
        ImGui::SetNextWindowPos({ImGui::GetIO().DisplaySize.x * 0.5f, *top}, ImGuiCond_Always,
                                {0.5f, 0.0f});
    } else {
        placeNextWindow({0.5f, 0.5f}, {0.5f, 0.5f});
    }
    ImGui::Begin("##pause", nullptr, kMenuFlags);
    ImGui::PushFont(bannerFont());
    scaleFont(kPausedTitle);
    centredText(title, buttonWidth);
    ImGui::PopFont();
    scaleFont();
    return buttonWidth;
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
    const std::span<const MenuRow> rows = pauseMenu();
    OverlayCommand command;
    if (confirming) {
        const MenuRow& asking = rows[*confirming];
        const float buttonWidth = beginMenuWindow(asking.question, menuTop);
        if (ImGui::Button(asking.yes, {buttonWidth, 0.0f})) {
            command = {asking.action, *confirming};
            confirming.reset();
        }
        if (ImGui::Button("No", {buttonWidth, 0.0f})) {
            confirming.reset();
        }
        ImGui::End();
        return command;
    }
    const float buttonWidth = beginMenuWindow("PAUSED");
    menuTop = ImGui::GetWindowPos().y;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (ImGui::Button(rows[row].label, {buttonWidth, 0.0f})) {
            command = {rows[row].action, row};
        }
    }
    ImGui::End();
    if (command.action != MenuAction::None && rows[command.row].question != nullptr) {
        confirming = command.row;
        return {};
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

    OverlayCommand command;
    if (!view.paused) {
        // A question left open when the menu went away is not waiting for a yes any more.
        confirming.reset();
    }
    if (view.paused) {
        dimScene();
        if (view.page != nullptr) {
            view.page->draw(
                {windowScale() / kRasterScale, view.sceneScale, view.hud.framesPerSecond});
        } else {
            command = drawPauseMenu();
        }
    }
    std::vector<ScreenBox> panels;
    if (!view.paused && view.showHud) {
        const HudText text = hudText(view.hud);
        panels = drawHud(text, arenaLineText(view.hud), view.killCountScale);
        drawBanner(text);
    }
    if (!view.paused && view.showIndicators) {
        drawIndicators(view, panels);
    }

    ImGui::Render();
    // An empty frame costs no GL call at all, so a game without the display draws exactly
    // what it drew before there was an overlay.
    if (ImGui::GetDrawData()->CmdListsCount > 0) {
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    return command;
}
