// A kernel ready to run typed entries as the Main application's EXE runs
// them: CasEvaluationTest with main memory and the working folder set up
// (main memory is wiped again after the test, so that no variable reaches
// the next). Run answers the printed result of one entry (calculator text,
// so plain ASCII reads as typed) or "ERROR:" and the message; Image the
// stored image of an evaluated text, as applications keep results.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testing/cas_kernel_fixture.h"

namespace qvtest {

class CasEntryTest : public CasEvaluationTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  static std::string Run(const std::string& calcText);
  static std::vector<uint8_t> Image(const char* text);
  char folder_[9] = {};  // the current folder
};

}  // namespace qvtest
