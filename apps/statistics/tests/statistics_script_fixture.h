// The fixture of the Statistics application's screen-script tests: the
// shared application fixture with Statistics registered and current.
#pragma once

#include "apps/statistics/statistics_application.h"
#include "testing/app_script_fixture.h"

class StatisticsScriptTest : public qvtest::AppScriptTest {
 protected:
  void SetUp() override { StartApplication(RegisterStatisticsApplication, kStatisticsApplicationIndex); }
};
