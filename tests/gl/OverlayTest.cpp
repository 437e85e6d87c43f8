// The overlay drawn after a real frame of the real scene, particles included, in a real
// context: it must leave the GL state as it found it, draw nothing when it has nothing to
// show, and never change the next frame.
#include "overlay/Overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>
#include <glm/gtc/matrix_transform.hpp>

#include "config/Options.h"
#include "game/Arena.h"
#include "game/ArenaCatalogue.h"
#include "gl/RenderTestScene.h"
#include "gl/support/GlContext.h"
#include "overlay/OptionsScreen.h"
#include "overlay/OverlayFont.h"
#include "overlay/PageHost.h"
#include "records/RecordKeeper.h"

namespace {

// The game around the pages, as far as drawing them needs it: the options, a message line,
// records kept in memory and no arenas to offer. Saving and choosing a game do nothing here.
class PagesAlone : public PageHost {
public:
    OptionValues& options() override { return values; }
    StatusLine& status() override { return line; }
    void applyOptions() override { limitOptions(values); }
    void saveOptions() override {}
    bool optionsAwaitNewWindow() const override { return false; }
    RecordKeeper& records() override { return keeper; }
    const ArenaCatalogue& arenas() const override { return catalogue; }
    const Arena& arena() const override { return ::arena; }
    void chooseNextGame(int, GameMode) override {}

    OptionValues values = computeSettings({});
    StatusLine line;
    RecordKeeper keeper{std::nullopt, std::cerr};

private:
    ArenaCatalogue catalogue;
};

const glm::vec3 kPlayerPlace{-40.0f, 0.0f, 30.0f};

// Every piece of GL state that the frame's passes set or rely on, or that ImGui touches.
struct GlQuery {
    const char* name;
    GLenum what;
    int values;
};
const GlQuery kQueries[] = {
    {"program", GL_CURRENT_PROGRAM, 1},
    {"vertex array", GL_VERTEX_ARRAY_BINDING, 1},
    {"array buffer", GL_ARRAY_BUFFER_BINDING, 1},
    {"element buffer", GL_ELEMENT_ARRAY_BUFFER_BINDING, 1},
    {"framebuffer", GL_FRAMEBUFFER_BINDING, 1},
    {"active texture", GL_ACTIVE_TEXTURE, 1},
    {"viewport", GL_VIEWPORT, 4},
    {"scissor box", GL_SCISSOR_BOX, 4},
    {"polygon mode", GL_POLYGON_MODE, 2},
    {"culled face", GL_CULL_FACE_MODE, 1},
    {"front face", GL_FRONT_FACE, 1},
    {"depth function", GL_DEPTH_FUNC, 1},
    {"depth mask", GL_DEPTH_WRITEMASK, 1},
    {"colour mask", GL_COLOR_WRITEMASK, 4},
    {"blend source", GL_BLEND_SRC_RGB, 1},
    {"blend destination", GL_BLEND_DST_RGB, 1},
    {"blend source alpha", GL_BLEND_SRC_ALPHA, 1},
    {"blend destination alpha", GL_BLEND_DST_ALPHA, 1},
    {"blend equation", GL_BLEND_EQUATION_RGB, 1},
    {"blend equation alpha", GL_BLEND_EQUATION_ALPHA, 1},
    {"unpack alignment", GL_UNPACK_ALIGNMENT, 1},
    {"unpack row length", GL_UNPACK_ROW_LENGTH, 1},
    {"pack alignment", GL_PACK_ALIGNMENT, 1},
    {"sampler on unit 0", GL_SAMPLER_BINDING, 1},
};
const std::pair<const char*, GLenum> kSwitches[] = {
    {"blend", GL_BLEND},
    {"cull face", GL_CULL_FACE},
    {"depth test", GL_DEPTH_TEST},
    {"scissor test", GL_SCISSOR_TEST},
    {"stencil test", GL_STENCIL_TEST},
    {"primitive restart", GL_PRIMITIVE_RESTART},
};
constexpr int kTextureUnits = 4;

// Named values, so a failure says which piece of state moved.
std::vector<std::pair<std::string, GLint>> glState() {
    std::vector<std::pair<std::string, GLint>> state;
    for (const GlQuery& query : kQueries) {
        GLint values[4] = {};
        glGetIntegerv(query.what, values);
        for (int i = 0; i < query.values; ++i) {
            state.emplace_back(std::string(query.name) + "[" + std::to_string(i) + "]", values[i]);
        }
    }
    for (const auto& [name, what] : kSwitches) {
        state.emplace_back(name, glIsEnabled(what));
    }
    GLint activeUnit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    for (int unit = 0; unit < kTextureUnits; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        GLint texture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        state.emplace_back("texture on unit " + std::to_string(unit), texture);
    }
    glActiveTexture(static_cast<GLenum>(activeUnit));
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    for (int i = 0; i < 4; ++i) {
        state.emplace_back("clear colour[" + std::to_string(i) + "]",
                           static_cast<GLint>(clear[i] * 255.0f));
    }
    return state;
}

class OverlayTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        addLevel();
        addPlayer(kPlayerPlace);
        // A burst in view, so the frame ends with the particle passes and their blend state.
        particleSystem.emitBurst(player->burstSource(), 10, 3);
        overlay = std::make_unique<Overlay>(context->window(), findOverlayFont());
        hud.killsToWin = 20;
        hud.playStarted = true;
    }

    void TearDown() override {
        overlay.reset();
        RenderSceneTest::TearDown();
    }

    static std::vector<std::uint8_t> frame() {
        glFinish();
        std::vector<std::uint8_t> rgba(kWidth * kHeight * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    OverlayView view() {
        OverlayView v;
        v.hud = hud;
        return v;
    }

    // A frame of the scene with the overlay over it. A new ImGui window takes a frame to
    // measure itself before it shows, so the overlay runs a few frames as the game would.
    void renderWithOverlay(const OverlayView& shown, int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            render();
            overlay->draw(shown);
        }
        // Saved beside the frames render() saves, for a look at what the player would see.
        if (const char* folder = std::getenv("MM_RENDER_DUMP")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            saveFrame(std::string(folder) + "/" + info->test_suite_name() + "." + info->name() +
                      ".overlay." + std::to_string(framesSaved++) + ".ppm");
        }
    }

    std::unique_ptr<Overlay> overlay;
    HudState hud;
    PagesAlone host;
};

