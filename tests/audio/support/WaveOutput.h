#pragma once

#include <filesystem>
#include <optional>
#include <string>

// OpenAL Soft's wave driver mixes into a WAV file instead of a sound card, in real time. The
// library reads its configuration once per process, so the process has one file: each
// device opened starts it anew and closing the device finishes it.
class WaveOutput {
public:
    // Points the library at a file of this process (before the first device opens) and
    // returns it.
    static const std::filesystem::path& file();
    // Waits (ten seconds at most) until the file holds `seconds` of the mix, as the driver
    // writes it: 32-bit float stereo at 44.1 kHz.
    static void waitUntilWritten(double seconds);
    // The configuration text that sends the library's output to `wav`.
    static std::string configText(const std::filesystem::path& wav);
};

// Levels of a WAV file as sox measures them, from 0 to full scale (1).
struct SoundLevels {
    double peak = -1.0;
    double rms = -1.0;
};

// The levels of the whole file, or of one channel (1 left, 2 right), or of `length` seconds
// from `start`. Negative levels when sox cannot read the file.
SoundLevels measureSound(const std::filesystem::path& wav, std::optional<int> channel = {},
                         double start = 0.0, std::optional<double> length = {});

// The levels of the sound above `hertz` only (a steep high-pass), from `start` to the end:
// what sounds there without the music, whose pad and bells stay far below it.
SoundLevels measureAbove(const std::filesystem::path& wav, double hertz, double start = 0.0);

// The file's length in seconds; negative when sox cannot read it.
double soundSeconds(const std::filesystem::path& wav);
