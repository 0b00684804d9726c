// The statistics engine installed before a test executable's first case, as
// the program installs it at start, and removed after its last: for the
// tests of code below the engine that reaches it through the kernel's table
// of its entries (the financial engine, the Financial application).
#include <gtest/gtest.h>

#include "algebra/core/runtime/statistics_engine.h"
#include "statistics/core/install_statistics_engine.h"

namespace {

class StatisticsEngineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { InstallStatisticsEngine(); }
  void TearDown() override { SetStatisticsEngineHooks(nullptr); }
};

::testing::Environment* const kStatisticsEngine =
    ::testing::AddGlobalTestEnvironment(new StatisticsEngineEnvironment);

}  // namespace
