// Runs programs of the build (the qvprobe program above all) as child
// processes, for tests that drive a whole path through them.
#pragma once

#include <string>

namespace qvtesting {

struct ProbeResult {
  int status;          // the exit status, -1 when it did not exit normally
  std::string output;  // standard output and standard error together
};

// Runs "qvprobe ARGUMENTS" (the arguments as shell words).
ProbeResult RunProbe(const std::string& arguments);
// Runs a shell command line, its standard error joined to its output.
ProbeResult RunCommand(const std::string& commandLine);

}  // namespace qvtesting
