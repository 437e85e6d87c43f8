#pragma once

#include <array>
#include <cstddef>

// Dynamic resolution: picks the scene's scale for each frame from the time the frames take,
// so the frame rate holds a target. Plain arithmetic on the measured times, no GL.
//
// A frame's cost is taken to grow with its pixels, the square of the scale, so a step from a
// time t towards the aimed time a multiplies the scale by sqrt(a / t). The controller aims a
// little under the target's frame time and keeps a band below the target in which it changes
// nothing, so a steady scene settles on one scale:
// - frames clearly over the target (the median of the last three, so one slow frame alone
//   moves nothing) drop the scale at once by the whole step the model asks for;
// - a smoothed time over the target drops it gently;
// - a smoothed time below the band raises it by small steps, never beyond what the model
//   predicts for the aim, and not until a while after the last drop.
// One step changes the cost by less than the band's width, so a step never carries the time
// from one side of the band to the other: no pumping between two scales.
//
// Holding the target means holding it for nearly every frame, not only for the typical one.
// On a busy or shared machine the same frame comes out slower now and then (another program,
// the host's other guests); the controller watches how far the slow frames stray from the
// typical one over the last few seconds and aims the typical frame that much lower, so the
// slow ones still meet the target. On a steady machine that spread is nothing and the aim is
// as above.
class ResolutionController {
public:
    // Between `lowest` and `highest` (the player's render scale), starting at `highest`.
    ResolutionController(int targetFps, float lowest, float highest);

    // The frame that has just been shown took `seconds`; returns the scale for the next one.
    float frameTook(double seconds);

    float scale() const { return current; }
    // How much slower than the typical frame the slow ones come, as a factor (1 or more).
    double spread() const { return slowSpread; }

private:
    static constexpr std::size_t kSpreadFrames = 240;

    void dropTo(float wanted, double predictedTime);
    void measureSpread(double seconds, double typical);

    // The target and the aim for the typical frame, lowered by the spread.
    double targetTime() const { return targetFrameTime / slowSpread; }
    double aimTime() const;

    double targetFrameTime;
    float lowest;
    float highest;
    float current;
    double smoothed = 0.0;
    std::array<double, 3> recent{};
    // Each frame's time over the typical time of its moment, the last kSpreadFrames of them.
    std::array<double, kSpreadFrames> strays{};
    std::array<double, kSpreadFrames> sorting{};
    double slowSpread = 1.0;
    int framesSeen = 0;
    // Frames left before the scale may rise again, and before any gentle step.
    int riseHold = 0;
    int stepHold;
};
