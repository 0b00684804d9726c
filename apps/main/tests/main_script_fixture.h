// Main driven headless by scripts, as the user drives it: the shell's boxes
// recorded (and answered with a button the test chooses), keys for a typed
// entry, the lines the script's dumps printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/main/runcas_module_window.h"
#include "guikit/core/peg_message.h"
#include "host/calculator_run.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/messages.h"

namespace mainscript {

// "title|text" of each box shown, and the button that answers them.
inline std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}
inline uint32_t& BoxAnswer() {
  static uint32_t answer = kButtonOk;
  return answer;
}
inline uint32_t RecordBox(const char* title, const char* text, uint16_t) {
  Boxes().push_back(std::string(title) + "|" + text);
  return BoxAnswer();
}

// The lines printed into out that start with prefix (keep) or all others
// (keep false); out is closed.
inline std::string ReadPrinted(std::FILE* out, const std::string& prefix, bool keep) {
  std::rewind(out);
  std::string text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
    if ((std::string(buffer).rfind(prefix, 0) == 0) == keep) text += buffer;
  }
  std::fclose(out);
  return text;
}

class MainScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    Boxes().clear();
    BoxAnswer() = kButtonOk;
    shell::SetBoxRunner(RecordBox);
    RegisterMainApplication();
    shell::SetCurrentApplicationIndex(kMainApplicationIndex);
  }
  void TearDown() override {
    shell::SetBoxRunner(nullptr);
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    shell::ResetApplications();
    MainBaseNMode() = 0;
  }

  // Keys for each character of text, then EXE.
  static void Enter(std::vector<std::string>& script, const std::string& text) {
    for (unsigned char c : text) script.push_back("key " + std::to_string(c));
    script.push_back("key 13");
  }

  // Runs the script; the printed lines that start with prefix (keep) or
  // all others (keep false).
  static std::string RunLines(const std::vector<std::string>& script, const std::string& prefix, bool keep) {
    std::FILE* out = std::tmpfile();
    const HeadlessResult result = RunHeadlessScript(script, "", nullptr, out);
    EXPECT_EQ(result.errors, 0);
    EXPECT_FALSE(result.watchdog_fired);
    return ReadPrinted(out, prefix, keep);
  }
};

}  // namespace mainscript
