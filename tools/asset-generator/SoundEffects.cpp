#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>

#include "Sounds.h"

namespace {

// Effects peak at about -2 dBFS in their files; the game plays them well below that, and its
// mixer's limiter catches a pile-up.
constexpr float kEffectPeak = 0.8f;
constexpr double kTaper = 0.03;
// What must stand out from a volley of shots (a kill, a life lost) peaks higher, at about
// -1.4 dBFS, which leaves the mix room for the shots that sound with it.
constexpr float kKillPeak = 0.85f;

// A sine tone whose frequency moves exponentially from `from` to `to` over `seconds`, with
// a fast attack and an exponential decay of time constant `decay`, added at `start`. Its
// last kTaper seconds fade to nothing, so a tone cut short ends without a click.
void addSweep(Sound& sound, double start, double seconds, double from, double to, double decay,
              float level, double attack = 0.004) {
    double phase = 0.0;
    const auto first = static_cast<std::size_t>(start * sound.rate());
    const auto count = static_cast<std::size_t>(seconds * sound.rate());
    for (std::size_t i = 0; i < count && first + i < sound.frames(); ++i) {
        const double t = static_cast<double>(i) / sound.rate();
        const double frequency = from * std::pow(to / from, t / seconds);
        phase += kTau * frequency / sound.rate();
        const double envelope = std::min(1.0, t / attack) * std::exp(-t / decay) *
                                std::min(1.0, (seconds - t) / kTaper);
        sound.at(first + i) += level * static_cast<float>(envelope * std::sin(phase));
    }
}

// A bell: a sine with a quieter inharmonic partial above it, which rings a little shorter.
void addBell(Sound& sound, double start, double frequency, double decay, float level) {
    addSweep(sound, start, decay * 6.0, frequency, frequency, decay, level, 0.003);
    addSweep(sound, start, decay * 6.0, frequency * 2.76, frequency * 2.76, decay * 0.4,
             level * 0.25f, 0.003);
    addSweep(sound, start, decay * 6.0, frequency * 2.0, frequency * 2.0, decay * 0.6, level * 0.2f,
             0.003);
}

// Noise through a low-pass filter whose cutoff falls from `from` to `to` Hz, under an
// exponential decay.
void addNoise(Sound& sound, double start, double seconds, double from, double to, double decay,
              float level, std::uint32_t seed) {
    NoiseSource noise(seed);
    LowPass first;
    LowPass second;
    const auto begin = static_cast<std::size_t>(start * sound.rate());
    const auto count = static_cast<std::size_t>(seconds * sound.rate());
    for (std::size_t i = 0; i < count && begin + i < sound.frames(); ++i) {
        const double t = static_cast<double>(i) / sound.rate();
        const double cutoff = from * std::pow(to / from, t / seconds);
        const float filtered =
            second.filter(first.filter(noise.next(), cutoff, sound.rate()), cutoff, sound.rate());
        const double envelope =
            std::min(1.0, t / 0.002) * std::exp(-t / decay) * std::min(1.0, (seconds - t) / kTaper);
        sound.at(begin + i) += level * static_cast<float>(envelope) * filtered;
    }
}

// The last few milliseconds go to silence, so no effect ends on a step.
void fadeOut(Sound& sound, double seconds = 0.02) {
    const auto count = static_cast<std::size_t>(seconds * sound.rate());
    for (std::size_t i = 0; i < count && i < sound.frames(); ++i) {
        sound.at(sound.frames() - 1 - i) *= static_cast<float>(i) / static_cast<float>(count);
    }
}

Sound finished(Sound sound, float peak = kEffectPeak) {
    fadeOut(sound);
    sound.normalise(peak);
    return sound;
}

// Frequencies of the notes used, in Hz.
constexpr double kC5 = 523.25;
constexpr double kE5 = 659.26;
constexpr double kG5 = 783.99;
constexpr double kC6 = 1046.50;
constexpr double kG4 = 392.00;
constexpr double kEb4 = 311.13;
constexpr double kC4 = 261.63;
constexpr double kG3 = 196.00;

}  // namespace

Sound makePlayerShot() {
    // Shorter than the 0.15 s between two shots of a held button, so a burst of fire is a
    // run of separate chirps rather than one smear.
    Sound sound(kSampleRate, 1, 0.11);
    addSweep(sound, 0.0, 0.11, 2400.0, 1100.0, 0.035, 1.0f, 0.001);
    addSweep(sound, 0.0, 0.11, 4800.0, 2200.0, 0.015, 0.2f, 0.001);
    addNoise(sound, 0.0, 0.02, 8000.0, 4000.0, 0.005, 0.4f, 11);
    return finished(sound);
}

Sound makeEnemyShot() {
    Sound sound(kSampleRate, 1, 0.3);
    // Odd partials of a low falling tone give it a hollow, buzzy colour an octave and more
    // below the player's bright chirp.
    for (const int partial : {1, 3, 5, 7}) {
        addSweep(sound, 0.0, 0.3, 300.0 * partial, 110.0 * partial, 0.1,
                 1.0f / static_cast<float>(partial) * 1.2f, 0.004);
    }
    // A wobble: the whole sound swells and dips at 22 Hz.
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        sound.at(i) *= static_cast<float>(0.6 + 0.4 * std::sin(kTau * 22.0 * sound.timeOf(i)));
    }
    return finished(sound, kEffectPeak * 0.9f);
}

