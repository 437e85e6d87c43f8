// The real game's sound: OpenAL Soft's wave driver mixes it into a WAV file of the run, which
// sox turns into samples to measure. The driver writes in real time beside a busy machine,
// so the windows are generous and every time is taken relative to the first sound heard.
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/support/GameRun.h"
#include "support/MeadowDemo.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;

namespace {

const std::string kMeadowDemo = std::string(MM_SOURCE_DIR) + "/" + kMeadowDemoPath;
// A small window and shadow map draw fast under the software renderer; the look only.
const std::string kSmallWindow = "screenWidth=160\nscreenHeight=90\nshadowMapSize=256\n";
constexpr int kRate = 44100;
// 10 ms windows; a window is heard when its RMS passes a thousandth of full scale.
constexpr int kWindow = kRate / 100;
constexpr double kHeard = 1e-3;
// A busy machine draws some frames late, and a replay catches up by simulating the frames
// that are due together: a sound may come this much later (or the first one this much
// later, and the rest as much earlier) than its frame's time.
constexpr double kLateFrame = 0.1;

// Where the library writes the mix: a configuration naming a file in a folder of the test.
class WaveFile {
public:
    WaveFile() { config = folder.write("alsoft.conf", "[wave]\nfile=" + wav().string() + "\n"); }
    std::filesystem::path wav() const { return folder.path() / "out.wav"; }
    std::vector<std::string> environment() const {
        return {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + config};
    }

private:
    TempDir folder;
    std::string config;
};

struct PipeCloser {
    void operator()(std::FILE* pipe) const { pclose(pipe); }
};

// The RMS of each 10 ms of the file, both channels mixed, at 44.1 kHz as sox converts it.
std::vector<double> windowLevels(const std::filesystem::path& wav) {
    const std::string command =
        "sox '" + wav.string() + "' -t raw -e signed-integer -b 16 -c 1 -r 44100 - 2>/dev/null";
    const std::unique_ptr<std::FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    std::vector<double> levels;
    std::array<std::int16_t, kWindow> samples{};
    while (pipe && std::fread(samples.data(), sizeof(std::int16_t), kWindow, pipe.get()) ==
                       static_cast<std::size_t>(kWindow)) {
        double sum = 0.0;
        for (const std::int16_t sample : samples) {
            sum += (sample / 32768.0) * (sample / 32768.0);
        }
        levels.push_back(std::sqrt(sum / kWindow));
    }
    return levels;
}

// Whether any window from `from` to `to` seconds is heard.
bool heardBetween(const std::vector<double>& levels, double from, double to) {
    for (auto i = static_cast<long>(std::floor(from * 100)); i <= static_cast<long>(to * 100);
         ++i) {
        if (i >= 0 && i < static_cast<long>(levels.size()) && levels[i] > kHeard) {
            return true;
        }
    }
    return false;
}

// Frames of the committed demo that fire, with their recorded times: an enemy's first shot
// (with the player's first jump), then the player's shots of its first seconds.
struct ShotFrame {
    int frame;
    double time;
};
constexpr double kFirstFrameTime = 1.25;
constexpr std::array<ShotFrame, 12> kShotFrames{{
    {30, 1.7500},
    {90, 2.7500},
    {100, 2.9167},
    {109, 3.0667},
    {119, 3.2333},
    {129, 3.4000},
    {139, 3.5667},
    {149, 3.7333},
    {159, 3.9000},
    {169, 4.0667},
    {179, 4.2333},
    {189, 4.4000},
}};

}  // namespace

