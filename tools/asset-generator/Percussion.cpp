#include <algorithm>
#include <cmath>
#include <numbers>

#include "Sounds.h"

namespace {

// One bar of four beats at 120 a minute: the music's melody moves once a second, so the
// bar lies on it, and sixteen bars make the music's 32-second loop.
constexpr double kBarSeconds = 2.0;
constexpr double kBeat = 0.5;
// The layer is mixed over the music at the music's own volume; it stays under its pad.
constexpr float kPercussionPeak = 0.22f;

// A kick: a sine falling from 110 to 45 Hz, dying within a quarter of a second.
void addKick(Sound& sound, double start) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.3 * kSampleRate); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double frequency = 45.0 + 65.0 * std::exp(-t / 0.04);
        phase += kTau * frequency / kSampleRate;
        const auto value = static_cast<float>(std::sin(phase) * std::exp(-t / 0.09));
        sound.addWrapped(first + i, 0, value);
        sound.addWrapped(first + i, 1, value);
    }
}

// Filtered noise with a fast decay: a snare (low cut-off, longer) or a hat (high, short),
// a little to one side.
void addNoiseHit(Sound& sound, double start, double cutoff, double decay, float level, float pan,
                 std::uint32_t seed) {
    NoiseSource noise(seed);
    LowPass low;
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    for (std::size_t i = 0; i < static_cast<std::size_t>(decay * 6.0 * kSampleRate); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const float raw = noise.next();
        // High-passed by taking the low part away, so the hit is all hiss and snap.
        const float hiss = raw - low.filter(raw, cutoff, kSampleRate);
        const auto value = static_cast<float>(level * hiss * std::exp(-t / decay));
        sound.addWrapped(first + i, 0, value * (1.0f - pan));
        sound.addWrapped(first + i, 1, value * (1.0f + pan));
    }
}

}  // namespace

Sound makePercussionLoop() {
    Sound sound(kSampleRate, 2, kBarSeconds);
    for (int beat = 0; beat < 4; ++beat) {
        const double start = beat * kBeat;
        addKick(sound, start);
        if (beat % 2 == 1) {
            addNoiseHit(sound, start, 900.0, 0.07, 0.8f, -0.15f, 17u + static_cast<unsigned>(beat));
        }
        for (int half = 0; half < 2; ++half) {
            addNoiseHit(sound, start + half * kBeat / 2.0, 6000.0, 0.012, 0.35f, 0.3f,
                        31u + static_cast<unsigned>(2 * beat + half));
        }
    }
    sound.normalise(kPercussionPeak);
    return sound;
}

Sound makeWaveSting() {
    // Two quick low hits and a rising fifth: a call to arms, shorter than the win.
    Sound sound(kSampleRate, 1, 1.2);
    NoiseSource noise(91u);
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        const double t = sound.timeOf(i);
        double value = 0.0;
        for (const double hit : {0.0, 0.18}) {
            if (t >= hit) {
                const double u = t - hit;
                value +=
                    std::sin(kTau * (55.0 + 40.0 * std::exp(-u / 0.05)) * u) * std::exp(-u / 0.12);
                value += 0.25 * noise.next() * std::exp(-u / 0.03);
            }
        }
        if (t >= 0.36) {
            const double u = t - 0.36;
            const double attack = std::min(1.0, u / 0.02);
            value += 0.5 * attack * std::exp(-u / 0.35) *
                     (std::sin(kTau * 392.0 * u) + 0.6 * std::sin(kTau * 587.33 * u));
        }
        sound.at(i) = static_cast<float>(value);
    }
    sound.normalise(0.5f);
    return sound;
}
