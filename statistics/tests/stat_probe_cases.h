// Tables of `qvprobe stat` lines with their expected output, for the
// statistics engine's end-to-end tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "testing/probe_run.h"

namespace statprobecases {

// The output lines of a probe subcommand for the input lines.
inline std::vector<std::string> RunProbeLines(const std::string& input, const char* subcommand = "stat") {
  char path[] = "/tmp/qv_stat_input_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return {};
  FILE* file = fdopen(fd, "w");
  std::fputs(input.c_str(), file);
  std::fclose(file);
  qvtesting::ProbeResult result = qvtesting::RunProbe(std::string(subcommand) + " < " + path);
  unlink(path);
  std::vector<std::string> lines;
  std::istringstream in(result.output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Case {
  const char* line;
  const char* expected;  // the probe's output, or its start when prefix is set
  bool prefix;
};

inline void Check(const std::vector<Case>& cases) {
  std::string input;
  for (const Case& c : cases) input += std::string(c.line) + "\n";
  std::vector<std::string> out = RunProbeLines(input);
  ASSERT_EQ(out.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    if (cases[i].prefix)
      EXPECT_EQ(out[i].substr(0, std::string(cases[i].expected).size()), cases[i].expected) << cases[i].line;
    else
      EXPECT_EQ(out[i], cases[i].expected) << cases[i].line;
  }
}

}  // namespace statprobecases