TEST_F(OverlayTest, DrawsOverTheSceneAndLeavesTheGlStateAndTheNextFrameAsTheyWere) {
    OverlayView hudAndBanner = view();
    hudAndBanner.showHud = true;
    hud.won = true;
    hudAndBanner.hud = hud;
    OverlayView menu = view();
    menu.paused = true;
    std::vector<std::pair<std::string, OverlayView>> cases = {
        {"HUD and banner", hudAndBanner},
        {"pause menu", menu},
    };
    // Every page of the menu, as the game makes them.
    std::vector<std::unique_ptr<MenuPage>> pages;
    for (const MenuRow& row : ::pauseMenu()) {
        if (row.makePage != nullptr) {
            pages.push_back(row.makePage(host));
            pages.back()->open();
            OverlayView page = menu;
            page.page = pages.back().get();
            cases.emplace_back(std::string(row.label) + " page", page);
        }
    }
    host.line = {"Could not save config.cfg: Permission denied", true};

    EXPECT_TRUE(overlay->usesFontFile());
    render();
    const std::vector<std::uint8_t> sceneAlone = frame();
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(name);
        renderWithOverlay(shown, 2);
        render();
        const auto before = glState();
        overlay->draw(shown);
        EXPECT_EQ(glState(), before);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_NE(frame(), sceneAlone) << "the overlay showed nothing";

        render();
        EXPECT_EQ(frame(), sceneAlone) << "the overlay changed the next frame";
    }
}

TEST_F(OverlayTest, WithoutTheDisplayAndUnpausedItDrawsNothing) {
    render();
    const std::vector<std::uint8_t> sceneAlone = frame();
    OverlayView hidden = view();
    hud.gameOver = true;
    hidden.hud = hud;
    for (int i = 0; i < 3; ++i) {
        const auto before = glState();
        overlay->draw(hidden);
        EXPECT_EQ(glState(), before);
        EXPECT_EQ(frame(), sceneAlone);
    }
}

