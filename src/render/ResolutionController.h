#pragma once

#include <array>
#include <cstddef>

#include "render/FrameCostModel.h"

// Dynamic resolution: picks the scene's scale for each frame from the time the frames take,
// so the frame rate holds a target. Plain arithmetic on the measured times, no GL.
//
// A frame costs a fixed part and a part per pixel of the scene (FrameCostModel, learnt from
// the frames drawn lately). The controller draws the largest scale whose slow frames that
// cost predicts within the target, and no smaller one than pays: where the pixels left are
// only a few per cent of the frame, a smaller scene would blur the picture for nothing. It
// aims a little under the target and keeps a band below the target in which it changes
// nothing, so a steady scene settles on one scale:
// - frames clearly over the target (the median of the last five, so two slow frames alone
//   moves nothing) drop the scale at once to what the cost, grown as the frames say, allows;
// - a smoothed time over the target drops it to what the fitted cost allows;
// - while the cost predicts room under the aim the scale rises by small steps, not until a
//   while after the last drop;
// - when the cost's slope has not been checked against a second scale for a long while, one
//   step checks it: up while the frames meet the target, down while they do not.
//
// Holding the target means holding it for nearly every frame, not only for the typical one.
// On a busy or shared machine the same frame comes out slower now and then (another program,
// the host's other guests); the controller watches how far the slow frames stray from the
// typical one over the last few seconds and aims the typical frame that much lower, so the
// slow ones still meet the target. On a steady machine that spread is nothing.
class ResolutionController {
public:
    // Between `lowest` and `highest` (the player's render scale), starting at `highest`.
    ResolutionController(int targetFps, float lowest, float highest);

    // The frame that has just been shown took `seconds`; returns the scale for the next one.
    float frameTook(double seconds);

    float scale() const { return current; }
    // How much slower than the typical frame the slow ones come, as a factor (1 or more).
    double spread() const { return slowSpread; }
    // What the frames are taken to cost at each scale.
    const FrameCost& cost() const { return model.cost(); }

private:
    static constexpr std::size_t kSpreadFrames = 480;

    double takeIn(double seconds);
    void measureSpread(double stray);
    // The target for the typical frame, lowered by the spread.
    double targetTime() const { return targetFrameTime / slowSpread; }
    bool overTarget() const;
    // The largest scale whose typical frame `cost` puts within `share` of targetTime().
    float largestWithin(const FrameCost& cost, double share) const;
    // The scale below which a smaller scene saves less than a few per cent of the frame.
    float lowestWorthDrawing(const FrameCost& cost) const;

    // Returns whether the scale dropped.
    bool dropTo(float wanted, const FrameCost& cost, std::size_t keep);
    bool dropAtOnce(double typical);
    void dropGently();
    void riseOrProbe();
    void stepUpTo(float next, int hold);

    double targetFrameTime;
    float lowest;
    float highest;
    float current;
    FrameCostModel model;
    double smoothed = 0.0;
    std::array<double, 5> recent{};
    // Each frame's time over the typical time of its moment, the last kSpreadFrames of them.
    std::array<double, kSpreadFrames> strays{};
    std::array<double, kSpreadFrames> sorting{};
    double slowSpread = 1.0;
    std::size_t straysSeen = 0;
    int framesSeen = 0;
    int framesAtScale = 0;
    // Frames left before the scale may rise again, and before any gentle step.
    int riseHold = 0;
    int stepHold;
};
