#pragma once

#include <stdexcept>

#include <AL/alc.h>

// Why the game plays without sound; the text completes "Sound is off: ".
class SoundOff : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The default audio device and a context on it, current while this lives.
class AudioDevice {
public:
    // Throws SoundOff when there is no device to open or it takes no context.
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False once the device has gone (unplugged, its server stopped), where the library can
    // tell; true where it cannot.
    bool connected() const;

private:
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};
