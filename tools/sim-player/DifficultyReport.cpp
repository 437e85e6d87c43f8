/*
 * Turns the bench's cells into a Markdown page and an SVG picture of survival curves, both
 * returned as text. The share functions reduce the games of a cell to a number from 0 to 1, and
 * the page's tables and the picture's curves are built from the same ones, so the two agree. Cells
 * are looked up by arena, mode and profile name; a missing one leaves out its curve, or its
 * arena's row in the table of aims. The tables and plots follow the order in which arenas first
 * appear in the cells.
 */
#include "DifficultyReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// A Waves wave that outlasts this is one a player cannot finish: nobody to be found.
constexpr double kStuckWaveSeconds = 90.0;
// The ends of the time axes. They equal the time boxes playCell sets, so a curve covers a whole
// game.
constexpr double kClassicSpan = 180.0;
constexpr double kWavesSpan = 600.0;
// Reaching wave 11 means that wave 10 was cleared, which is where a Waves game stops; the wave
// axis ends here.
constexpr int kLastWave = 11;

// Rounds to whole percent for show only: 0.873 gives "87 %". Comparisons use the share itself.
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", share * 100.0);
    return text;
}

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Returns a pointer into `cells`, good only while that vector is alive and unchanged, or null when
// no cell matches.
const BenchCell* findCell(const std::vector<BenchCell>& cells, const std::string& arena,
                          GameMode mode, const std::string_view profile) {
    for (const BenchCell& cell : cells) {
        if (cell.arena == arena && cell.mode == mode && cell.profile->name == profile) {
            return &cell;
        }
    }
    return nullptr;
}

// Each arena once, in order of first appearance; this sets the order of the rows of aims and of
// the picture's columns.
std::vector<std::string> arenasOf(const std::vector<BenchCell>& cells) {
    std::vector<std::string> arenas;
    for (const BenchCell& cell : cells) {
        if (std::find(arenas.begin(), arenas.end(), cell.arena) == arenas.end()) {
            arenas.push_back(cell.arena);
        }
    }
    return arenas;
}

std::string profileTable() {
    // The cells of each row below must keep to the order of these headings.
    std::string text =
        "| profile | reaction | aim error, first → settled (settles in) | turn | fires within | "
        "dodges | looks after |\n|---|---|---|---|---|---|---|\n";
    for (const PlayerProfile& p : playerProfiles()) {
        text += "| " + std::string(p.name) + " | " + fixed(p.reactionSeconds, 2) + " s | " +
                fixed(p.firstAimError, 1) + "° → " + fixed(p.settledAimError, 1) + "° (" +
                fixed(p.settleSeconds, 2) + " s) | " + fixed(p.turnDegreesPerSecond, 0) + "°/s | " +
                fixed(p.fireConeDegrees, 1) + "° | " + percent(p.dodgeShare) + " of warnings | " +
                fixed(p.searchAfterSeconds, 1) + " s |\n";
    }
    return text;
}

// The aims Waves is tuned to, each with whether it holds.
std::string aims(const std::vector<BenchCell>& cells) {
    std::string text;
    for (const std::string& arena : arenasOf(cells)) {
        const BenchCell* newcomer = findCell(cells, arena, GameMode::Waves, "newcomer");
        const BenchCell* expert = findCell(cells, arena, GameMode::Waves, "expert");
        // Without both players' Waves games the aims cannot be judged, so the arena gets no row.
        if (newcomer == nullptr || expert == nullptr) {
            continue;
        }
        // Having reached wave 2 is what counts as having cleared wave 1.
        const double first = shareReachingWave(newcomer->games, 2);
        const double third = shareReachingWave(newcomer->games, 3);
        const double tenth = shareReachingWave(expert->games, 10);
        // The worst profile decides, not the average: stuck shares of 1, 2 and 7 % give 7 %, which
        // misses the aim.
        double stuck = 0.0;
        for (const BenchCell& cell : cells) {
            if (cell.arena == arena && cell.mode == GameMode::Waves) {
                stuck = std::max(stuck, shareWithWaveOver(cell.games, kStuckWaveSeconds));
            }
        }
        // Judged on the unrounded share, so the mark can differ from what the text suggests: 224
        // of 250 games is 0.896, shown as "90 %" but marked "no" against the aim of 0.9.
        const auto mark = [](bool holds) { return holds ? "yes" : "**no**"; };
        text += "| " + arena + " | " + percent(first) + " " + mark(first >= 0.9) + " | " +
                percent(third) + " " + mark(third >= 0.5) + " | " + percent(tenth) + " " +
                mark(tenth <= 0.5) + " | " + percent(stuck) + " " + mark(stuck <= 0.05) + " |\n";
    }
    return text;
}

