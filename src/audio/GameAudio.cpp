#include "audio/GameAudio.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <iostream>

#include <AL/al.h>
#include <glm/geometric.hpp>

#include "assets/AssetPath.h"
#include "audio/AlikeLimit.h"
#include "audio/AudioDevice.h"
#include "audio/SoundBank.h"
#include "audio/SoundCue.h"
#include "audio/SourcePool.h"
#include "game/GameEvents.h"

namespace {

// Every effect plays at half its recorded level at full volume. A busy machine can hold the
// mixer back so that sounds started frames apart begin in the same instant; with the limit
// on identical sounds, the loudest such pile-up stays below full scale.
constexpr float kEffectsHeadroom = 0.5f;

// The music's decoding yields to the game's own threads.
constexpr int kMusicDecodeNice = 10;

}  // namespace

// Everything that exists only with a device, released before the device in reverse order.
struct GameAudio::Live {
    AudioDevice device;
    SoundBank bank;
    SourcePool pool;
    AlSource music = makeAlSource();
    // Loops beside the music, started in the same instant so that its bars lie on the
    // music's beat; its gain follows the fight.
    AlSource percussion = makeAlSource();
    AlikeLimit alike;
    float effectsGain = kEffectsHeadroom;
    // Decoding the long music loop takes longer than every effect together (over 100 ms), so
    // it starts with the first frame, on a thread of its own at a low priority, and the music
    // starts when it is done: start-up never waits for it, nor do the frames compete with it.
    std::future<std::optional<DecodedSound>> musicDecoding;
    bool musicAsked = false;
    bool paused = false;
};

GameAudio::GameAudio(Device device) {
    if (device == Device::none) {
        return;
    }
    try {
        live = std::make_unique<Live>();
    } catch (const SoundOff& why) {
        std::cerr << "Sound is off: " << why.what() << "\n";
        return;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

GameAudio::~GameAudio() = default;

void GameAudio::followCamera(glm::vec3 eye, glm::vec3 lookAt) {
    listener = eye;
    if (!live) {
        return;
    }
    const glm::vec3 forward = lookAt - eye;
    const ALfloat orientation[] = {forward.x, forward.y, forward.z, 0.0f, 1.0f, 0.0f};
    alListener3f(AL_POSITION, eye.x, eye.y, eye.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void GameAudio::hear(const std::vector<GameEvent>& events, double now) {
    if (!live) {
        return;
    }
    for (const GameEvent& event : events) {
        const std::optional<SoundCue> cue = cueOf(event);
        if (!cue) {
            continue;
        }
        const ALuint buffer = live->bank.buffer(cue->sound);
        if (buffer == 0 || !live->alike.admit(cue->sound, now, live->pool.playing(cue->sound))) {
            continue;
        }
        const float distance = cue->atListener ? 0.0f : glm::distance(cue->position, listener);
        live->pool.play(*cue, buffer, live->effectsGain, distance);
    }
}

void GameAudio::click() {
    if (!live) {
        return;
    }
    const SoundCue cue{SoundId::MenuClick, glm::vec3(0.0f), true, 3};
    const ALuint buffer = live->bank.buffer(SoundId::MenuClick);
    if (buffer != 0) {
        live->pool.play(cue, buffer, live->effectsGain, 0.0f);
    }
}

void GameAudio::pause() {
    if (!live) {
        return;
    }
    live->paused = true;
    live->pool.pause();
    alSourcePause(live->music.get());
    alSourcePause(live->percussion.get());
}

void GameAudio::resume() {
    if (!live) {
        return;
    }
    live->paused = false;
    live->pool.resume();
    ALint state = AL_STOPPED;
    alGetSourcei(live->music.get(), AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) {
        const ALuint loops[] = {live->music.get(), live->percussion.get()};
        alSourcePlayv(2, loops);
    }
}

void GameAudio::stop() {
    if (!live) {
        return;
    }
    live->pool.stop();
    live->alike.reset();
    startMusic();
}

namespace {

// A stereo buffer is never placed in the world; relative to the listener, the loop would
// stay with it even if it were mono.
void loopBeside(ALuint source, ALuint buffer, float gain) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(source, AL_LOOPING, AL_TRUE);
    alSourcef(source, AL_GAIN, gain);
}

}  // namespace

void GameAudio::startMusic() {
    const ALuint music = live->music.get();
    const ALuint buffer = live->bank.buffer(SoundId::Music);
    if (music == 0 || buffer == 0) {
        return;
    }
    loopBeside(music, buffer, musicGain);
    std::vector<ALuint> loops{music};
    const ALuint drums = live->percussion.get();
    const ALuint drumBuffer = live->bank.buffer(SoundId::Percussion);
    if (drums != 0 && drumBuffer != 0) {
        loopBeside(drums, drumBuffer, musicGain * fight.level());
        loops.push_back(drums);
    }
    alSourcePlayv(static_cast<ALsizei>(loops.size()), loops.data());
    if (live->paused) {
        alSourcePausev(static_cast<ALsizei>(loops.size()), loops.data());
    }
}

bool GameAudio::musicStarted() const {
    if (!live) {
        return false;
    }
    ALint state = AL_INITIAL;
    alGetSourcei(live->music.get(), AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

void GameAudio::followFight(const FightMoment& moment, double dt) {
    fight.follow(moment, dt);
    applyPercussionGain();
}

void GameAudio::applyPercussionGain() {
    if (live) {
        alSourcef(live->percussion.get(), AL_GAIN, musicGain * fight.level());
    }
}

void GameAudio::setVolumes(float masterVolume, float effectsVolume, float musicVolume) {
    master = masterVolume;
    musicGain = musicVolume;
    if (!live) {
        return;
    }
    live->effectsGain = effectsVolume * kEffectsHeadroom;
    live->pool.setGain(live->effectsGain);
    alSourcef(live->music.get(), AL_GAIN, musicVolume);
    applyPercussionGain();
    applyGain();
}

void GameAudio::toggleMute() {
    isMuted = !isMuted;
    applyGain();
}

void GameAudio::applyGain() {
    if (live) {
        alListenerf(AL_GAIN, isMuted ? 0.0f : master);
    }
}

void GameAudio::update() {
    if (!live) {
        return;
    }
    if (!live->device.connected()) {
        turnOff("the audio device was disconnected");
        return;
    }
    std::future<std::optional<DecodedSound>>& decoding = live->musicDecoding;
    if (!live->musicAsked) {
        live->musicAsked = true;
        decoding = std::async(std::launch::async, [] {
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kMusicDecodeNice);
            return decodeSound(assetPath(kSoundFiles[indexOf(SoundId::Music)]));
        });
        return;
    }
    if (decoding.valid() &&
        decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        if (const std::optional<DecodedSound> music = decoding.get()) {
            live->bank.store(SoundId::Music, *music);
            startMusic();
        }
    }
}

void GameAudio::turnOff(const char* why) {
    live.reset();
    std::cerr << "Sound is off: " << why << "\n";
}

std::size_t GameAudio::sourceCount() const {
    return live ? live->pool.size() : 0;
}
