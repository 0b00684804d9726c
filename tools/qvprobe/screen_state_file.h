// `qvprobe screen --state FILE`: the calculator's state read from a state
// file before the script's run and written back to it after.
#pragma once

#include <string>

// Loads the state file into the running calculator (a file that does not
// exist yet gives a fresh calculator, saved there at the end) and holds its
// lock until the probe ends, the temporary files of killed saves settled
// first (without lock, a file only started from, the lock is neither taken
// nor asked for and nothing is settled); false with the reason in error
// when it exists but cannot be read, or another calculator holds it.
bool LoadScreenStateFile(const std::string& path, bool lock, std::string* error);
// Saves the running calculator's state into the file, or into the one
// Exchange > Activate made current since (replacing it only once all is
// written); false with the reason in error.
bool SaveScreenStateFile(const std::string& path, std::string* error);
// A path made absolute through its folder's canonical form (as given when
// the folder cannot be found).
std::string ScreenAbsolutePath(const std::string& path);
