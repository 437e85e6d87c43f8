#include "ArenaMusic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Sixteen bars of four beats make a loop; the percussion is one of those bars.
constexpr int kBars = 16;
constexpr int kBeatsPerBar = 4;
constexpr int kBarsPerChord = 4;
// Like the meadow's music, the loops sit under the effects; the percussion under the loop.
constexpr float kMusicPeak = 0.3f;
constexpr float kPercussionPeak = 0.22f;

double beatSeconds(const ArenaMusicStyle& style) {
    return 60.0 / style.beatsPerMinute;
}

double hertz(const ArenaMusicStyle& style, int semitones) {
    return style.rootHz * std::pow(2.0, semitones / 12.0);
}

// A sound added from `start` for `count` frames, panned (-1 left, 1 right), wrapped around the
// loop so its tail runs on into the start.
template <typename Voice>
void addVoice(Sound& sound, double start, double seconds, float pan, Voice&& voice) {
    const auto first = static_cast<std::size_t>(std::lround(start * kSampleRate));
    const auto count = static_cast<std::size_t>(seconds * kSampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const auto value = static_cast<float>(voice(t));
        sound.addWrapped(first + i, 0, value * (1.0f - pan));
        sound.addWrapped(first + i, 1, value * (1.0f + pan));
    }
}

// Rises over `attack`, holds, and falls over `release` at the end of `length`, as half cosines.
double swell(double t, double length, double attack, double release) {
    if (t < attack) {
        return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    }
    if (t > length - release) {
        return std::max(
            0.0, 0.5 + 0.5 * std::cos(std::numbers::pi * (t - (length - release)) / release));
    }
    return 1.0;
}

// A plucked string: a burst of noise circling a delay line one period long, each round a
// little softer and duller.
void addPluck(Sound& sound, double start, double frequency, float level, float pan,
              std::uint32_t seed) {
    const auto period = static_cast<std::size_t>(std::max(2.0, kSampleRate / frequency));
    std::vector<float> line(period);
    NoiseSource noise(seed);
    for (float& value : line) {
        value = noise.next();
    }
    std::size_t at = 0;
    addVoice(sound, start, 2.5, pan, [&](double t) {
        const std::size_t next = (at + 1) % period;
        const float out = line[at];
        line[at] = 0.498f * (line[at] + line[next]);
        at = next;
        return level * out * std::min(1.0, t / 0.002);
    });
}

// A wooden bar: the fundamental and its fourth partial, the partial dying first.
void addMarimba(Sound& sound, double start, double frequency, float level, float pan) {
    addVoice(sound, start, 1.6, pan, [=](double t) {
        const double attack = std::min(1.0, t / 0.003);
        return level * attack *
               (std::sin(kTau * frequency * t) * std::exp(-t / 0.45) +
                0.35 * std::sin(kTau * frequency * 3.93 * t) * std::exp(-t / 0.08));
    });
}

// A reedy lead: the odd partials falling off as a square wave's do, then decaying.
void addReed(Sound& sound, double start, double frequency, double length, float level, float pan) {
    addVoice(sound, start, length, pan, [=](double t) {
        double tone = 0.0;
        for (int n = 1; n <= 7; n += 2) {
            tone += std::sin(kTau * frequency * n * t) / n;
        }
        return level * tone * swell(t, length, 0.01, length * 0.5) * std::exp(-t / 0.5);
    });
}

// An organ chord tone: steady partials an octave and a twelfth up, a slow tremolo.
void addOrgan(Sound& sound, double start, double frequency, double length, float level, float pan) {
    addVoice(sound, start, length, pan, [=](double t) {
        const double phase = kTau * frequency * t;
        const double tone = std::sin(phase) + 0.5 * std::sin(2.0 * phase) +
                            0.3 * std::sin(3.0 * phase) + 0.15 * std::sin(4.0 * phase);
        const double tremolo = 1.0 + 0.12 * std::sin(kTau * 5.5 * t);
        return level * tone * tremolo * swell(t, length, 0.08, 0.6);
    });
}

// A soft pad tone: two sines a little apart, so it beats slowly.
void addPad(Sound& sound, double start, double frequency, double length, float level, float pan) {
    addVoice(sound, start, length, pan, [=](double t) {
        const double tone = std::sin(kTau * frequency * 0.998 * t) +
                            std::sin(kTau * frequency * 1.002 * t) +
                            0.25 * std::sin(kTau * frequency * 2.0 * t);
        return level * tone * swell(t, length, length * 0.3, length * 0.35);
    });
}

