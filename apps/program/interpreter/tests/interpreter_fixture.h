// A kernel with main memory and the interpreter installed: programs are
// stored from calculator text (lines separated by "\r", the store arrow as
// "\xee\x0f") and run with ProgRun; Main lines run as the work area runs
// them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/program/interpreter/prog_run.h"
#include "testing/cas_entry_fixture.h"

namespace progtest {

// The store arrow in calculator text.
inline const std::string kArrow = "\xee\x0f";

// The display text of a list element (a real or an image).
std::string ElementText(const uint8_t* data, uint8_t type, uint32_t size);

class InterpreterTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Stores a program (type 0) in "main"; fails the test when it does not store.
  void Program(const char* name, const std::string& text, const std::string& params = "");
  struct RunResult {
    uint16_t status;
    uint32_t line;
    std::string folder;
    std::string name;
  };
  RunResult Run(const char* name, const std::string& args = "", uint8_t resume = 0);
  // A handler on an argument text the tokeniser would refuse after its
  // command (a wrong number of arguments): the arguments tokenised alone.
  uint16_t Handler(uint16_t (*handler)(prog::ProgPosition*, uint16_t), uint16_t token, const std::string& args);
  // The display text of a variable of "main" ("missing" when absent).
  std::string Var(const char* name, const char* folder = "main");
  std::vector<uint8_t> work_;
  std::vector<uint8_t> tokens_;
};

}  // namespace progtest
