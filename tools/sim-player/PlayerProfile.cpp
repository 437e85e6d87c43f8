#include "PlayerProfile.h"

namespace {

std::vector<PlayerProfile> makeProfiles() {
    // A newcomer: a simple visual reaction takes about a fifth of a second, and someone who
    // does not know the game yet must also decide what the thing on the screen is, so a
    // third of a second. A mouse aim of someone who has rarely aimed with one lands about a
    // dozen degrees off at first and comes to about four; the hand swings the view slowly
    // (two thirds of a turn takes two seconds), fires at anything roughly ahead, reads one
    // warning in four and waits before leaving a spot where nothing shows.
    PlayerProfile newcomer;
    newcomer.name = "newcomer";
    newcomer.reactionSeconds = 0.33;
    newcomer.firstAimError = 12.0;
    newcomer.settledAimError = 4.0;
    newcomer.settleSeconds = 1.0;
    newcomer.turnDegreesPerSecond = 120.0;
    newcomer.fireConeDegrees = 7.0;
    newcomer.dodgeShare = 0.25;
    newcomer.searchAfterSeconds = 4.0;
    newcomer.strafes = false;

    // A regular: a quarter of a second, the reaction measured for people who play games of
    // aiming now and then; aim from eight degrees down to two and a half; a brisk swing;
    // fires when near; reads most warnings; moves between shots.
    PlayerProfile regular;
    regular.name = "regular";
    regular.reactionSeconds = 0.25;
    regular.firstAimError = 8.0;
    regular.settledAimError = 2.5;
    regular.settleSeconds = 0.6;
    regular.turnDegreesPerSecond = 240.0;
    regular.fireConeDegrees = 4.0;
    regular.dodgeShare = 0.6;
    regular.searchAfterSeconds = 2.5;
    regular.strafes = true;

    // An expert: under a fifth of a second, near the fastest people react to what they
    // expect; aim from five degrees to one, settled within a third of a second (a flick and
    // a correction); a swing of a whole turn in under a second; fires only when on target;
    // answers nearly every warning and goes looking at once.
    PlayerProfile expert;
    expert.name = "expert";
    expert.reactionSeconds = 0.18;
    expert.firstAimError = 5.0;
    expert.settledAimError = 1.0;
    expert.settleSeconds = 0.35;
    expert.turnDegreesPerSecond = 450.0;
    expert.fireConeDegrees = 2.5;
    expert.dodgeShare = 0.9;
    expert.searchAfterSeconds = 1.5;
    expert.strafes = true;
    return {newcomer, regular, expert};
}

}  // namespace

const std::vector<PlayerProfile>& playerProfiles() {
    static const std::vector<PlayerProfile> profiles = makeProfiles();
    return profiles;
}

const PlayerProfile* findProfile(std::string_view name) {
    for (const PlayerProfile& profile : playerProfiles()) {
        if (profile.name == name) {
            return &profile;
        }
    }
    return nullptr;
}
