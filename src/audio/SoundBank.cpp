#include "audio/SoundBank.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "assets/AssetPath.h"

namespace {

struct SampleFree {
    void operator()(short* samples) const { std::free(samples); }
};

}  // namespace

std::optional<DecodedSound> decodeSound(const std::string& path) {
    int channels = 0;
    int rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &decoded);
    const std::unique_ptr<short, SampleFree> samples(decoded);
    if (frames <= 0 || (channels != 1 && channels != 2) || samples == nullptr) {
        std::cerr << "Sound file " << path
                  << " is missing or not Ogg Vorbis of one or two channels; it stays silent\n";
        return std::nullopt;
    }
    const short* const begin = samples.get();
    return DecodedSound{
        std::vector<short>(begin, begin + static_cast<std::ptrdiff_t>(frames) * channels), channels,
        rate};
}

SoundBank::SoundBank() {
    for (std::size_t i = 0; i < kSoundCount; ++i) {
        const auto sound = static_cast<SoundId>(i);
        if (sound == SoundId::Music) {
            continue;
        }
        if (const std::optional<DecodedSound> decoded = decodeSound(assetPath(kSoundFiles[i]))) {
            store(sound, *decoded);
        }
    }
}

void SoundBank::store(SoundId sound, const DecodedSound& decoded) {
    const auto size = static_cast<ALsizei>(decoded.samples.size() * sizeof(short));
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    AlBuffer buffer(name);
    alBufferData(name, decoded.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 decoded.samples.data(), size, decoded.rate);
    if (alGetError() != AL_NO_ERROR) {
        std::cerr << "Sound file " << kSoundFiles[indexOf(sound)]
                  << " could not be loaded; it stays silent\n";
        return;
    }
    buffers[indexOf(sound)] = std::move(buffer);
    decodedBytes += static_cast<std::size_t>(size);
}
