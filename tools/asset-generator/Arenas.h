#pragma once

#include <string>

// The text of the meadow's arena file (Assets/Arenas/meadow.arena): the level model beside
// the others, where the player starts, where enemies appear, the reach of bullets and light,
// the far plane, the cow and the sky. The game reads everything about its arena from there.
std::string meadowArenaText();

// The other shipped arenas' files, each beside its level model (Models.h): three terraced
// floors, a hedge maze, causeways over a low floor, and a round court in the dark.
std::string terracesArenaText();
std::string hedgeMazeArenaText();
std::string causewaysArenaText();
std::string nightCourtArenaText();
