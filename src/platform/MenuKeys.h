#pragma once

#include "overlay/MenuNavigation.h"

class InputSource;

// Reads the menus' keys and the gamepad in the player's hands: the arrows or Tab (Shift+Tab
// upwards), Enter and Backspace; the d-pad or the left stick, A and B. Escape is not among
// them: it quits at once, in the menus as in play.
MenuNavigation menuNavigation(InputSource& controls);
