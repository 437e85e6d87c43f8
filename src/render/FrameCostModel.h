#pragma once

#include <array>
#include <cstddef>

// What a frame costs against the share of the window's pixels its scene is drawn at: a part
// that every frame pays whatever its scale (the update, the overlay, the stretch over the
// window, the swap) and a part that grows with the scene's pixels. On a software renderer the
// first is several milliseconds, so below some scale a smaller scene saves almost nothing.
struct FrameCost {
    // Seconds.
    double fixed = 0.0;
    // Seconds for a scene of the window's full size; a share s of its pixels costs s times it.
    double perPixel = 0.0;

    double at(double pixelShare) const { return fixed + perPixel * pixelShare; }
};

// Learns the frame's cost from the frames drawn lately: the typical time of each scale drawn
// in the last few seconds (the mean of its middle half of frames, a median's cousin), and a
// line fitted through those times weighted by their frames. A spike of a few frames leaves
// no trace, and the line needs no frame at the scale it predicts. While the recent frames hold
// scales too close together for a slope (a steady load, small steps), the line keeps the slope it
// last learnt and moves through their typical times, and the fit grows old. Plain arithmetic, no
// GL.
class FrameCostModel {
public:
    static constexpr std::size_t kWindow = 180;

    // The frame just shown was drawn at `scale` (per side) and took `seconds`.
    void add(float scale, double seconds);
    // Forgets all but the last `frames` frames: the load changed under the older ones.
    void keepLast(std::size_t frames);

    // The fitted cost; before any frame, nothing.
    const FrameCost& cost() const { return fitted; }
    // Whether any frame has given the cost yet.
    bool known() const { return anchored; }
    // Whether the slope has been learnt from scales far enough apart, ever.
    bool hasSlope() const { return sloped; }
    // Frames since the slope was last learnt from scales far enough apart.
    int age() const { return framesSinceSlope; }

private:
    struct Sample {
        float scale;
        double seconds;
    };
    struct ScaleTime {
        double share;
        double seconds;
        double frames;
    };
    struct Means {
        double share = 0.0;
        double seconds = 0.0;
    };

    void refit();
    std::size_t scaleTimesOf();
    double middleMean(std::size_t first, std::size_t end) const;
    Means meansOf(std::size_t groups) const;
    bool fitLine(std::size_t groups);
    void anchor(std::size_t groups);

    std::array<Sample, kWindow> samples{};
    std::array<Sample, kWindow> sorted{};
    std::array<ScaleTime, kWindow> scaleTimes{};
    std::size_t count = 0;
    std::size_t next = 0;
    FrameCost fitted;
    bool anchored = false;
    bool sloped = false;
    int framesSinceSlope = 0;
};
