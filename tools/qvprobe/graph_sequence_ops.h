// The `seq` lines of `qvprobe graph`: the Sequence application's
// definitions, start values, selections and settings in main memory, its
// names, the table form and the Σ/rSolve expansion of a text, the recursion
// table and the sum of a sequence's terms.
#pragma once

#include <string>
#include <vector>

// False when the line is not a `seq` line; else *problem is empty or says
// what was wrong with it.
bool RunSequenceLine(const std::vector<std::string>& words, const std::string& line, std::string* problem);
