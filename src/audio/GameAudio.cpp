#include "audio/GameAudio.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <iostream>
#include <random>

#include <AL/al.h>
#include <glm/geometric.hpp>

#include "assets/AssetPath.h"
#include "audio/AlikeLimit.h"
#include "audio/AudioDevice.h"
#include "audio/SoundBank.h"
#include "audio/SoundCue.h"
#include "audio/SourcePool.h"
#include "game/Arena.h"
#include "game/GameEvents.h"

namespace {

// The mix as shipped, measured on the committed demo mixed by the wave driver: play at about
// -20 dBFS RMS with its peaks below -1 dBFS, the music about 8 dB under the effects. Effects
// play at this share of their recorded level at full volume; with the limit on identical
// sounds and the mixer's limiter, a pile-up of sounds started together stays below full
// scale.
constexpr float kEffectsHeadroom = 0.85f;
// The music plays at this share of its volume setting.
constexpr float kMusicLevel = 0.9f;
// The percussion files peak under the music's pad; at a full fight the layer plays this many
// times louder, about 7 dB, so that at the shipped music volume it comes up to the music's
// own loudness and a player hears the fight grow. A source's gain stops at 1: at a music
// volume over a half the lift is smaller.
constexpr float kPercussionLift = 2.2f;

// Shots, the most frequent sound by far, sit under the kills and the warnings.
constexpr float kShotLevel = 0.6f;
// How far a shot's pitch and level stray from the recorded sound, each way and down.
constexpr float kShotPitchSpread = 0.06f;
constexpr float kShotLevelSpread = 0.2f;
// A warning outranks every sound but the end of a game.
constexpr int kWarningPriority = 3;
// The variation's own sequence: the game's random sequence is never drawn from here.
constexpr unsigned kVariationSeed = 2917;

// The music's decoding yields to the game's own threads.
constexpr int kMusicDecodeNice = 10;

// An arena's music and its percussion, decoded together off the game's thread: the
// percussion is in the music's tempo, so the two always change together.
struct ArenaTracks {
    std::optional<DecodedSound> music;
    std::optional<DecodedSound> percussion;
};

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
    // Quitting sets the flag first, so the future's wait for the thread lasts one piece of
    // the decoding at most. The flag outlives the future.
    std::atomic<bool> stopDecoding{false};
    std::future<ArenaTracks> musicDecoding;
    bool musicAsked = false;
    // The arena whose music and percussion were asked for last: a game on another arena
    // asks for its own.
    std::string musicTrack;
    bool paused = false;
    std::minstd_rand variation{kVariationSeed};
    // Once the game is decided kills are no longer confirmed: the celebration's bursts are
    // not the player's doing.
    bool decided = false;
    int lastThreats = 0;

    ~Live() { stopDecoding = true; }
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
        if (const std::optional<SoundCue> cue = cueOf(event)) {
            start(*cue, now);
        }
        if (const std::optional<SoundCue> kill = confirmationOf(event); kill && !live->decided) {
            start(*kill, now);
        }
        if (event.kind == GameEventKind::Won || event.kind == GameEventKind::GameOver) {
            live->decided = true;
        }
    }
}

void GameAudio::warn(int threats, double now) {
    if (!live) {
        return;
    }
    if (threats > live->lastThreats && !live->decided) {
        start(SoundCue{SoundId::NearMiss, listener, true, kWarningPriority}, now);
    }
    live->lastThreats = threats;
}

void GameAudio::start(SoundCue cue, double now) {
    const ALuint buffer = live->bank.buffer(cue.sound);
    if (buffer == 0 || !live->alike.admit(cue.sound, now, live->pool.playing(cue.sound))) {
        return;
    }
    if (cue.sound == SoundId::PlayerShot || cue.sound == SoundId::EnemyShot) {
        std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
        cue.pitch = 1.0f + kShotPitchSpread * spread(live->variation);
        cue.level =
            kShotLevel * (1.0f - kShotLevelSpread * 0.5f * (1.0f + spread(live->variation)));
    }
    const float distance = cue.atListener ? 0.0f : glm::distance(cue.position, listener);
    live->pool.play(cue, buffer, live->effectsGain, distance);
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
    live->decided = false;
    live->lastThreats = 0;
    fight = FightLevel();
    // A game on another arena plays that arena's music, once it is decoded; until then the
    // last one goes on from its beginning.
    if (live->musicTrack != arena.music && !live->musicDecoding.valid()) {
        live->musicAsked = false;
    }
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
    loopBeside(music, buffer, musicGain * kMusicLevel);
    std::vector<ALuint> loops{music};
    const ALuint drums = live->percussion.get();
    const ALuint drumBuffer = live->bank.buffer(SoundId::Percussion);
    if (drums != 0 && drumBuffer != 0) {
        loopBeside(drums, drumBuffer, percussionGain());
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

float GameAudio::percussionGain() const {
    return std::min(musicGain * kMusicLevel * kPercussionLift * fight.level(), 1.0f);
}

void GameAudio::applyPercussionGain() {
    if (live) {
        alSourcef(live->percussion.get(), AL_GAIN, percussionGain());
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
    alSourcef(live->music.get(), AL_GAIN, musicVolume * kMusicLevel);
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
    std::future<ArenaTracks>& decoding = live->musicDecoding;
    if (!live->musicAsked) {
        live->musicAsked = true;
        live->musicTrack = arena.music;
        // The arena's tracks, read here: the decoding thread never reads the arena itself.
        decoding = std::async(
            std::launch::async, [music = assetPath(arena.music),
                                 drums = assetPath(arena.percussion), stop = &live->stopDecoding] {
                setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kMusicDecodeNice);
                ArenaTracks tracks;
                tracks.music = decodeSound(music, kMusicLimits, stop);
                tracks.percussion = decodeSound(drums, kEffectLimits, stop);
                return tracks;
            });
        return;
    }
    if (decoding.valid() &&
        decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        const ArenaTracks tracks = decoding.get();
        if (tracks.music) {
            // A buffer still queued on a source cannot be replaced: the loops stop first.
            alSourceStop(live->music.get());
            alSourceStop(live->percussion.get());
            alSourcei(live->music.get(), AL_BUFFER, 0);
            alSourcei(live->percussion.get(), AL_BUFFER, 0);
            live->bank.store(SoundId::Music, *tracks.music);
            if (tracks.percussion) {
                live->bank.store(SoundId::Percussion, *tracks.percussion);
            }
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
