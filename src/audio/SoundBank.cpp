/*
 * Turns Ogg Vorbis files into 16-bit samples, and samples into OpenAL buffers. decodeSound takes a
 * whole file into memory, checks its header and claimed length, then decodes it piece by piece
 * under a separate cap. The constructor does this for the effects, one after another on the
 * calling thread, and hands each result to store for upload. A sound that fails at either stage is
 * reported or skipped, and the rest go on.
 */
#include "audio/SoundBank.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "assets/AssetPath.h"
#include "files/WholeFile.h"

namespace {

// Frames decoded between two looks at the stop flag: a few milliseconds of work.
constexpr int kFramesPerPiece = 4096;

// Lets unique_ptr close the decoder on each way out of decodeSound, the refusals included.
struct VorbisClose {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

// `why` continues the sentence after the path, so it starts with a verb, as in "lasts 45 s".
void refuse(const std::string& path, const std::string& why) {
    std::cerr << "Sound file " << path << " " << why << "; it stays silent\n";
}

}  // namespace

std::optional<DecodedSound> decodeSound(const std::string& path, SoundLimits limits,
                                        const std::atomic<bool>* stop) {
    const WholeFile file = readWholeFile(path, limits.largestFile);
    if (!file.unopened && !file.problem.empty()) {
        refuse(path, "is not read: " + file.problem);
        return std::nullopt;
    }
    int error = 0;
    // The decoder reads from file.bytes without copying them, so `file` is declared first and
    // outlives it.
    const std::unique_ptr<stb_vorbis, VorbisClose> vorbis(
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(file.bytes.data()),
                               static_cast<int>(file.bytes.size()), &error, nullptr));
    // Without a decoder the info is all zeros. The rate must not be 0 past the next test, as the
    // length is divided by it.
    const stb_vorbis_info info = vorbis ? stb_vorbis_get_info(vorbis.get()) : stb_vorbis_info{};
    if (!vorbis || (info.channels != 1 && info.channels != 2) || info.sample_rate == 0) {
        refuse(path, "is missing or not Ogg Vorbis of one or two channels");
        return std::nullopt;
    }
    const double seconds =
        double(stb_vorbis_stream_length_in_samples(vorbis.get())) / info.sample_rate;
    if (seconds > limits.longestSeconds) {
        std::ostringstream why;
        why << "lasts " << std::lround(seconds) << " s, longer than the " << limits.longestSeconds
            << " s the game plays";
        refuse(path, why.str());
        return std::nullopt;
    }
    DecodedSound sound{{}, info.channels, static_cast<int>(info.sample_rate)};
    // The decoder is told the room in shorts but answers in frames: 4096 stereo frames fill 8192
    // shorts.
    std::vector<short> piece(static_cast<std::size_t>(kFramesPerPiece) * info.channels);
    // The length above is what the file's last page claims; the decoding is held to the
    // limit on its own, as a file that claims 10 s may decode for an hour.
    const auto mostSamples =
        static_cast<std::size_t>(limits.longestSeconds * info.sample_rate) * info.channels;
    while (!(stop != nullptr && stop->load())) {
        const int frames = stb_vorbis_get_samples_short_interleaved(
            vorbis.get(), info.channels, piece.data(), static_cast<int>(piece.size()));
        if (frames <= 0) {
            break;
        }
        // Tested before the append, so the samples never pass the cap: 30 s of stereo at 44100 Hz
        // allow 2,646,000. A sound over it is dropped whole, not cut short.
        if (sound.samples.size() + static_cast<std::size_t>(frames) * info.channels > mostSamples) {
            std::ostringstream why;
            why << "decodes to more than the " << limits.longestSeconds
                << " s the game plays (its header claims " << std::lround(seconds) << " s)";
            refuse(path, why.str());
            return std::nullopt;
        }
        sound.samples.insert(sound.samples.end(), piece.begin(),
                             piece.begin() + static_cast<std::ptrdiff_t>(frames) * info.channels);
    }
    // A stop discards what was already decoded, so the caller never takes a partial sound for a
    // full one.
    if (sound.samples.empty() || (stop != nullptr && stop->load())) {
        return std::nullopt;
    }
    return sound;
}

SoundBank::SoundBank() {
    for (std::size_t i = 0; i < kSoundCount; ++i) {
        const auto sound = static_cast<SoundId>(i);
        if (sound == SoundId::Music) {
            continue;
        }
        if (const std::optional<DecodedSound> decoded =
                decodeSound(assetPath(kSoundFiles[i]), kEffectLimits)) {
            store(sound, *decoded);
        }
    }
}

void SoundBank::store(SoundId sound, const DecodedSound& decoded) {
    const auto size = static_cast<ALsizei>(decoded.samples.size() * sizeof(short));
    // Clears an error left by an earlier call, which the check after the upload would otherwise
    // blame on this sound.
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
    // The slot changes only after a successful upload; on failure it keeps what it held.
    buffers[indexOf(sound)] = std::move(buffer);
    decodedBytes += static_cast<std::size_t>(size);
}
