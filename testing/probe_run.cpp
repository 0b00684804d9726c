#include "testing/probe_run.h"

#include <sys/wait.h>

#include <cstdio>

namespace qvtesting {

ProbeResult RunProbe(const std::string& arguments) {
  return RunCommand(std::string(QV_TESTING_BINARY_DIR) + "/tools/qvprobe/qvprobe " + arguments);
}

ProbeResult RunCommand(const std::string& commandLine) {
  const std::string command = "(" + commandLine + ") 2>&1";
  ProbeResult result{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace qvtesting
