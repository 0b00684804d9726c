// The Program application on a kit run of its own, as the launcher starts
// it: the shell's boxes recorded (and answered with a button the test
// chooses), programs stored from readable text, commands clicked on the
// loader, variables read back as display text.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "testing/kit_fixture.h"

class ProgLoader;
class QVMainFrame;

namespace progtest {

class ProgramTest : public ::testing::Test {
 public:
  // "title|text" of each box shown, and the button that answers them.
  static std::vector<std::string>& Boxes();
  static uint32_t& BoxAnswer();

 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts the application, as from its icon (after the test stored what
  // the lists should show).
  void Launch();

  // Stores a program as the screen scripts' `store` line reads TEXT.
  static void Store(const char* name, uint32_t type, const std::string& text, const char* folder = "main");
  // Signal 8 of the command id, to the loader.
  void Click(uint16_t id);
  // A message of that type to the loader.
  void Send(uint16_t type);
  // The variable's display text, "missing" when it does not exist.
  static std::string Var(const char* folder, const char* name);
  // What DumpProgramWindow prints for the active window.
  static std::string Dump();
  // What a window's dump function prints.
  static std::string DumpWith(bool (*dump)(std::FILE*));

  ProgLoader* Loader() const { return loader_; }
  QVMainFrame* Frame() const;

  std::unique_ptr<qvtest::KitRun> kit_;
  ProgLoader* loader_ = nullptr;
};

}  // namespace progtest
