// The `conic` lines of `qvprobe graph`: the classification of a conic
// equation and the conics graph window's G-Solve computations on it.
#pragma once

#include <string>
#include <vector>

// False when the line is not a `conic` line; else *problem is empty or says
// what was wrong with it.
bool RunConicLine(const std::vector<std::string>& words, std::string* problem);
