#pragma once

// The settings file that the main program writes and the sub-program reads,
// in the programs' shared folder. It keeps this name whatever the
// executables are called, so the two programs always meet.
inline constexpr char kSettingsFileName[] = "Brevanton.dat";
