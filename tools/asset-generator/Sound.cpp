/*
 * Holds interleaved float samples, scales them to a wanted peak and streams them through libvorbis
 * into an Ogg file, and supplies the noise and low-pass filter for synthesis. Data passes from the
 * sample buffer to per-channel encoder buffers, then to blocks, packets and pages. The encoder
 * needs a strict order: headers first, then blocks of frames, then one call with a count of 0.
 * Noise and filter carry state from call to call, so their output depends on the order of calls.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace {

// Any fixed number: the stream's serial is part of every page, and a random one (as encoders
// usually choose) would change the files on every run.
constexpr int kStreamSerial = 0x4d4d;
// Frames handed to the encoder at a time.
constexpr int kBlockFrames = 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The encoder's state, released in reverse order of its set-up.
class VorbisEncoder {
public:
    VorbisEncoder(int channels, int rate, float quality) {
        vorbis_info_init(&info);
        // A constructor that throws never reaches the destructor, so the one structure set up so
        // far is cleared here.
        if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
            vorbis_info_clear(&info);
            throw std::runtime_error("the Vorbis encoder refuses this rate or quality");
        }
        vorbis_comment_init(&comment);
        vorbis_comment_add_tag(&comment, "ENCODER", "marble-meadow asset-generator");
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, kStreamSerial);
    }
    ~VorbisEncoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    void writeHeaders(std::FILE* file) {
        ogg_packet header;
        ogg_packet commentHeader;
        ogg_packet codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        // The headers end on a page of their own, as decoders expect.
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) {
            writePage(file, page);
        }
    }

    // `count` frames from `source` (interleaved); a count of 0 ends the stream.
    void encode(std::FILE* file, const float* source, int count, int channels) {
        if (count > 0) {
            // libvorbis takes one array per channel, so the frames are deinterleaved: in stereo,
            // frame 3 of channel 1 comes from source[7].
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int frame = 0; frame < count; ++frame) {
                for (int channel = 0; channel < channels; ++channel) {
                    buffer[channel][frame] = source[frame * channels + channel];
                }
            }
        }
        // A count of 0 marks the end of the input, and the loop below then drains what libvorbis
        // still holds. Otherwise one call may yield no block or several.
        vorbis_analysis_wrote(&dsp, count);
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(file, page);
                }
            }
        }
        // pageout holds packets back until a page is full enough; flush forces out whatever
        // remains.
        if (count == 0) {
            ogg_page page;
            while (ogg_stream_flush(&stream, &page) != 0) {
                writePage(file, page);
            }
        }
    }

private:
    // A page points into the stream's own memory, so it is written before the next call on the
    // stream.
    static void writePage(std::FILE* file, const ogg_page& page) {
        std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file);
        std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file);
    }

    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
};

}  // namespace

// Rounds to whole frames before multiplying by the channels: 0.11 s at 44100 Hz gives 4851 frames.
Sound::Sound(int rate, int channels, double seconds)
    : sampleRate(rate),
      channelCount(channels),
      samples(static_cast<std::size_t>(std::lround(seconds * rate)) *
                  static_cast<std::size_t>(channels),
              0.0f) {}

float Sound::peak() const {
    float largest = 0.0f;
    for (const float sample : samples) {
        largest = std::max(largest, std::abs(sample));
    }
    return largest;
}

void Sound::normalise(float peakWanted) {
    const float largest = peak();
    // Silence or an empty sound stays as it is; the gain would divide by zero.
    if (largest <= 0.0f) {
        return;
    }
    const float gain = peakWanted / largest;
    for (float& sample : samples) {
        sample *= gain;
    }
}

void Sound::writeOgg(const std::string& path, float quality) const {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
    VorbisEncoder encoder(channelCount, sampleRate, quality);
    encoder.writeHeaders(file.get());
    const int total = static_cast<int>(frames());
    for (int start = 0; start < total; start += kBlockFrames) {
        // The last block may be shorter: 4851 frames make four blocks of 1024 and one of 755.
        const int count = std::min(kBlockFrames, total - start);
        encoder.encode(file.get(), samples.data() + static_cast<std::size_t>(start) * channelCount,
                       count, channelCount);
    }
    encoder.encode(file.get(), nullptr, 0, channelCount);
}

float NoiseSource::next() {
    // xorshift32: a full period over the non-zero states, the same on every platform.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Maps 1 to 2^32 - 1 onto about -1 to 1. A state of 0 would stay 0 for good, so the seed must
    // not be 0.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

float LowPass::filter(float input, double cutoff, int rate) {
    // The share of the gap to the input that one sample closes: a cutoff of 4000 Hz at 44100 Hz
    // gives about 0.43.
    const double factor = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate);
    value += static_cast<float>(factor) * (input - value);
    return value;
}