// One small plot of the picture.
struct Plot {
    // The plot's area in the picture's own units, measured from the top left corner, with y
    // growing downwards.
    double left;
    double top;
    double width;
    double height;
    // xMax stands before xMin, and the lists that fill a Plot rely on that order.
    double xMax;
    double xMin;
};

// The page's text names these colours as orange, blue and green, so change both together. A name
// that is neither of the first two gets the green.
const char* colourOf(std::string_view profile) {
    if (profile == "newcomer") {
        return "#d95f02";
    }
    if (profile == "regular") {
        return "#1b6ac9";
    }
    return "#1b9e77";
}

// Draws the box, grid and labels. It must come before the plot's curves, because SVG paints in
// document order and the white fill would cover them.
void frame(std::ostringstream& svg, const Plot& plot, const std::string& title,
           const std::string& xLabel) {
    svg << "<rect x='" << plot.left << "' y='" << plot.top << "' width='" << plot.width
        << "' height='" << plot.height << "' fill='white' stroke='#888'/>\n";
    // Lines at the quarters: a plot with top 60 and height 120 gets them at 90, 120 and 150, for
    // 75, 50 and 25 %.
    for (int i = 1; i < 4; ++i) {
        const double y = plot.top + plot.height * i / 4.0;
        svg << "<line x1='" << plot.left << "' y1='" << y << "' x2='" << plot.left + plot.width
            << "' y2='" << y << "' stroke='#ddd'/>\n";
    }
    svg << "<text x='" << plot.left + plot.width / 2 << "' y='" << plot.top - 6
        << "' text-anchor='middle' font-size='12'>" << title << "</text>\n";
    // Sits 26 below the box to clear the axis numbers, which are 12 below it.
    svg << "<text x='" << plot.left + plot.width / 2 << "' y='" << plot.top + plot.height + 26
        << "' text-anchor='middle' font-size='10' fill='#444'>" << xLabel << "</text>\n";
    svg << "<text x='" << plot.left - 4 << "' y='" << plot.top + 4
        << "' text-anchor='end' font-size='9'>100%</text>\n";
    svg << "<text x='" << plot.left - 4 << "' y='" << plot.top + plot.height
        << "' text-anchor='end' font-size='9'>0</text>\n";
    svg << "<text x='" << plot.left << "' y='" << plot.top + plot.height + 12
        << "' text-anchor='middle' font-size='9'>" << plot.xMin << "</text>\n";
    svg << "<text x='" << plot.left + plot.width << "' y='" << plot.top + plot.height + 12
        << "' text-anchor='middle' font-size='9'>" << plot.xMax << "</text>\n";
}

// Draws `share`, a function from an x value to a share between 0 and 1, as one line through
// samples + 1 points, both ends included. `samples` must be above 0, as it divides.
template <typename Share>
void curve(std::ostringstream& svg, const Plot& plot, const char* colour, int samples,
           Share share) {
    svg << "<polyline fill='none' stroke='" << colour << "' stroke-width='1.6' points='";
    for (int i = 0; i <= samples; ++i) {
        const double x = plot.xMin + (plot.xMax - plot.xMin) * i / samples;
        const double px = plot.left + plot.width * i / samples;
        // Turned over because y grows downwards: with top 60 and height 120, a share of 0.75 lies
        // at 60 + 120 * 0.25 = 90, and a share of 1 on the top edge.
        const double py = plot.top + plot.height * (1.0 - share(x));
        svg << fixed(px, 1) << ',' << fixed(py, 1) << ' ';
    }
    svg << "'/>\n";
}

}  // namespace

