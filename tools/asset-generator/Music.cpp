#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "Sounds.h"

namespace {

constexpr double kLoopSeconds = 32.0;
constexpr double kChordSeconds = 8.0;
// The pad's chords swell in slowly and fade over the next chord's start.
constexpr double kAttack = 2.5;
constexpr double kRelease = 3.0;
// Music sits under the effects.
constexpr float kMusicPeak = 0.3f;

// The four chords, lowest note first, in Hz: C major 7, A minor 7, F major 7, G6.
constexpr std::array<std::array<double, 4>, 4> kChords{{
    {130.81, 164.81, 196.00, 246.94},
    {110.00, 130.81, 164.81, 196.00},
    {87.31, 110.00, 130.81, 164.81},
    {98.00, 123.47, 146.83, 164.81},
}};

// The bell melody on a C major pentatonic scale, one slot every second; 0 is a rest.
constexpr std::array<double, 32> kMelody{
    523.25, 0, 659.26, 0, 783.99,  0, 0, 0, 880.00, 0, 659.26, 0, 523.25, 0, 0, 0,
    698.46, 0, 880.00, 0, 1046.50, 0, 0, 0, 783.99, 0, 587.33, 0, 659.26, 0, 0, 0,
};

// Rises and falls as half a cosine: no corner to click.
double smoothEnvelope(double t, double duration) {
    if (t < kAttack) {
        return 0.5 - 0.5 * std::cos(std::numbers::pi * t / kAttack);
    }
    if (t > duration - kRelease) {
        return 0.5 + 0.5 * std::cos(std::numbers::pi * (t - (duration - kRelease)) / kRelease);
    }
    return 1.0;
}

// One pad voice: two oscillators a little apart in pitch, one to each side, each with two
// soft overtones. Added around the loop from `start`.
void addPadVoice(Sound& sound, double start, double frequency, float level) {
    const double duration = kChordSeconds + kRelease;
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(duration * kSampleRate);
    for (int side = 0; side < 2; ++side) {
        const double detuned = frequency * (side == 0 ? 0.9985 : 1.0015);
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double phase = kTau * detuned * t;
            const double tone =
                std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase);
            sound.addWrapped(first + i, side,
                             level * static_cast<float>(smoothEnvelope(t, duration) * tone));
        }
    }
}

// A soft bell, a little to one side.
void addBell(Sound& sound, double start, double frequency, float pan) {
    const double decay = 1.1;
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(decay * 6.0 * kSampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double attack = std::min(1.0, t / 0.01);
        const double tone = std::sin(kTau * frequency * t) * std::exp(-t / decay) +
                            0.2 * std::sin(kTau * frequency * 3.0 * t) * std::exp(-t / 0.3);
        const auto value = static_cast<float>(0.12 * attack * tone);
        sound.addWrapped(first + i, 0, value * (1.0f - pan));
        sound.addWrapped(first + i, 1, value * (1.0f + pan));
    }
}

// A breath of wind: low-passed noise that swells twice per loop. The same noise runs through
// the filters twice around the loop and only the second round is kept, so the filters'
// state at the end is the state the start was made with.
void addWind(Sound& sound) {
    const std::size_t frames = sound.frames();
    std::vector<float> noise(frames);
    for (int side = 0; side < 2; ++side) {
        NoiseSource source(static_cast<std::uint32_t>(71 + side));
        for (float& value : noise) {
            value = source.next();
        }
        LowPass first;
        LowPass second;
        for (std::size_t i = 0; i < 2 * frames; ++i) {
            const float value = second.filter(first.filter(noise[i % frames], 300.0, kSampleRate),
                                              300.0, kSampleRate);
            if (i >= frames) {
                const double t = sound.timeOf(i - frames);
                const double swell = 0.6 + 0.4 * std::sin(kTau * t / (kLoopSeconds / 2.0));
                sound.at(i - frames, side) += static_cast<float>(0.5 * swell) * value;
            }
        }
    }
}

}  // namespace

Sound makeMusicLoop() {
    Sound sound(kSampleRate, 2, kLoopSeconds);
    for (std::size_t chord = 0; chord < kChords.size(); ++chord) {
        const double start = static_cast<double>(chord) * kChordSeconds;
        for (std::size_t note = 0; note < kChords[chord].size(); ++note) {
            // The root sounds again an octave down, quieter, as a bass.
            addPadVoice(sound, start, kChords[chord][note], note == 0 ? 0.1f : 0.07f);
        }
        addPadVoice(sound, start, kChords[chord][0] / 2.0, 0.08f);
    }
    for (std::size_t slot = 0; slot < kMelody.size(); ++slot) {
        if (kMelody[slot] > 0.0) {
            const float pan = slot % 4 == 0 ? -0.3f : 0.3f;
            addBell(sound, static_cast<double>(slot), kMelody[slot], pan);
        }
    }
    addWind(sound);
    sound.normalise(kMusicPeak);
    return sound;
}
