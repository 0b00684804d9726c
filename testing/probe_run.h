// Runs the qvprobe program of the build as a child process, for tests that
// drive a whole path through it.
#pragma once

#include <string>

namespace qvtesting {

struct ProbeResult {
  int status;          // the exit status, -1 when it did not exit normally
  std::string output;  // standard output and standard error together
};

// Runs "qvprobe ARGUMENTS" (the arguments as shell words).
ProbeResult RunProbe(const std::string& arguments);

}  // namespace qvtesting
