#pragma once

#include <array>
#include <climits>
#include <cstdint>

#include "Sound.h"

// A melody slot that sounds nothing.
inline constexpr int kRest = INT_MIN;

enum class LeadVoice { Pluck, Marimba, Reed, Bell };
enum class ChordVoice { Pad, Organ };

// What sets one arena's music apart: its tempo, key and instruments, its chords and melody,
// and the pattern its percussion plays. The meadow keeps its own music (Music.cpp).
struct ArenaMusicStyle {
    const char* arena;
    double beatsPerMinute;
    // The key's root, in Hz; every note is a whole number of semitones from it.
    double rootHz;
    LeadVoice lead;
    ChordVoice chords;
    // Four chords of three notes, four bars each.
    std::array<std::array<int, 3>, 4> progression;
    // One note every two beats, an octave over the root; kRest for none.
    std::array<int, 32> melody;
    // Bit n set: the bass plays on the n-th eighth of a bar.
    unsigned bassEighths;
    // The percussion's bar: kicks and snares on eighths, hats on sixteenths.
    unsigned kickEighths;
    unsigned snareEighths;
    unsigned hatSixteenths;
    // Where the kick's sweep ends, in Hz.
    double kickHz;
};

// The styles of the four arenas after the meadow.
const std::array<ArenaMusicStyle, 4>& arenaMusicStyles();

// Sixteen bars of the style's music, made on a circle of samples so its end runs on into its
// start without a seam.
Sound makeArenaMusic(const ArenaMusicStyle& style);

// One bar of the style's percussion in the music's tempo: the Waves mode loops it over the
// music, started together, so its beats fall on the music's.
Sound makeArenaPercussion(const ArenaMusicStyle& style);
