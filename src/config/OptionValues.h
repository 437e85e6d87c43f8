#pragma once

#include "config/Settings.h"

// The settings as the player is choosing them on the options screen. The screen edits the
// rows of the setting table that it shows (config/SettingTable.h) and leaves the rest; the
// game copies them from and back into its settings.
using OptionValues = Settings;
