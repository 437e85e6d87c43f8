#include "audio/AudioDevice.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace {

// The library, and the system's sound layers below it, report every driver they try and
// fail on standard error. The game says in one line whether sound is off and why, so their
// lines are held back while the device opens.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
        }
        if (nowhere >= 0) {
            close(nowhere);
        }
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved = -1;
};

}  // namespace

AudioDevice::AudioDevice() {
    const QuietStandardError quiet;
    device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        throw SoundOff("no audio device could be opened");
    }
    // The library's output limiter keeps a loud instant from clipping; it is on by default
    // where it exists, and asked for here so a user's configuration cannot turn it off.
    const bool limiter = alcIsExtensionPresent(device, "ALC_SOFT_output_limiter") == ALC_TRUE;
    const ALCint attributes[] = {limiter ? ALC_OUTPUT_LIMITER_SOFT : 0, ALC_TRUE, 0};
    context = alcCreateContext(device, limiter ? attributes : nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        throw SoundOff("the audio device refused a context");
    }
}

AudioDevice::~AudioDevice() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

bool AudioDevice::connected() const {
    if (alcIsExtensionPresent(device, "ALC_EXT_disconnect") != ALC_TRUE) {
        return true;
    }
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}
