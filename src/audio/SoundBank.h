#pragma once

#include <array>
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

// Decodes an Ogg Vorbis file of one or two channels. A file that is missing or cannot be
// decoded gives nothing and a line on standard error naming it: sound never stops the game.
// Touches no OpenAL state, so it may run on any thread.
std::optional<DecodedSound> decodeSound(const std::string& path);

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