TEST_F(OverlayTest, IndicatorsPointAtEnemiesOutOfViewAndWarnInRed) {
    // Pixels in the leftmost columns, where the arrow of an enemy beyond the left edge sits,
    // that are red: bright with little green or blue.
    const auto redAtTheLeftEdge = [](int columns) {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            const std::vector<Pixel> row = readRow(y);
            for (int x = 0; x < columns; ++x) {
                count += row[x].r > 180 && row[x].g < 90 && row[x].b < 90 ? 1 : 0;
            }
        }
        return count;
    };
    render();
    const std::vector<std::uint8_t> sceneAlone = frame();
    OverlayView shown = view();
    shown.showIndicators = true;
    shown.camera = cameraMatrix();
    shown.indicatorScene.player = player->getPosition();
    // Nothing out of view: nothing drawn, not even a GL call's worth.
    renderWithOverlay(shown);
    EXPECT_EQ(frame(), sceneAlone);

    // The camera looks along +z, so +x lies beyond the left edge.
    const glm::vec3 enemy = kPlayerPlace + glm::vec3(40.0f, 0.0f, 5.0f);
    shown.indicatorScene.enemies.push_back({5, enemy});
    renderWithOverlay(shown);
    EXPECT_NE(frame(), sceneAlone);
    EXPECT_LT(redAtTheLeftEdge(80), 5);

    // Its shot a third of a second from the player.
    const glm::vec3 muzzle =
        player->getPosition() + glm::normalize(enemy - player->getPosition()) * 20.0f;
    shown.indicatorScene.hostileShots.push_back(
        {5, muzzle, glm::normalize(player->getPosition() - muzzle) * 60.0f});
    renderWithOverlay(shown);
    render();
    const auto before = glState();
    overlay->draw(shown);
    EXPECT_EQ(glState(), before);
    EXPECT_GT(redAtTheLeftEdge(80), 50);
}

TEST_F(OverlayTest, DimsTheWholeSceneUnderThePauseMenu) {
    render();
    const Pixel skyBefore = readPixel(5, kHeight - 5);
    OverlayView paused = view();
    paused.paused = true;
    renderWithOverlay(paused);
    const Pixel skyAfter = readPixel(5, kHeight - 5);
    EXPECT_LT(skyAfter.brightest(), skyBefore.brightest() * 3 / 4) << skyBefore << skyAfter;
}

// With no font file the built-in font draws the same menus.
class OverlayFallbackTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        overlay.reset();
        overlay = std::make_unique<Overlay>(context->window(), std::nullopt);
    }
};

TEST_F(OverlayFallbackTest, BuiltInFontDrawsTheMenus) {
    EXPECT_FALSE(overlay->usesFontFile());
    render();
    const std::vector<std::uint8_t> sceneAlone = frame();
    OverlayView paused = view();
    paused.paused = true;
    renderWithOverlay(paused);
    EXPECT_NE(frame(), sceneAlone);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Where the overlay's white text lies in a frame of it over black: its rows from the top and
// its columns.
struct TextExtent {
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;
};

// The white text inside the rows [fromRow, toRow) counted from the top and the columns left
// of `toColumn`; the height of the first line is from `top` to the first row without text.
TextExtent whiteText(const std::vector<std::uint8_t>& rgba, int width, int height, int fromRow,
                     int toRow, int toColumn, int* firstLineHeight = nullptr) {
    TextExtent extent;
    bool inFirstLine = true;
    for (int row = fromRow; row < toRow; ++row) {
        bool rowHasText = false;
        for (int x = 0; x < toColumn; ++x) {
            const std::uint8_t* pixel = &rgba[((height - 1 - row) * width + x) * 4];
            if (pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200) {
                rowHasText = true;
                extent.left = extent.left < 0 ? x : std::min(extent.left, x);
                extent.right = std::max(extent.right, x);
            }
        }
        if (rowHasText) {
            extent.top = extent.top < 0 ? row : extent.top;
            extent.bottom = row;
        } else if (extent.top >= 0 && inFirstLine) {
            inFirstLine = false;
            if (firstLineHeight != nullptr) {
                *firstLineHeight = row - extent.top;
            }
        }
    }
    return extent;
}

// The display's text scales with the window's height, but never below a size that reads:
// the kill count's capitals stay at least 8 pixels high, and the line of controls at the
// bottom wraps to stay inside a narrow window.
TEST(OverlayText, StaysReadableAndInsideTheWindowAsItShrinks) {
    const struct {
        int width;
        int height;
        int smallestCapitals;
    } sizes[] = {{320, 240, 8}, {400, 300, 8}, {640, 480, 10}, {1280, 720, 15}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        GlContext context(size.width, size.height);
        Overlay overlay(context.window(), findOverlayFont());
        OverlayView view;
        view.showHud = true;
        view.hud.killsToWin = 20;
        for (int frame = 0; frame < 3; ++frame) {
            glViewport(0, 0, size.width, size.height);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            overlay.draw(view);
        }
        glFinish();
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.width) * size.height * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());

        int capitals = 0;
        whiteText(rgba, size.width, size.height, 0, size.height / 4, size.width / 2, &capitals);
        EXPECT_GE(capitals, size.smallestCapitals) << "\"Kills 0 / 20\" too small to read";
        const TextExtent hint =
            whiteText(rgba, size.width, size.height, size.height * 3 / 4, size.height, size.width);
        EXPECT_GE(hint.top, 0) << "no line of controls";
        EXPECT_GT(hint.left, 0) << "the line of controls is cut off";
        EXPECT_LT(hint.right, size.width - 1) << "the line of controls is cut off";
    }
}

