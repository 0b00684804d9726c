// The fixture of an application's screen-script tests: a fresh main memory
// with "main", the application registered and current, and message boxes
// recorded as "TITLE|TEXT" and answered with Answer().
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guikit/core/peg_message.h"
#include "host/calculator_run.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/messages.h"

namespace qvtest {

class AppScriptTest : public ::testing::Test {
 protected:
  // Call from SetUp: a fresh main memory with "main", boxes recorded, the
  // application registered by `registerApplication` made current.
  static void StartApplication(void (*registerApplication)(), uint8_t applicationIndex) {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("main", &index);
    Boxes().clear();
    Answer() = kButtonOk;
    shell::SetBoxRunner(RecordBox);
    registerApplication();
    shell::SetCurrentApplicationIndex(applicationIndex);
  }
  void TearDown() override {
    shell::SetBoxRunner(nullptr);
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    shell::ResetApplications();
  }
  static std::vector<std::string>& Boxes() {
    static std::vector<std::string> boxes;
    return boxes;
  }
  static uint32_t& Answer() {
    static uint32_t answer = kButtonOk;
    return answer;
  }
  // What the script printed; it must run without errors or the watchdog.
  static std::string RunScript(const std::vector<std::string>& script) {
    HeadlessResult result;
    const std::string text = RunHeadlessScriptText(script, &result);
    EXPECT_EQ(result.errors, 0) << text;
    EXPECT_FALSE(result.watchdog_fired);
    return text;
  }
  static bool Has(const std::string& text, const std::string& line) {
    return text.find(line + "\n") != std::string::npos;
  }

 private:
  static uint32_t RecordBox(const char* title, const char* text, uint16_t) {
    Boxes().push_back(std::string(title) + "|" + text);
    return Answer();
  }
};

}  // namespace qvtest
