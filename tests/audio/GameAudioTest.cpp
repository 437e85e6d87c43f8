// The game's sound as the player hears it: the real OpenAL Soft mixing the real sound files
// into a WAV file (its wave driver), measured with sox. The driver writes in real time and
// the machine may be busy, so each case records one situation into a file of its own and
// judges the whole file, or a generous part of it, never a moment.
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "audio/GameAudio.h"
#include "audio/SourcePool.h"
#include "audio/support/WaveOutput.h"
#include "game/GameEvents.h"
#include "game/ModelInstance.h"

namespace {

// Nothing at all, allowing for the dither of a float mix.
constexpr double kSilence = 1e-4;

GameEvent burstAt(glm::vec3 position) {
    return {GameEventKind::Burst, Role::Enemy, position};
}

GameEvent killAt(glm::vec3 position) {
    return {GameEventKind::Kill, Role::Enemy, position};
}

// Runs the sound's frame work for `seconds`, as the main loop does.
void playFor(GameAudio& audio, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        audio.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Opens the device with the listener at the origin facing -z (its left is -x), music off
// unless the volumes say otherwise, runs `play`, and closes the device, which finishes the
// file it returns. A busy machine can hold the driver's writer back, and closing the device
// drops what it has not written yet, so the device stays open until the file holds as many
// seconds as `play` took.
const std::filesystem::path& record(const std::function<void(GameAudio&)>& play,
                                    float master = 1.0f, float music = 0.0f) {
    const std::filesystem::path& wav = WaveOutput::file();
    GameAudio audio(GameAudio::Device::open);
    EXPECT_TRUE(audio.on()) << "the wave driver did not open";
    audio.setVolumes(master, 1.0f, music);
    audio.followCamera(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    const auto start = std::chrono::steady_clock::now();
    play(audio);
    WaveOutput::waitUntilWritten(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return wav;
}

// A shot bursting against a wall: a sound placed in the world alone, with no kill heard at
// the listener over it.
SoundLevels burstLevels(glm::vec3 position, int channel) {
    return measureSound(record([&](GameAudio& audio) {
                            audio.hear({{GameEventKind::Burst, Role::Bullet, position}}, 0.0);
                            playFor(audio, 1.2);
                        }),
                        channel);
}

}  // namespace

TEST(GameAudio, ABurstIsLouderOnItsOwnSideAndNearThanFar) {
    const glm::vec3 left5(-5.0f, 0.0f, 0.0f);
    const double leftOfLeft = burstLevels(left5, 1).rms;
    const double rightOfLeft = burstLevels(left5, 2).rms;
    EXPECT_GT(leftOfLeft, 1.5 * rightOfLeft);

    const glm::vec3 right5(5.0f, 0.0f, 0.0f);
    EXPECT_GT(burstLevels(right5, 2).rms, 1.5 * burstLevels(right5, 1).rms);

    // The same burst ahead, near and across the arena.
    const double near = burstLevels(glm::vec3(0.0f, 0.0f, -5.0f), 1).rms;
    const double far = burstLevels(glm::vec3(0.0f, 0.0f, -60.0f), 1).rms;
    EXPECT_GT(far, kSilence) << "a burst across the arena is still heard";
    EXPECT_GT(near, 2.0 * far);
}

SoundLevels levelsOf(const std::function<void(GameAudio&)>& play) {
    return measureSound(record([&](GameAudio& audio) {
        play(audio);
        playFor(audio, 0.8);
    }));
}

// What a player must not miss sounds at the listener, wherever it happens: a lost life, a
// shot about to reach the player (only as it comes: a threat already warned of stays quiet),
// and a kill, which stands out from the player's own shots.
TEST(GameAudio, ALostLifeANearMissAndAKillAreHeard) {
    const glm::vec3 far(0.0f, 0.0f, -100.0f);
    EXPECT_GT(levelsOf([&](GameAudio& audio) {
                  audio.hear({{GameEventKind::LifeLost, Role::Player, far}}, 0.0);
              }).rms,
              0.01);
    EXPECT_GT(levelsOf([](GameAudio& audio) { audio.warn(1, 0.0); }).rms, 0.005);
    EXPECT_LT(levelsOf([](GameAudio& audio) { audio.warn(0, 0.0); }).peak, kSilence);

    const SoundLevels shot = levelsOf([](GameAudio& audio) {
        audio.hear({{GameEventKind::Shot, Role::Player, glm::vec3(0.0f, 0.0f, -11.0f)}}, 0.0);
    });
    const SoundLevels kill = levelsOf([&](GameAudio& audio) {
        audio.hear({burstAt(far), killAt(far)}, 0.0);
    });
    EXPECT_GT(kill.peak, 1.4 * shot.peak) << "a kill across the arena outsounds a shot";
    // An enemy another destroyed is heard only where it bursts, far away.
    const SoundLevels noKill = levelsOf([&](GameAudio& audio) { audio.hear({burstAt(far)}, 0.0); });
    EXPECT_LT(noKill.peak, 0.5 * kill.peak);

    // Once the game is decided, the celebration's bursts are no kills of the player's.
    const SoundLevels celebration = levelsOf([&](GameAudio& audio) {
        audio.hear({{GameEventKind::Won, Role::Other, glm::vec3(0.0f)}}, 0.0);
        playFor(audio, 3.0);
        audio.hear({burstAt(far), killAt(far)}, 3.0);
    });
    EXPECT_LT(measureSound(WaveOutput::file(), {}, 3.0).peak, 0.5 * kill.peak);
    EXPECT_GT(celebration.peak, 0.01);
}

TEST(GameAudio, MasterVolumeZeroIsSilence) {
    const SoundLevels levels = measureSound(record(
        [](GameAudio& audio) {
            audio.hear({burstAt(glm::vec3(-3.0f, 0.0f, 0.0f)),
                        {GameEventKind::Won, Role::Other, glm::vec3(0.0f)}},
                       0.0);
            playFor(audio, 1.0);
        },
        0.0f, 1.0f));
    EXPECT_GE(levels.peak, 0.0) << "no file was written";
    EXPECT_LT(levels.peak, kSilence);
}

// The win rings for nearly three seconds and the music loops: after the pause, nothing.
TEST(GameAudio, PauseHoldsEverySoundAndResumeGoesOn) {
    const auto& wav = record(
        [](GameAudio& audio) {
            audio.hear({{GameEventKind::Won, Role::Other, glm::vec3(0.0f)}}, 0.0);
            playFor(audio, 0.5);
            audio.pause();
            playFor(audio, 1.5);
        },
        1.0f, 1.0f);
    const double seconds = soundSeconds(wav);
    ASSERT_GT(seconds, 1.0);
    EXPECT_GT(measureSound(wav).peak, 0.01) << "the win sounded before the pause";
    EXPECT_LT(measureSound(wav, {}, seconds - 0.5).peak, kSilence);

    const auto& resumed = record([](GameAudio& audio) {
        audio.hear({{GameEventKind::Won, Role::Other, glm::vec3(0.0f)}}, 0.0);
        audio.pause();
        playFor(audio, 0.5);
        audio.resume();
        playFor(audio, 1.0);
    });
    const double resumedSeconds = soundSeconds(resumed);
    ASSERT_GT(resumedSeconds, 1.0);
    EXPECT_GT(measureSound(resumed, {}, resumedSeconds - 0.5).peak, 0.01);
}

// The win with every enemy bursting at once close to the listener, then the celebration's
// spawn-and-burst every 0.4 s among enemy volleys, frame by frame at 60 a second.
TEST(GameAudio, TheCelebrationNeverClipsAndThePoolNeverGrows) {
    std::size_t sourcesBefore = 0;
    std::size_t sourcesAfter = 0;
    const auto& wav = record(
        [&](GameAudio& audio) {
            sourcesBefore = audio.sourceCount();
            std::vector<GameEvent> events;
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < 180; ++frame) {
                events.clear();
                const float side = frame % 2 == 0 ? -1.0f : 1.0f;
                if (frame == 0) {
                    events.push_back({GameEventKind::Won, Role::Other, glm::vec3(0.0f)});
                    for (int enemy = 0; enemy < 40; ++enemy) {
                        events.push_back(burstAt(glm::vec3(side * 2.0f, 0.0f, -3.0f)));
                        events.push_back(killAt(glm::vec3(side * 2.0f, 0.0f, -3.0f)));
                    }
                }
                if (frame % 24 == 0) {
                    events.push_back(burstAt(glm::vec3(side * 3.0f, 0.0f, -2.0f)));
                    events.push_back(killAt(glm::vec3(side * 3.0f, 0.0f, -2.0f)));
                }
                for (int enemy = 0; enemy < 5; ++enemy) {
                    events.push_back(
                        {GameEventKind::Shot, Role::Enemy, glm::vec3(side, 0.0f, -2.0f)});
                    events.push_back(
                        {GameEventKind::Burst, Role::Bullet, glm::vec3(0.0f, 0.0f, -1.0f)});
                }
                const double now = frame / 60.0;
                audio.hear(events, now);
                audio.update();
                std::this_thread::sleep_until(start +
                                              std::chrono::duration<double>(now + 1.0 / 60.0));
            }
            playFor(audio, 1.0);
            sourcesAfter = audio.sourceCount();
        },
        1.0f, 1.0f);
    EXPECT_EQ(sourcesBefore, SourcePool::kSources);
    EXPECT_EQ(sourcesAfter, sourcesBefore);
    const SoundLevels levels = measureSound(wav);
    EXPECT_GT(levels.peak, 0.05);
    EXPECT_LT(levels.peak, 0.99) << "the mix reached full scale";
}

// The hats of the percussion lie far above the music's pad and bells: above this, the
// percussion alone is heard.
constexpr double kHatsHertz = 5000.0;

// The percussion over the music, as a Waves fight drives it frame by frame from the moment
// the music plays: the hats' level over the last `measured` seconds of `seconds`, or with
// `wholeMix` the level of everything heard then; the music at `musicVolume`.
double hatsWithFight(const std::function<FightMoment(double)>& fightAt, double seconds,
                     double measured, bool wholeMix = false, float musicVolume = 1.0f) {
    double musicAt = 0.0;
    const auto& wav = record(
        [&](GameAudio& audio) {
            const auto begin = std::chrono::steady_clock::now();
            const auto since = [](std::chrono::steady_clock::time_point from) {
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - from)
                    .count();
            };
            // The music decodes on a thread of its own; a busy machine may take a while.
            while (!audio.musicStarted() && since(begin) < 20.0) {
                audio.update();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            musicAt = since(begin);
            const auto start = std::chrono::steady_clock::now();
            double last = 0.0;
            for (double now = 0.0; now < seconds; now = since(start)) {
                audio.followFight(fightAt(now), now - last);
                last = now;
                audio.update();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        },
        1.0f, musicVolume);
    const double from = musicAt + seconds - measured;
    return wholeMix ? measureSound(wav, {}, from, measured).rms
                    : measureAbove(wav, kHatsHertz, from).rms;
}

FightMoment nearFight(int enemies) {
    FightMoment moment;
    moment.calm = false;
    moment.enemiesNear = enemies;
    moment.sinceWaveBegun = 10.0;
    return moment;
}

TEST(GameAudio, ThePercussionRisesWithEnemiesNearAndFallsInTheCalm) {
    const double calm = hatsWithFight([](double) { return FightMoment{}; }, 4.0, 2.0);
    const double one = hatsWithFight([](double) { return nearFight(1); }, 4.0, 2.0);
    const double four = hatsWithFight([](double) { return nearFight(4); }, 4.0, 2.0);
    // Four near, then the calm: the beat dies away within its three seconds.
    const double ended = hatsWithFight(
        [](double now) { return now < 2.0 ? nearFight(4) : FightMoment{}; }, 5.0, 1.0);
    ASSERT_GE(calm, 0.0) << "sox could not read the recording";
    EXPECT_GT(one, 3.0 * calm + kSilence) << "one enemy near brings the beat in";
    EXPECT_GT(four, 2.0 * one) << "more enemies near, a louder beat";
    EXPECT_LT(ended, 0.5 * four) << "the calm takes it out";
}

// At the shipped music volume a full fight's beat is heard over the music, not 20 dB under
// it: the whole mix grows by more than a decibel when four enemies come near (by about 1.8 dB
// with the meadow's files; under half a decibel when the beat sat 9 dB under the music).
TEST(GameAudio, AFullFightIsHeardOverTheMusic) {
    constexpr float kShippedMusicVolume = 0.5f;
    const double calm =
        hatsWithFight([](double) { return FightMoment{}; }, 4.0, 2.0, true, kShippedMusicVolume);
    const double fight =
        hatsWithFight([](double) { return nearFight(4); }, 4.0, 2.0, true, kShippedMusicVolume);
    ASSERT_GT(calm, kSilence) << "the music did not play";
    EXPECT_GT(fight, 1.15 * calm) << "calm " << calm << ", fight " << fight;
}
