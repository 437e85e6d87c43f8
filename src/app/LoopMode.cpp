#include "app/LoopMode.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <vector>

#include <GLFW/glfw3.h>

#include "audio/GameAudio.h"
#include "config/Settings.h"
#include "demo/DemoPlayer.h"
#include "demo/DemoRecorder.h"
#include "demo/FrameStatistics.h"
#include "demo/SceneHash.h"
#include "files/ConfigFile.h"
#include "game/GameEvents.h"
#include "overlay/Indicators.h"
#include "platform/QuitSignal.h"
#include "play/Controls.h"
#include "play/FrameUpdate.h"
#include "render/Camera.h"

namespace {

// --record: the live game, every frame written to the file before its update.
class RecordMode : public LoopMode {
public:
    RecordMode(const std::string& path, InputSource& live) : recorder(path, live, gameVersion()) {}

    bool finished() const override { return quitSignal() != 0; }
    void update(double now, double dt) override {
        recorder.updateFrame(now, dt);
        hearFrame(now);
    }
    void end() override {
        std::cout << gameEndLine("Record", recorder.frameCount()) << '\n' << std::flush;
    }

private:
    DemoRecorder recorder;
};

// The longest a windowed replay waits for its next frame. The frame update simulates at most
// the last second of any gap, so a longer wait would show nothing more; a demo whose clock
// jumps years ahead (a machine suspended while recording, a crafted file) goes on after it.
// Only the pace changes: every frame is simulated with its recorded time.
constexpr double kLongestWait = 1.0;
// A wait is cut in slices this long, each ended early by a window event, so Escape, the
// window's close button and SIGINT or SIGTERM end a replay at once.
constexpr double kWaitSlice = 0.05;

// Waits `seconds` on the window system's clock; false, at once, when the player asks to quit
// meanwhile.
bool waitUnlessQuit(double seconds) {
    const double end = glfwGetTime() + seconds;
    for (double left = seconds; left > 0.0; left = end - glfwGetTime()) {
        glfwWaitEventsTimeout(std::min(left, kWaitSlice));
        if (quitSignal() != 0 || quitRequested() ||
            glfwWindowShouldClose(glfwGetCurrentContext()) == GLFW_TRUE) {
            return false;
        }
    }
    return true;
}

// --replay: the demo's frames at the pace they were recorded, each simulated when its time
// has come since the first. A machine that draws slower than the recording catches up by
// simulating every frame that is due before it draws, so the game keeps its speed. Live keys
// and buttons are not read; Escape still ends the loop.
class ReplayMode : public LoopMode {
public:
    ReplayMode(const Demo& demo, InputSource& live) : player(demo.frames, &live) {}

    bool finished() const override {
        return player.finished() || quitSignal() != 0 || quitWhileWaiting;
    }
    void update(double now, double) override {
        if (player.frameCount() == 0) {
            clockStart = now;
            demoStart = player.nextTime();
        }
        // A longer gap moves the rest of the demo closer, keeping its later pace.
        clockStart -= std::max(due() - now - kLongestWait, 0.0);
        if (due() > now && !waitUnlessQuit(due() - now)) {
            quitWhileWaiting = true;
            return;
        }
        // Each frame's events are heard before the next frame clears them; frames caught up
        // in one loop turn sound together.
        do {
            player.updateFrame();
            hearFrame(now);
        } while (!player.finished() && due() <= glfwGetTime());
    }
    void end() override {
        std::cout << gameEndLine("Replay", player.frameCount()) << '\n' << std::flush;
    }

private:
    // When the next frame is due on the loop's clock.
    double due() const { return clockStart + (player.nextTime() - demoStart); }

    DemoPlayer player;
    double clockStart = 0.0;
    double demoStart = 0.0;
    bool quitWhileWaiting = false;
};

// --timedemo: the demo's frames as fast as they can be drawn, with their recorded times
// for the simulation; each frame's time is taken from one buffer swap to the next.
class TimedemoMode : public LoopMode {
public:
    TimedemoMode(const Demo& demo, InputSource& live) : player(demo.frames, &live) {
        // Waiting for the display would measure its refresh rate, not the frame.
        glfwSwapInterval(0);
        frameSeconds.reserve(demo.frames.size());
    }

    bool finished() const override { return player.finished() || quitSignal() != 0; }
    void update(double, double) override {
        if (player.frameCount() == 0) {
            lastShown = glfwGetTime();
        }
        player.updateFrame();
    }
    void frameShown(std::optional<float> dynamicScale) override {
        const double now = glfwGetTime();
        frameSeconds.push_back(now - lastShown);
        lastShown = now;
        if (dynamicScale) {
            scaleSum += *dynamicScale;
            ++scaledFrames;
        }
    }
    void end() override {
        FrameStatistics statistics = frameStatistics(frameSeconds);
        if (scaledFrames > 0) {
            statistics.meanScale = scaleSum / static_cast<double>(scaledFrames);
        }
        std::cout << gameEndLine("Replay", player.frameCount()) << '\n'
                  << timedemoLine(statistics) << '\n'
                  << std::flush;
    }

private:
    DemoPlayer player;
    std::vector<double> frameSeconds;
    double lastShown = 0.0;
    double scaleSum = 0.0;
    std::int64_t scaledFrames = 0;
};

}  // namespace

void LoopMode::update(double now, double dt) {
    updateFrame(now, dt);
    hearFrame(now);
}

// The listener takes this frame's camera before the frame's sounds start, so each is placed
// against the view the player sees them in.
void LoopMode::hearFrame(double now) {
    if (sound != nullptr) {
        sound->followCamera(viewEye(), lookAtPoint());
        sound->hear(gameEvents.all(), now);
        sound->warn(settings.showIndicators ? threatCount(currentIndicatorScene()) : 0, now);
    }
}

DemoRequest readDemoRequest(const CommandLineOptions& options) {
    DemoRequest request;
    if (options.recordPath) {
        request.kind = DemoRequest::Kind::record;
        request.path = *options.recordPath;
        return request;
    }
    if (options.replayPath) {
        request.kind =
            options.noWindow ? DemoRequest::Kind::replayWithoutWindow : DemoRequest::Kind::replay;
        request.path = *options.replayPath;
    } else if (options.timedemoPath) {
        request.kind = DemoRequest::Kind::timedemo;
        request.path = *options.timedemoPath;
    } else {
        return request;
    }
    request.demo = readDemo(request.path);
    settings = replaySettings(configMap, request.demo.header.settings);
    return request;
}

std::unique_ptr<LoopMode> makeLoopMode(const DemoRequest& request, InputSource& live) {
    using Kind = DemoRequest::Kind;
    if (request.kind == Kind::none) {
        return std::make_unique<LoopMode>();
    }
    catchQuitSignals();
    switch (request.kind) {
        case Kind::record:
            return std::make_unique<RecordMode>(request.path, live);
        case Kind::timedemo:
            return std::make_unique<TimedemoMode>(request.demo, live);
        default:
            return std::make_unique<ReplayMode>(request.demo, live);
    }
}
