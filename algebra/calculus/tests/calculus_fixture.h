// A fresh kernel for each calculus test (radians), with typed entries run as the Main
// application's EXE runs them and their results printed in display form, or
// "ERROR:" and the message.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "algebra/core/runtime/error_trap.h"
#include "testing/cas_kernel_fixture.h"

namespace calctest {

// The typed (UTF-8) expression parsed and evaluated; inside a trap level.
CasNode* Parsed(const char* utf8);

class CalculusTest : public qvtest::CasKernelTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The printed result of one typed entry, both in UTF-8.
  static std::string Run(const std::string& utf8);
};

// One typed entry and its printed result; each test file instantiates
// EntryTable with its own table (INSTANTIATE_TEST_SUITE_P(Name, EntryTable, ...)).
struct EntryCase {
  const char* entry;
  const char* result;
};

class EntryTable : public CalculusTest, public ::testing::WithParamInterface<EntryCase> {};

}  // namespace calctest