// A bell, as the meadow's melody rings.
void addBell(Sound& sound, double start, double frequency, float level, float pan) {
    addVoice(sound, start, 4.0, pan, [=](double t) {
        const double attack = std::min(1.0, t / 0.01);
        return level * attack *
               (std::sin(kTau * frequency * t) * std::exp(-t / 0.9) +
                0.25 * std::sin(kTau * frequency * 2.76 * t) * std::exp(-t / 0.25));
    });
}

// The bass: a round low tone per note, falling off over the note.
void addBass(Sound& sound, double start, double frequency, double length, float level) {
    addVoice(sound, start, length, 0.0f, [=](double t) {
        const double phase = kTau * frequency * t;
        return level * (std::sin(phase) + 0.3 * std::sin(2.0 * phase)) * std::min(1.0, t / 0.01) *
               std::exp(-t / (length * 0.6));
    });
}

void addChordTone(Sound& sound, const ArenaMusicStyle& style, double start, double frequency,
                  double length, float pan) {
    if (style.chords == ChordVoice::Organ) {
        addOrgan(sound, start, frequency, length, 0.05f, pan);
    } else {
        addPad(sound, start, frequency, length, 0.06f, pan);
    }
}

void addLeadNote(Sound& sound, const ArenaMusicStyle& style, double start, double frequency,
                 int slot) {
    const float pan = slot % 2 == 0 ? -0.35f : 0.35f;
    switch (style.lead) {
        case LeadVoice::Pluck:
            addPluck(sound, start, frequency, 0.22f, pan, 101u + static_cast<unsigned>(slot));
            break;
        case LeadVoice::Marimba:
            addMarimba(sound, start, frequency, 0.2f, pan);
            break;
        case LeadVoice::Reed:
            addReed(sound, start, frequency, beatSeconds(style) * 0.9, 0.12f, pan);
            break;
        case LeadVoice::Bell:
            addBell(sound, start, frequency, 0.16f, pan);
            break;
    }
}

// A kick: a sine falling fast onto a low note.
void addKick(Sound& sound, double start, double low) {
    double phase = 0.0;
    addVoice(sound, start, 0.3, 0.0f, [&](double t) {
        phase += kTau * (low + 65.0 * std::exp(-t / 0.04)) / kSampleRate;
        return std::sin(phase) * std::exp(-t / 0.09);
    });
}

// High-passed noise with a fast decay: a snare (lower, longer) or a hat (higher, short).
void addNoiseHit(Sound& sound, double start, double cutoff, double decay, float level, float pan,
                 std::uint32_t seed) {
    NoiseSource noise(seed);
    LowPass low;
    addVoice(sound, start, decay * 6.0, pan, [&](double t) {
        const float raw = noise.next();
        const float hiss = raw - low.filter(raw, cutoff, kSampleRate);
        return level * hiss * std::exp(-t / decay);
    });
}

bool hits(unsigned pattern, int step) {
    return ((pattern >> step) & 1u) != 0;
}

}  // namespace

Sound makeArenaMusic(const ArenaMusicStyle& style) {
    const double beat = beatSeconds(style);
    Sound sound(kSampleRate, 2, kBars * kBeatsPerBar * beat);
    const double chordSeconds = kBarsPerChord * kBeatsPerBar * beat;
    for (std::size_t chord = 0; chord < style.progression.size(); ++chord) {
        const double start = static_cast<double>(chord) * chordSeconds;
        const std::array<int, 3>& notes = style.progression[chord];
        for (std::size_t note = 0; note < notes.size(); ++note) {
            addChordTone(sound, style, start, hertz(style, notes[note]), chordSeconds + beat,
                         note == 1 ? -0.2f : 0.2f);
        }
        // The bass walks the chord's root on the style's beats, two octaves down.
        const double root = hertz(style, notes[0] - 24);
        for (int step = 0; step < kBarsPerChord * kBeatsPerBar * 2; ++step) {
            if (hits(style.bassEighths, step % 8)) {
                addBass(sound, start + step * beat / 2.0, root * (step % 16 == 12 ? 1.5 : 1.0),
                        beat * 1.5, 0.16f);
            }
        }
    }
    // The melody: one note every two beats, 0 a rest, degrees in semitones over the root an
    // octave up.
    for (std::size_t slot = 0; slot < style.melody.size(); ++slot) {
        if (style.melody[slot] != kRest) {
            addLeadNote(sound, style, static_cast<double>(slot) * 2.0 * beat,
                        hertz(style, style.melody[slot] + 12), static_cast<int>(slot));
        }
    }
    sound.normalise(kMusicPeak);
    return sound;
}

