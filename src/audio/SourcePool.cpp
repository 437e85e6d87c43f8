/*
 * Shares a fixed set of OpenAL sources among the effects. play asks voiceFor for a free or less
 * important voice, sets up its source afresh and records the cue's rank, distance and level. Later
 * calls compare those records, while whether a voice is in use is asked of OpenAL each time. The
 * loops after construction stop at `count`, as voices beyond it have no source.
 */
#include "audio/SourcePool.h"

namespace {

// The arena is 120 units across and the camera sits about 11 units from the player: the
// player's own sounds play at full gain, and the far side of the arena is still heard, at a
// tenth (inverse distance, clamped: gain = reference / (reference + rolloff (d - reference))).
constexpr float kReferenceDistance = 12.0f;
constexpr float kMaxDistance = 120.0f;
constexpr float kRolloff = 1.0f;

}  // namespace

SourcePool::SourcePool() {
    for (Voice& voice : voices) {
        voice.source = makeAlSource();
        const ALuint source = voice.source.get();
        // The first failure ends the loop, so the usable voices are exactly the first `count`.
        if (source == 0) {
            break;
        }
        alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
        alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
        alSourcef(source, AL_ROLLOFF_FACTOR, kRolloff);
        ++count;
    }
}

// A paused voice counts as busy, so a sound started during a pause does not take a source that
// resume should continue.
bool SourcePool::isBusy(const Voice& voice) const {
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source.get(), AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// With all voices busy, a new cue of priority 2 at distance 20 takes a priority 1 voice at any
// distance, or a priority 2 voice farther than 20, but not one at exactly 20. The distances are
// those recorded when each sound started.
SourcePool::Voice* SourcePool::voiceFor(int priority, float distance) {
    Voice* least = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        Voice& voice = voices[i];
        if (!isBusy(voice)) {
            return &voice;
        }
        if (least == nullptr || voice.priority < least->priority ||
            (voice.priority == least->priority && voice.distance > least->distance)) {
            least = &voice;
        }
    }
    // A sound of equal rank takes the source only from one farther away.
    if (least == nullptr || least->priority > priority ||
        (least->priority == priority && least->distance <= distance)) {
        return nullptr;
    }
    return least;
}

bool SourcePool::play(const SoundCue& cue, ALuint buffer, float gain, float distance) {
    Voice* const voice = voiceFor(cue.priority, distance);
    if (voice == nullptr) {
        return false;
    }
    const ALuint source = voice->source.get();
    // OpenAL refuses a new buffer on a source that is playing or paused, so a taken voice is
    // stopped first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // A source keeps its settings between sounds, so both branches set the position. Relative to
    // the listener, the origin is the listener's own place.
    alSourcei(source, AL_SOURCE_RELATIVE, cue.atListener ? AL_TRUE : AL_FALSE);
    if (cue.atListener) {
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    } else {
        alSource3f(source, AL_POSITION, cue.position.x, cue.position.y, cue.position.z);
    }
    alSourcef(source, AL_GAIN, gain * cue.level);
    alSourcef(source, AL_PITCH, cue.pitch);
    alSourcePlay(source);
    // Kept apart from the gain so that setGain can apply a new volume without losing the cue's own
    // factor.
    voice->level = cue.level;
    voice->sound = cue.sound;
    voice->priority = cue.priority;
    voice->distance = distance;
    return true;
}

int SourcePool::playing(SoundId sound) const {
    int copies = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (voices[i].sound == sound && isBusy(voices[i])) {
            ++copies;
        }
    }
    return copies;
}

void SourcePool::setGain(float gain) {
    for (std::size_t i = 0; i < count; ++i) {
        alSourcef(voices[i].source.get(), AL_GAIN, gain * voices[i].level);
    }
}

// The state test matters for resume: playing a source that is not paused would start its sound
// from the beginning.
void SourcePool::changeEvery(ALint from, void (*change)(ALuint)) {
    for (std::size_t i = 0; i < count; ++i) {
        ALint state = AL_STOPPED;
        alGetSourcei(voices[i].source.get(), AL_SOURCE_STATE, &state);
        if (state == from) {
            change(voices[i].source.get());
        }
    }
}

void SourcePool::pause() {
    changeEvery(AL_PLAYING, [](ALuint source) { alSourcePause(source); });
}

void SourcePool::resume() {
    changeEvery(AL_PAUSED, [](ALuint source) { alSourcePlay(source); });
}

// Stopped voices count as free at once; their old rank and distance are not looked at again before
// play overwrites them.
void SourcePool::stop() {
    for (std::size_t i = 0; i < count; ++i) {
        alSourceStop(voices[i].source.get());
    }
}