Sound makeBulletBurst() {
    Sound sound(kSampleRate, 1, 0.22);
    addNoise(sound, 0.0, 0.22, 4000.0, 500.0, 0.05, 1.0f, 23);
    addSweep(sound, 0.0, 0.12, 420.0, 220.0, 0.03, 0.6f, 0.001);
    return finished(sound, kEffectPeak * 0.85f);
}

Sound makeEnemyBurst() {
    Sound sound(kSampleRate, 1, 0.9);
    addSweep(sound, 0.0, 0.4, 110.0, 45.0, 0.12, 1.0f, 0.003);
    addNoise(sound, 0.0, 0.9, 2500.0, 200.0, 0.2, 1.2f, 37);
    // A sparkle of three glassy tones just after the thump.
    addBell(sound, 0.03, 1568.0, 0.12, 0.18f);
    addBell(sound, 0.07, 2093.0, 0.1, 0.14f);
    addBell(sound, 0.11, 2637.0, 0.08, 0.1f);
    return finished(sound);
}

Sound makeJump() {
    Sound sound(kSampleRate, 1, 0.22);
    addSweep(sound, 0.0, 0.22, 220.0, 620.0, 0.09, 1.0f, 0.01);
    addSweep(sound, 0.0, 0.22, 440.0, 1240.0, 0.06, 0.2f, 0.01);
    return finished(sound, kEffectPeak * 0.7f);
}

Sound makeLanding() {
    Sound sound(kSampleRate, 1, 0.18);
    addSweep(sound, 0.0, 0.18, 130.0, 60.0, 0.05, 1.0f, 0.002);
    addNoise(sound, 0.0, 0.1, 1200.0, 300.0, 0.02, 0.6f, 41);
    return finished(sound, kEffectPeak * 0.7f);
}

Sound makeWin() {
    Sound sound(kSampleRate, 1, 2.8);
    double start = 0.0;
    for (const double note : {kC5, kE5, kG5}) {
        addBell(sound, start, note, 0.35, 0.5f);
        start += 0.14;
    }
    // The top note rings longest, over a soft fifth below.
    addBell(sound, start, kC6, 0.6, 0.6f);
    addBell(sound, start, kG5 / 2.0, 0.6, 0.25f);
    return finished(sound, kEffectPeak * 1.1f);
}

Sound makeGameOver() {
    Sound sound(kSampleRate, 1, 2.6);
    double start = 0.0;
    for (const double note : {kG4, kEb4, kC4}) {
        // Two slightly detuned tones beat slowly, which makes them sound sad.
        addSweep(sound, start, 0.9, note, note * 0.985, 0.3, 0.5f, 0.02);
        addSweep(sound, start, 0.9, note * 1.004, note * 0.989, 0.3, 0.4f, 0.02);
        start += 0.32;
    }
    addSweep(sound, start, 1.6, kG3, kG3 * 0.97, 0.45, 0.6f, 0.02);
    addSweep(sound, start, 1.6, kG3 * 2.0, kG3 * 1.94, 0.3, 0.15f, 0.02);
    return finished(sound, kEffectPeak * 1.1f);
}

Sound makeKill() {
    Sound sound(kSampleRate, 1, 0.55);
    // A punch under two quick rising bell notes: nothing else in the game rises like it.
    addSweep(sound, 0.0, 0.2, 160.0, 60.0, 0.06, 1.0f, 0.002);
    addNoise(sound, 0.0, 0.06, 5000.0, 1500.0, 0.015, 0.5f, 61);
    addBell(sound, 0.0, kG5, 0.1, 0.55f);
    addBell(sound, 0.07, kC6 * 1.5, 0.14, 0.6f);
    return finished(sound, kKillPeak);
}

Sound makeLifeLost() {
    Sound sound(kSampleRate, 1, 0.9);
    // A crunch, then a falling detuned pair that beats fast: hurt, but not the end.
    addNoise(sound, 0.0, 0.25, 3000.0, 300.0, 0.06, 1.0f, 67);
    addSweep(sound, 0.02, 0.85, 700.0, 170.0, 0.3, 0.8f, 0.01);
    addSweep(sound, 0.02, 0.85, 720.0, 176.0, 0.3, 0.6f, 0.01);
    return finished(sound, kKillPeak);
}

Sound makeNearMiss() {
    Sound sound(kSampleRate, 1, 0.2);
    // Two short high pips, a warning rather than an event.
    for (const double start : {0.0, 0.1}) {
        addSweep(sound, start, 0.06, 1750.0, 1750.0, 1.0, 1.0f, 0.002);
        addSweep(sound, start, 0.06, 5250.0, 5250.0, 1.0, 0.15f, 0.002);
    }
    return finished(sound, kEffectPeak * 0.7f);
}

Sound makeMenuClick() {
    Sound sound(kSampleRate, 1, 0.05);
    addSweep(sound, 0.0, 0.05, 1900.0, 1500.0, 0.008, 1.0f, 0.0005);
    addNoise(sound, 0.0, 0.01, 5000.0, 3000.0, 0.003, 0.4f, 53);
    return finished(sound, kEffectPeak * 0.6f);
}