Sound makeArenaPercussion(const ArenaMusicStyle& style) {
    const double beat = beatSeconds(style);
    const double sixteenth = beat / 4.0;
    Sound sound(kSampleRate, 2, kBeatsPerBar * beat);
    for (int step = 0; step < 16; ++step) {
        const double start = step * sixteenth;
        if (step % 2 == 0 && hits(style.kickEighths, step / 2)) {
            addKick(sound, start, style.kickHz);
        }
        if (step % 2 == 0 && hits(style.snareEighths, step / 2)) {
            addNoiseHit(sound, start, 900.0, 0.07, 0.8f, -0.15f, 17u + static_cast<unsigned>(step));
        }
        if (hits(style.hatSixteenths, step)) {
            addNoiseHit(sound, start, 6000.0, step % 4 == 2 ? 0.03 : 0.012, 0.35f, 0.3f,
                        31u + static_cast<unsigned>(step));
        }
    }
    sound.normalise(kPercussionPeak);
    return sound;
}

// Each arena in its own key, tempo and instruments. Every tempo gives a bar of a whole number
// of samples, so sixteen of the percussion's bars are exactly the loop.
const std::array<ArenaMusicStyle, 4>& arenaMusicStyles() {
    static const std::array<ArenaMusicStyle, 4> styles{{
        // Terraces: D, bright and walking, plucked strings over an organ.
        {"terraces",
         96.0,
         146.83,
         LeadVoice::Pluck,
         ChordVoice::Organ,
         {{{0, 4, 7}, {-3, 0, 4}, {-5, -1, 2}, {-7, -3, 0}}},
         {0,  kRest, 4, 7, 9, kRest, 7, kRest, 12, kRest, 9, 7,  4, kRest, 2, kRest,
          -3, kRest, 0, 4, 7, kRest, 4, kRest, 2,  kRest, 0, -1, 2, kRest, 0, kRest},
         0b00010001,
         0b00010001,
         0b01000100,
         0b0101010101010101,
         50.0},
        // Hedge maze: A minor, hushed, a marimba picking its way over a pad.
        {"hedge-maze",
         84.0,
         110.0,
         LeadVoice::Marimba,
         ChordVoice::Pad,
         {{{0, 3, 7}, {-4, 0, 3}, {-7, -4, 0}, {-5, -1, 2}}},
         {12, 10, 7,  kRest, 3,  5, 7, kRest, 8, 7, 3, kRest, 2, 3,     -1, kRest,
          12, 15, 14, kRest, 10, 7, 8, kRest, 7, 5, 3, kRest, 2, kRest, -1, kRest},
         0b00100001,
         0b00100101,
         0b01000100,
         0b1011101110111011,
         45.0},
        // Causeways: E flat major, quick, a reed lead running over a pad.
        {"causeways",
         140.0,
         155.56,
         LeadVoice::Reed,
         ChordVoice::Pad,
         {{{0, 4, 7}, {5, 9, 12}, {-3, 0, 4}, {7, 11, 14}}},
         {0,  4, 7, 12, 11, 7, 4, 2,  5, 9,  12, 9,  5, 4, 2, kRest,
          -3, 0, 4, 9,  7,  4, 0, -1, 7, 11, 14, 11, 7, 5, 2, kRest},
         0b01010101,
         0b01010101,
         0b01000100,
         0b1110111011101110,
         55.0},
        // Night court: F sharp minor, slow, bells ringing over an organ.
        {"night-court",
         75.0,
         92.5,
         LeadVoice::Bell,
         ChordVoice::Organ,
         {{{0, 3, 7}, {-2, 2, 5}, {-4, 0, 3}, {-5, -1, 2}}},
         {12, kRest, kRest, 15, 14, kRest, 10, kRest, 12, kRest, 7, kRest, 8, kRest, 7,     kRest,
          15, kRest, 14,    12, 10, kRest, 8,  kRest, 7,  kRest, 5, kRest, 7, kRest, kRest, kRest},
         0b00000001,
         0b00010001,
         0b10000000,
         0b0100100100100100,
         40.0},
    }};
    return styles;
}
