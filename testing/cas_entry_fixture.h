// A kernel ready to run typed entries as the Main application's EXE runs
// them: CasEvaluationTest with main memory and the working folder set up.
// Run answers the printed result of one entry (calculator text, so plain
// ASCII reads as typed) or "ERROR:" and the message.
#pragma once

#include <string>

#include "testing/cas_kernel_fixture.h"

namespace qvtest {

class CasEntryTest : public CasEvaluationTest {
 protected:
  void SetUp() override;
  static std::string Run(const std::string& calcText);
};

}  // namespace qvtest