// A game that ended without a loss, by a win or the time box, counts as alive at every time, even
// past its own end. A game lost at 40 s is alive at 39 s but no longer at 40 s. Without this the
// curve would drop for winners too.
double shareAliveAt(const std::vector<GameResult>& games, double seconds) {
    // No games gives 0 instead of a division by zero; the other measures below do the same.
    if (games.empty()) {
        return 0.0;
    }
    const auto alive = std::count_if(games.begin(), games.end(), [&](const GameResult& g) {
        return !g.lost || g.seconds > seconds;
    });
    return static_cast<double>(alive) / static_cast<double>(games.size());
}

// Counts games that got at least this far, so one that ended in wave 5 counts for waves 2 and 3 as
// well, and the share can only fall as `wave` rises.
double shareReachingWave(const std::vector<GameResult>& games, int wave) {
    if (games.empty()) {
        return 0.0;
    }
    const auto reached = std::count_if(games.begin(), games.end(),
                                       [&](const GameResult& g) { return g.wave >= wave; });
    return static_cast<double>(reached) / static_cast<double>(games.size());
}

double shareWon(const std::vector<GameResult>& games) {
    if (games.empty()) {
        return 0.0;
    }
    const auto won =
        std::count_if(games.begin(), games.end(), [](const GameResult& g) { return g.won; });
    return static_cast<double>(won) / static_cast<double>(games.size());
}

// Looks at the longest wave of each game, so a game counts once however many of its waves ran
// over. A wave of exactly `seconds` does not count.
double shareWithWaveOver(const std::vector<GameResult>& games, double seconds) {
    if (games.empty()) {
        return 0.0;
    }
    const auto stuck = std::count_if(games.begin(), games.end(),
                                     [&](const GameResult& g) { return g.longestWave > seconds; });
    return static_cast<double>(stuck) / static_cast<double>(games.size());
}

double medianSeconds(const std::vector<GameResult>& games) {
    if (games.empty()) {
        return 0.0;
    }
    // Sorts a copy, which leaves the games in the order of their seeds.
    std::vector<double> seconds;
    for (const GameResult& g : games) {
        seconds.push_back(g.seconds);
    }
    std::sort(seconds.begin(), seconds.end());
    // For an even count this is the upper of the two middle values, not their mean: 10, 20, 30 and
    // 40 s give 30 s.
    return seconds[seconds.size() / 2];
}

// `games` only goes into the text and is not checked against the cells, so pass the plan's own
// number. The text also says the seeds run from 1, which holds for a plan whose firstSeed is 1.
std::string difficultyPage(const std::vector<BenchCell>& cells, int games,
                           const std::string& pictureName) {
    std::ostringstream page;
    page << "# Difficulty, measured by simulated players\n\n"
         << "Written by `bench/difficulty` (tools/sim-player): " << games
         << " games per arena, mode and player, each from its own seed (1 to " << games
         << "), played on the game logic without a window with the settings as shipped. "
         << "A player sees only what the screen shows: enemies in the camera's view that no "
            "wall hides, the edge arrows and the near-miss warning, each a reaction time late. "
         << "Replay any game with `sim-player play ARENA MODE PROFILE SEED FILE.demo` and "
            "`marble-meadow --replay FILE.demo`.\n\n"
         << "## The players\n\n"
         << profileTable() << "\nWhy these values: tools/sim-player/PlayerProfile.cpp.\n\n"
         << "## The games\n\n"
         << "Classic stops at the win, the game over or " << kClassicSpan
         << " s; Waves at the game over, once wave 10 is cleared, or at " << kWavesSpan
         << " s. A wave is *stuck* when it lasted over " << kStuckWaveSeconds << " s.\n\n"
         << "| arena | mode | player | median length | won | cleared wave 1 | reached wave 3 "
            "| reached wave 10 | a wave stuck |\n|---|---|---|---|---|---|---|---|---|\n";
    // Both modes share one table. Classic fills the "won" column and Waves the four wave columns;
    // the others get an empty string, so that every row keeps its nine columns.
    for (const BenchCell& cell : cells) {
        const bool waves = cell.mode == GameMode::Waves;
        page << "| " << cell.arena << " | " << (waves ? "Waves" : "Classic") << " | "
             << cell.profile->name << " | " << fixed(medianSeconds(cell.games), 1) << " s | "
             << (waves ? "" : percent(shareWon(cell.games))) << " | "
             << (waves ? percent(shareReachingWave(cell.games, 2)) : "") << " | "
             << (waves ? percent(shareReachingWave(cell.games, 3)) : "") << " | "
             << (waves ? percent(shareReachingWave(cell.games, 10)) : "") << " | "
             << (waves ? percent(shareWithWaveOver(cell.games, kStuckWaveSeconds)) : "") << " |\n";
    }
    page << "\n## The aims of the Waves mode\n\n"
         << "| arena | newcomer clears wave 1 (≥ 90 %) | newcomer reaches wave 3 (≥ 50 %) | "
            "expert reaches wave 10 (≤ 50 %) | games with a wave stuck (≤ 5 %) |\n"
            "|---|---|---|---|---|\n"
         << aims(cells) << "\n## Survival\n\n"
         << "Share of players still in the game against time, and against the wave reached; "
            "orange the newcomer, blue the regular, green the expert.\n\n"
         << "![survival curves](" << pictureName << ")\n";
    return page.str();
}