// Music off: nothing sounds before the first shot, and every shot is heard within 150 ms of
// where its frame falls after the first (with an allowance for late frames).
TEST(Sound, AReplayIsSilentUntilItsFirstShotAndHearsEachShot) {
    const WaveFile output;
    GameRun::Options options;
    options.config = kSmallWindow + "musicVolume=0\n";
    options.arguments = {"--replay", kMeadowDemo};
    options.environment = output.environment();
    GameRun game(options);
    game.start();
    ASSERT_TRUE(game.waitUntilPlaying());
    std::this_thread::sleep_for(5s);
    game.sendSignal(SIGTERM);
    game.finish();

    const std::vector<double> levels = windowLevels(output.wav());
    ASSERT_GT(levels.size(), 300u) << "the mix is shorter than three seconds";
    std::size_t first = 0;
    while (first < levels.size() && levels[first] <= kHeard) {
        ++first;
    }
    ASSERT_LT(first, levels.size()) << "nothing was heard";
    const double firstHeard = static_cast<double>(first) / 100.0;
    // The device opens before the first frame, so the first shot falls at least its time
    // after the first frame into the file: a sound before it would come earlier.
    EXPECT_GE(firstHeard, kShotFrames[0].time - kFirstFrameTime - 0.15);
    for (const ShotFrame& shot : kShotFrames) {
        const double at = firstHeard + (shot.time - kShotFrames[0].time);
        if (at + 0.15 + kLateFrame < static_cast<double>(levels.size()) / 100.0) {
            EXPECT_TRUE(heardBetween(levels, at - kLateFrame, at + 0.15 + kLateFrame))
                << "frame " << shot.frame;
        }
    }
}

// The peak and the RMS over the whole file, both channels mixed, from 0 to full scale (1).
struct MixLevels {
    double rms = 0.0;
    double peak = 0.0;
};
MixLevels mixLevels(const std::filesystem::path& wav) {
    const std::string command =
        "sox '" + wav.string() + "' -t raw -e floating-point -b 32 -c 1 - 2>/dev/null";
    const std::unique_ptr<std::FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    MixLevels levels;
    double sum = 0.0;
    long count = 0;
    std::array<float, kWindow> samples{};
    std::size_t read = 0;
    while (pipe && (read = std::fread(samples.data(), sizeof(float), kWindow, pipe.get())) > 0) {
        for (std::size_t i = 0; i < read; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
            levels.peak = std::max(levels.peak, std::abs(static_cast<double>(samples[i])));
        }
        count += static_cast<long>(read);
    }
    levels.rms = count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
    return levels;
}

double decibels(double level) {
    return 20.0 * std::log10(std::max(level, 1e-9));
}

// The committed demo's whole minute with the shipped volumes: play at about -20 dBFS RMS, its
// peaks below -1 dBFS (the mix had been at -27 dBFS, the music as loud as the fight).
TEST(Sound, TheCommittedDemoMixesAtPlayLevelWithItsPeaksBelowFullScale) {
    const WaveFile output;
    GameRun::Options options;
    options.config = kSmallWindow;
    options.arguments = {"--replay", kMeadowDemo};
    options.environment = output.environment();
    GameRun game(options);
    game.start();
    const GameResult result = game.finish(180s);
    ASSERT_EQ(result.exitStatus, 0) << result.err;

    const MixLevels levels = mixLevels(output.wav());
    std::cout << "Mix: RMS " << decibels(levels.rms) << " dBFS, peak " << decibels(levels.peak)
              << " dBFS\n";
    EXPECT_GT(decibels(levels.rms), -23.0);
    EXPECT_LT(decibels(levels.rms), -17.0);
    EXPECT_LT(decibels(levels.peak), -1.0);
}

TEST(Sound, WithoutADeviceTheGamePlaysSilentlyAndSaysSoOnce) {
    GameRun::Options options;
    options.config = kSmallWindow;
    // No driver of that name: the library finds no device to open.
    options.environment = {"ALSOFT_DRIVERS=none-here"};
    GameRun game(options);
    game.start();
    ASSERT_TRUE(game.waitUntilPlaying());
    game.holdKey("space", 0.3);
    game.click(0.3);
    const GameResult result = game.quit();
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "Sound is off: no audio device could be opened\n");
}

// A timedemo measures the frames alone and a replay without a window hears nothing: neither
// opens a device, so the wave driver never writes its file.
TEST(Sound, TimedemoAndWindowlessReplayOpenNoDevice) {
    struct Case {
        std::vector<std::string> arguments;
    };
    for (const Case& c :
         {Case{{"--timedemo", kMeadowDemo}}, Case{{"--replay", kMeadowDemo, "--no-window"}}}) {
        const WaveFile output;
        GameRun::Options options;
        options.config = kSmallWindow;
        options.arguments = c.arguments;
        options.environment = output.environment();
        GameRun game(options);
        game.start();
        game.waitForWindow(5s);
        std::this_thread::sleep_for(1s);
        game.sendSignal(SIGTERM);
        game.finish();
        EXPECT_FALSE(std::filesystem::exists(output.wav())) << c.arguments[0];
    }
}
