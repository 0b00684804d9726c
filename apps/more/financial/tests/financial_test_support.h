// What the Financial tests share: a number from its text, and a headless
// screen script run that answers the lines it printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/calculator_run.h"
#include "numbers/obcd_text.h"

namespace fintest {

inline OBCD Num(const char* text) {
  OBCD x;
  BcdFromText(text, &x);
  return x;
}

inline std::string RunScript(const std::vector<std::string>& script) {
  std::FILE* out = std::tmpfile();
  const HeadlessResult result = RunHeadlessScript(script, "", nullptr, out);
  EXPECT_EQ(result.errors, 0);
  EXPECT_FALSE(result.watchdog_fired);
  std::rewind(out);
  std::string text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
  std::fclose(out);
  return text;
}

}  // namespace fintest