// Lays out one column per arena and three rows: Classic over time, Waves over time and Waves by
// wave reached. Three arenas make a picture 40 + 230 * 3 = 730 wide and 60 + 175 * 3 = 585 high.
std::string survivalPicture(const std::vector<BenchCell>& cells) {
    const std::vector<std::string> arenas = arenasOf(cells);
    constexpr double kPlotWidth = 200.0;
    constexpr double kPlotHeight = 120.0;
    constexpr double kMarginLeft = 40.0;
    // The column and row steps exceed the plot's size by 30 and 55, which leaves room for the
    // "100%" beside the next plot, and for the axis labels below one plot and the title above the
    // next.
    constexpr double kColumn = 230.0;
    constexpr double kRow = 175.0;
    constexpr double kTop = 60.0;
    const double width = kMarginLeft + kColumn * static_cast<double>(arenas.size());
    const double height = kTop + kRow * 3.0;
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height
        << "' font-family='sans-serif'>\n<rect width='100%' height='100%' fill='#f6f6f2'/>\n";
    // The legend runs along the top, within the space kTop keeps free above the first row's
    // titles.
    double legendX = kMarginLeft;
    for (const PlayerProfile& profile : playerProfiles()) {
        svg << "<line x1='" << legendX << "' y1='18' x2='" << legendX + 24 << "' y2='18' stroke='"
            << colourOf(profile.name) << "' stroke-width='3'/>"
            << "<text x='" << legendX + 30 << "' y='22' font-size='13'>" << profile.name
            << "</text>\n";
        legendX += 120.0;
    }
    for (std::size_t column = 0; column < arenas.size(); ++column) {
        const double left = kMarginLeft + kColumn * static_cast<double>(column);
        // The last two values are xMax and xMin. The wave axis starts at 1, the time axes at 0.
        const Plot plots[3] = {
            {left, kTop, kPlotWidth, kPlotHeight, kClassicSpan, 0.0},
            {left, kTop + kRow, kPlotWidth, kPlotHeight, kWavesSpan, 0.0},
            {left, kTop + 2.0 * kRow, kPlotWidth, kPlotHeight, kLastWave, 1.0},
        };
        frame(svg, plots[0], arenas[column] + ": Classic", "seconds");
        frame(svg, plots[1], arenas[column] + ": Waves", "seconds");
        frame(svg, plots[2], arenas[column] + ": Waves", "wave reached");
        for (const PlayerProfile& profile : playerProfiles()) {
            const char* colour = colourOf(profile.name);
            if (const BenchCell* c =
                    findCell(cells, arenas[column], GameMode::Classic, profile.name)) {
                // 120 steps put a point every 1.5 s here, and every 5 s on the longer Waves axis.
                curve(svg, plots[0], colour, 120,
                      [&](double t) { return shareAliveAt(c->games, t); });
            }
            if (const BenchCell* c =
                    findCell(cells, arenas[column], GameMode::Waves, profile.name)) {
                curve(svg, plots[1], colour, 120,
                      [&](double t) { return shareAliveAt(c->games, t); });
                // Ten steps from 1 to 11 land on the whole waves. Rounding, not truncating, keeps
                // a value such as 2.9999 from being counted as wave 2.
                curve(svg, plots[2], colour, kLastWave - 1, [&](double w) {
                    return shareReachingWave(c->games, static_cast<int>(std::lround(w)));
                });
            }
        }
    }
    svg << "</svg>\n";
    return svg.str();
}
