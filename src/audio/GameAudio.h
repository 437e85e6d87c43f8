#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "audio/FightLevel.h"

struct GameEvent;
struct SoundCue;

// The game's sound: the effects that answer its events, placed in the world around a
// listener that follows the camera, and the music loop. Without a device (none asked for, or
// none to be had) everything here does nothing; the game never depends on it, and nothing
// here draws from the game's random sequence.
class GameAudio {
public:
    enum class Device { open, none };

    // Opening the device and decoding the sounds; when the device cannot be opened, one line
    // on standard error says sound is off and why.
    explicit GameAudio(Device device);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    bool on() const { return live != nullptr; }

    // The listener at the camera's eye, facing the point it looks at, the world's up as up.
    void followCamera(glm::vec3 eye, glm::vec3 lookAt);
    // Starts the sounds of one frame's events; `now` is the loop's clock in seconds. Until
    // the game is decided (its win or game over heard), each enemy's burst also sounds a kill
    // at the listener. Shots vary a little in pitch and level, so a volley does not grate.
    void hear(const std::vector<GameEvent>& events, double now);
    // `threats`: the hostile shots that will reach the player this frame. A warning sounds
    // when there are more than in the frame before.
    void warn(int threats, double now);
    void click();
    // Once a frame, `dt` seconds after the last: the percussion layer over the music follows
    // the fight (silent in the calm, and always in the Classic mode).
    void followFight(const FightMoment& moment, double dt);
    float percussionLevel() const { return fight.level(); }
    // Whether the music loop (and the percussion with it) plays: its decoding has finished.
    bool musicStarted() const;

    // Pause holds every sound where it is and resume goes on from there; stop ends the
    // effects and starts the music again from its beginning, as a new game does.
    void pause();
    void resume();
    void stop();

    // Each 0 to 1; the effects and the music are each scaled by the master volume.
    void setVolumes(float master, float effects, float music);
    void toggleMute();
    bool muted() const { return isMuted; }

    // Once a frame: starts the music when its decoding has finished, and looks for a device
    // that went away (if it has, says so once and plays on in silence).
    void update();

    // The effects' sources, which never grow (0 without a device).
    std::size_t sourceCount() const;

private:
    struct Live;

    void applyGain();
    void start(SoundCue cue, double now);
    // The percussion source's gain: the music's, lifted, times the fight's level.
    float percussionGain() const;
    void applyPercussionGain();
    void startMusic();
    void turnOff(const char* why);

    std::unique_ptr<Live> live;
    glm::vec3 listener{0.0f};
    float master = 1.0f;
    float musicGain = 0.5f;
    FightLevel fight;
    bool isMuted = false;
};
