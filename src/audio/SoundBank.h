#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "audio/AlName.h"
#include "audio/SoundId.h"

// A sound file's samples, 16-bit, channels interleaved.
struct DecodedSound {
    std::vector<short> samples;
    int channels = 0;
    int rate = 0;
};

// How much of a sound file the game reads: effects are short, the music is one loop.
struct SoundLimits {
    std::size_t largestFile;
    double longestSeconds;
};
inline constexpr SoundLimits kEffectLimits{1 << 20, 30.0};
// Five minutes of stereo decode to some 50 MB; an hour took 1.48 GB and twelve seconds.
inline constexpr SoundLimits kMusicLimits{std::size_t{16} << 20, 300.0};

// Decodes an Ogg Vorbis file of one or two channels, read as every data file is (a regular
// file only, within the limits). A file that is missing, refused or cannot be decoded gives
// nothing and a line on standard error naming it: sound never stops the game. Decoding goes
// in pieces and gives up between two when `stop` is set, so a thread decoding it is never
// waited for long. Touches no OpenAL state, so it may run on any thread.
std::optional<DecodedSound> decodeSound(const std::string& path, SoundLimits limits,
                                        const std::atomic<bool>* stop = nullptr);

// The sounds as OpenAL buffers, each decoded once. Needs a current context.
class SoundBank {
public:
    // Decodes every effect now; the music, long to decode, is left to `store`.
    SoundBank();

    void store(SoundId sound, const DecodedSound& decoded);

    // The buffer of a sound, 0 for one that is not (or not yet) loaded.
    ALuint buffer(SoundId sound) const { return buffers[indexOf(sound)].get(); }
    // The decoded samples' size, for the memory figures.
    std::size_t bytes() const { return decodedBytes; }

private:
    std::array<AlBuffer, kSoundCount> buffers;
    std::size_t decodedBytes = 0;
};
