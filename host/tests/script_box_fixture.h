// What the headless script tests of the shell's windows share: the shell's
// boxes recorded ("title|text") and answered with a button the test
// chooses, and a script run that answers everything its dumps printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "guikit/core/peg_message.h"
#include "host/calculator_run.h"

namespace scriptbox {

inline std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}
inline uint32_t& BoxAnswer() {
  static uint32_t answer = kButtonYes;
  return answer;
}
inline uint32_t RecordBox(const char* title, const char* text, uint16_t) {
  Boxes().push_back(std::string(title) + "|" + text);
  return BoxAnswer();
}

// Runs the script; the lines its dumps printed. The run has no errors and
// no watchdog.
inline std::string RunScript(const std::vector<std::string>& lines) {
  std::FILE* out = std::tmpfile();
  const HeadlessResult result = RunHeadlessScript(lines, "", nullptr, out);
  EXPECT_EQ(result.errors, 0);
  EXPECT_FALSE(result.watchdog_fired);
  std::rewind(out);
  std::string text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
  std::fclose(out);
  return text;
}

}  // namespace scriptbox