// The HUD at its fullest (a pop at its largest in the first frame of a kill, nine lives, the
// frame rate, the line of controls) with red arrows all around the screen's border: every
// panel holds its text, and no arrow is drawn over the kill count's panel.
TEST(OverlayText, PanelsHoldTheirTextAndArrowsKeepClearOfThem) {
    const glm::ivec2 sizes[] = {{320, 240}, {640, 360}, {1280, 720}, {1920, 1080}};
    for (const glm::ivec2& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        GlContext context(size.x, size.y);
        Overlay overlay(context.window(), findOverlayFont());
        OverlayView view;
        view.showHud = true;
        view.hud = {.killCount = 19, .killsToWin = 20, .showFps = true, .lives = 9, .livesLeft = 7};
        view.showIndicators = true;
        view.camera =
            glm::perspective(glm::radians(45.0f), float(size.x) / float(size.y), 0.1f, 500.0f) *
            glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        view.indicatorScene.player = {0.0f, 0.0f, -10.0f};
        for (int degrees = 0; degrees < 360; degrees += 5) {
            const float angle = glm::radians(static_cast<float>(degrees));
            const glm::vec3 enemy{100.0f * std::cos(angle), 100.0f * std::sin(angle), 0.0f};
            const auto serial = static_cast<std::uint64_t>(degrees);
            view.indicatorScene.enemies.push_back({serial, enemy});
            const glm::vec3 towards = glm::normalize(view.indicatorScene.player - enemy);
            view.indicatorScene.hostileShots.push_back(
                {serial, view.indicatorScene.player - towards * 20.0f, towards * 60.0f});
        }
        // Frames at rest, then the kill: the pop's first frame is its largest.
        for (const float pop : {1.0f, 1.0f, 1.4f}) {
            view.killCountScale = pop;
            view.hud.killCount = pop > 1.0f ? 20 : 19;
            glViewport(0, 0, size.x, size.y);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            overlay.draw(view);
        }
        for (const char* name : {"##status", "##frameRate", "##hint"}) {
            const ImGuiWindow* panel = ImGui::FindWindowByName(name);
            ASSERT_NE(panel, nullptr) << name;
            EXPECT_LE(panel->DC.CursorMaxPos.x, panel->InnerClipRect.Max.x + 0.5f) << name;
            EXPECT_LE(panel->DC.CursorMaxPos.y, panel->InnerClipRect.Max.y + 0.5f) << name;
        }

        glFinish();
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x) * size.y * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        const ImGuiWindow* status = ImGui::FindWindowByName("##status");
        int arrowPixels = 0;
        int arrowPixelsOnPanel = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const std::uint8_t* pixel = &rgba[((size.y - 1 - y) * size.x + x) * 4];
                // The arrows' reds and pinks; the text is white or gold, the panel grey.
                const bool arrow = pixel[0] > 150 && pixel[0] - pixel[1] > 60;
                arrowPixels += arrow ? 1 : 0;
                const bool onPanel = x >= status->Pos.x && x < status->Pos.x + status->Size.x &&
                                     y >= status->Pos.y && y < status->Pos.y + status->Size.y;
                arrowPixelsOnPanel += arrow && onPanel ? 1 : 0;
            }
        }
        EXPECT_GT(arrowPixels, 500) << "the arrows were not drawn";
        EXPECT_EQ(arrowPixelsOnPanel, 0);
    }
}

