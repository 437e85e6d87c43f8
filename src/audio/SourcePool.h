#pragma once

#include <array>
#include <cstddef>

#include "audio/AlName.h"
#include "audio/SoundCue.h"

// The effects' sources, made once: a sound takes a free one, or, when all play, the one that
// matters least (lowest priority, then farthest from the listener), or none if every playing
// sound matters more than the new one. Nothing is allocated per sound.
class SourcePool {
public:
    static constexpr std::size_t kSources = 32;

    // Needs a current context; makes as many sources as the device gives, up to kSources.
    SourcePool();

    // Starts `buffer` for `cue` at `gain` (times the cue's level), `distance` from the
    // listener. Returns false when no source could be given to it.
    bool play(const SoundCue& cue, ALuint buffer, float gain, float distance);
    // How many copies of `sound` are playing.
    int playing(SoundId sound) const;
    // Every effect's gain at once, for a volume change; each keeps its cue's level.
    void setGain(float gain);

    void pause();
    void resume();
    void stop();

    std::size_t size() const { return count; }

private:
    struct Voice {
        AlSource source;
        SoundId sound = SoundId::MenuClick;
        int priority = 0;
        float distance = 0.0f;
        float level = 1.0f;
    };

    bool isBusy(const Voice& voice) const;
    // Applies `change` to every source in the state `from`.
    void changeEvery(ALint from, void (*change)(ALuint));
    // The voice the cue may take, or nullptr.
    Voice* voiceFor(int priority, float distance);

    std::array<Voice, kSources> voices;
    std::size_t count = 0;
};
