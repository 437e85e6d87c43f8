#include "audio/AlikeLimit.h"

#include <vector>

#include <gtest/gtest.h>

#include "audio/SoundId.h"

namespace {

struct Start {
    SoundId sound;
    double at;
    // Copies of the sound still playing when it asks to start.
    int playing;
    bool admitted;
};

// A volley and the celebration ask for many copies of one sound at once: a sound starts again
// only 0.05 s after its last start and while fewer than three copies play. Each case is a
// timeline of starts asked of one limit, in order.
TEST(AlikeLimit, ASoundStartsOnlyAfterAGapAndWhileFewCopiesPlay) {
    using enum SoundId;
    const struct {
        const char* what;
        std::vector<Start> starts;
    } cases[] = {
        {"the first start of a sound, at any time",
         {{EnemyShot, 0.0, 0, true}, {Jump, -5.0, 0, true}}},
        {"the same instant twice", {{EnemyShot, 2.0, 0, true}, {EnemyShot, 2.0, 1, false}}},
        {"just inside and just at the gap",
         {{EnemyShot, 0.0, 0, true}, {EnemyShot, 0.049, 1, false}, {EnemyShot, 0.05, 1, true}}},
        // A refused start is no start: the gap counts from the last sound heard.
        {"refusals do not push the gap on",
         {{EnemyShot, 2.0, 0, true},
          {EnemyShot, 2.03, 1, false},
          {EnemyShot, 2.06, 1, true},
          {EnemyShot, 2.09, 2, false},
          {EnemyShot, 2.12, 2, true}}},
        {"other sounds are not held back",
         {{EnemyShot, 2.0, 0, true}, {EnemyBurst, 2.0, 0, true}, {Kill, 2.01, 0, true}}},
        {"three copies playing hold the fourth however late",
         {{EnemyBurst, 1.0, 2, true}, {EnemyBurst, 9.0, 3, false}, {EnemyBurst, 9.0, 2, true}}},
        // A new session's clock starts again from zero.
        {"a clock that went back", {{Win, 100.0, 0, true}, {Win, 0.01, 0, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AlikeLimit limit;
        for (const Start& start : c.starts) {
            EXPECT_EQ(limit.admit(start.sound, start.at, start.playing), start.admitted)
                << "sound " << indexOf(start.sound) << " at " << start.at;
        }
    }
}

TEST(AlikeLimit, ANewGameHearsItsFirstSoundsWhateverCameBefore) {
    AlikeLimit limit;
    ASSERT_TRUE(limit.admit(SoundId::Jump, 3.0, 0));
    ASSERT_TRUE(limit.admit(SoundId::Landing, 3.0, 0));
    limit.reset();
    EXPECT_TRUE(limit.admit(SoundId::Jump, 3.01, 0));
    EXPECT_TRUE(limit.admit(SoundId::Landing, 3.02, 0));
    EXPECT_FALSE(limit.admit(SoundId::Jump, 3.03, 0)) << "after the reset the gap holds again";
}

}  // namespace
