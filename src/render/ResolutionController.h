#pragma once

#include <array>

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
class ResolutionController {
public:
    // Between `lowest` and `highest` (the player's render scale), starting at `highest`.
    ResolutionController(int targetFps, float lowest, float highest);

    // The frame that has just been shown took `seconds`; returns the scale for the next one.
    float frameTook(double seconds);

    float scale() const { return current; }

private:
    void dropTo(float wanted, double predictedTime);

    double targetTime;
    double aimTime;
    float lowest;
    float highest;
    float current;
    double smoothed = 0.0;
    std::array<double, 3> recent{};
    int framesSeen = 0;
    // Frames left before the scale may rise again, and before any gentle step.
    int riseHold = 0;
    int stepHold;
};
