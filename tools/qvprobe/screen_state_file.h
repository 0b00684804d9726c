// The state file of `qvprobe screen --state FILE`: loaded into the
// calculator before it boots, saved back when the script has ended.
#pragma once

#include <string>

// Loads the state file into the calculator's file system and makes its main
// memory current; false with the reason when it cannot be read.
bool LoadScreenStateFile(const std::string& path, std::string* error);
// Saves the calculator's state into the file (the old file stays intact when
// the write fails); false with the reason.
bool SaveScreenStateFile(const std::string& path, std::string* error);
