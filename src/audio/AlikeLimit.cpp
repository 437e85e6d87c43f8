#include "audio/AlikeLimit.h"

bool AlikeLimit::admit(SoundId sound, double now, int playing) {
    double& last = lastStart[indexOf(sound)];
    // A clock that went back (a new session clock) counts as a fresh start.
    if (playing >= kMostAlike || (now >= last && now - last < kAlikeGap)) {
        return false;
    }
    last = now;
    return true;
}

void AlikeLimit::reset() {
    lastStart = unheard();
}
