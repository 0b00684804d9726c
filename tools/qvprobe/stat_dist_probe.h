// `qvprobe statapp` line `dist KIND SUBTYPE LABEL=VALUE ...`: a wizard
// distribution graph run over those argument and result values against a
// recording graph window.
#pragma once

#include <string>
#include <vector>

// Prints code=N, `view ...` and one line per drawing step; false for a
// malformed line.
bool RunDistributionProbeLine(const std::vector<std::string>& words);
