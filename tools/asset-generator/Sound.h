#pragma once

#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

// Every sound the generator writes has this rate; kTau is a whole turn, for the oscillators.
inline constexpr int kSampleRate = 44100;
inline constexpr double kTau = 2.0 * std::numbers::pi;

// A sound being synthesised: float samples from -1 to 1, channels interleaved (1 mono, which
// the game places in the world, or 2 for the music). Writing encodes it as Ogg Vorbis.
class Sound {
public:
    // `seconds` of silence.
    Sound(int rate, int channels, double seconds);

    int rate() const { return sampleRate; }
    int channels() const { return channelCount; }
    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channelCount); }
    // The time of a frame in seconds.
    double timeOf(std::size_t frame) const { return static_cast<double>(frame) / sampleRate; }

    float& at(std::size_t frame, int channel = 0) {
        return samples[frame * static_cast<std::size_t>(channelCount) +
                       static_cast<std::size_t>(channel)];
    }
    float at(std::size_t frame, int channel = 0) const {
        return samples[frame * static_cast<std::size_t>(channelCount) +
                       static_cast<std::size_t>(channel)];
    }
    // Adds `value` to the frame `frame` modulo the length, so a loop's tail runs on into its
    // start and the loop has no seam.
    void addWrapped(std::size_t frame, int channel, float value) {
        at(frame % frames(), channel) += value;
    }

    // Scales the whole sound so that its largest sample has the magnitude `peak`.
    void normalise(float peak);
    float peak() const;

    // Variable bit rate Vorbis at `quality` (-0.1 to 1), with a fixed stream serial number,
    // so that every run writes the same bytes.
    void writeOgg(const std::string& path, float quality) const;

private:
    int sampleRate;
    int channelCount;
    std::vector<float> samples;
};

// White noise from -1 to 1 of a fixed sequence per seed, independent of the C library.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state(seed) {}
    float next();

private:
    std::uint32_t state;
};

// One-pole low-pass filter: `cutoff` in Hz at the sound's rate, changeable per sample.
class LowPass {
public:
    float filter(float input, double cutoff, int rate);

private:
    float value = 0.0f;
};
