#pragma once

#include <utility>

#include <AL/al.h>

// One OpenAL buffer or source name with one owner: deleted with it, moved but never copied.
// `Delete` is alDeleteBuffers or alDeleteSources. A name of 0 owns nothing.
template <void (*Delete)(ALsizei, const ALuint*)>
class AlName {
public:
    AlName() = default;
    explicit AlName(ALuint name) : name(name) {}
    ~AlName() { release(); }
    AlName(AlName&& other) noexcept : name(std::exchange(other.name, 0)) {}
    AlName& operator=(AlName&& other) noexcept {
        if (this != &other) {
            release();
            name = std::exchange(other.name, 0);
        }
        return *this;
    }
    AlName(const AlName&) = delete;
    AlName& operator=(const AlName&) = delete;

    ALuint get() const { return name; }

private:
    void release() {
        if (name != 0) {
            Delete(1, &name);
        }
    }

    ALuint name = 0;
};

inline void deleteAlBuffers(ALsizei count, const ALuint* names) {
    alDeleteBuffers(count, names);
}
inline void deleteAlSources(ALsizei count, const ALuint* names) {
    alDeleteSources(count, names);
}

using AlBuffer = AlName<deleteAlBuffers>;
using AlSource = AlName<deleteAlSources>;

// A new source, or one owning nothing when the device has no more.
inline AlSource makeAlSource() {
    alGetError();
    ALuint name = 0;
    alGenSources(1, &name);
    return alGetError() == AL_NO_ERROR ? AlSource(name) : AlSource();
}
