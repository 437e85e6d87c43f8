#pragma once

#include <string>

// The text of the meadow's arena file (Assets/Arenas/meadow.arena): the level model beside
// the others, where the player starts, where enemies appear, the reach of bullets and light,
// the far plane, the cow and the sky. The game reads everything about its arena from there.
std::string meadowArenaText();