// The options screen fits every window: Save and Back stand at its top, in view as it opens
// however low the window, and a save's message does not move the screen.
TEST(OverlayText, OptionsStayInViewAndHoldStillWhenASaveSpeaks) {
    const glm::ivec2 sizes[] = {{320, 240}, {640, 360}, {1280, 720}};
    for (const glm::ivec2& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        GlContext context(size.x, size.y);
        Overlay overlay(context.window(), findOverlayFont());
        PagesAlone host;
        OptionsPage options(host);
        OverlayView view;
        view.paused = true;
        view.page = &options;
        const auto drawFrames = [&] {
            for (int frame = 0; frame < 3; ++frame) {
                glViewport(0, 0, size.x, size.y);
                glClear(GL_COLOR_BUFFER_BIT);
                overlay.draw(view);
            }
        };
        drawFrames();
        const ImGuiWindow* screen = ImGui::FindWindowByName("Options");
        ASSERT_NE(screen, nullptr);
        const ImVec2 before = screen->Pos;
        EXPECT_GE(screen->Pos.x, 0.0f);
        EXPECT_GE(screen->Pos.y, 0.0f);
        EXPECT_LE(screen->Pos.x + screen->Size.x, static_cast<float>(size.x));
        EXPECT_LE(screen->Pos.y + screen->Size.y, static_cast<float>(size.y));
        EXPECT_EQ(screen->Scroll.y, 0.0f) << "the screen opens scrolled";
        EXPECT_EQ(screen->ScrollMax.y, 0.0f) << "Save and Back would scroll away";

        host.line.text = "Saved to config.cfg.";
        drawFrames();
        EXPECT_EQ(screen->Pos.x, before.x);
        EXPECT_EQ(screen->Pos.y, before.y);
        if (const char* folder = std::getenv("MM_RENDER_DUMP")) {
            glFinish();
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x) * size.y * 4);
            glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            std::ofstream file(std::string(folder) + "/options-" + std::to_string(size.x) + "x" +
                                   std::to_string(size.y) + ".ppm",
                               std::ios::binary);
            file << "P6\n" << size.x << " " << size.y << "\n255\n";
            for (int y = size.y - 1; y >= 0; --y) {
                for (int x = 0; x < size.x; ++x) {
                    file.write(reinterpret_cast<const char*>(&rgba[(y * size.x + x) * 4]), 3);
                }
            }
        }
    }
}

// The records page holds every column of the longest rows inside the smallest usual window:
// nothing cut off at the right, Best wave included.
TEST(OverlayText, RecordsFitASmallWindow) {
    const glm::ivec2 sizes[] = {{640, 360}, {1280, 720}};
    for (const glm::ivec2& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        GlContext context(size.x, size.y);
        Overlay overlay(context.window(), findOverlayFont());
        PagesAlone host;
        Settings longest = computeSettings({});
        longest.lives = 3;
        longest.numEnemies = 20;
        longest.killsToWin = 40;
        longest.godMode = true;
        longest.arena = "night-court";
        GameOutcome waves{false, 60.0, 9};
        waves.mode = GameMode::Waves;
        waves.score = 123450;
        waves.wave = 12;
        host.keeper.recordGame(GameSetup(longest), {true, 3599.9, 40});
        longest.mode = "waves";
        host.keeper.recordGame(GameSetup(longest), waves);
        std::unique_ptr<MenuPage> page;
        for (const MenuRow& row : pauseMenu()) {
            if (std::string(row.label) == "Records") {
                page = row.makePage(host);
            }
        }
        ASSERT_NE(page, nullptr);
        OverlayView view;
        view.paused = true;
        view.page = page.get();
        for (int frame = 0; frame < 3; ++frame) {
            glViewport(0, 0, size.x, size.y);
            glClear(GL_COLOR_BUFFER_BIT);
            overlay.draw(view);
        }
        const ImGuiWindow* records = ImGui::FindWindowByName("Records");
        ASSERT_NE(records, nullptr);
        EXPECT_GE(records->Pos.x, 0.0f);
        EXPECT_LE(records->Pos.x + records->Size.x, static_cast<float>(size.x));
        EXPECT_LE(records->DC.CursorMaxPos.x, records->InnerClipRect.Max.x + 0.5f)
            << "a column is cut off";
    }
}

}  // namespace
