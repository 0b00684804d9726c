// The fixture of the wizard's panel tests: a fresh main memory with
// "system", "main" and the list editor's lists, the algebra kernel ready
// and the calculator's services installed (the wizard's runs are command
// lines), and the GUI kit for the panels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "host/calculator_run.h"
#include "statistics/app/list_sys.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/kit_fixture.h"

class WizardKernelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("system", &index);
    McsCreateFolder("main", &index);
    ASSERT_TRUE(ListSysEnsure());
    ASSERT_TRUE(qvtest::StartCasKernel());
    InstallCalculatorServices();
  }
  void TearDown() override { qvtest::StopCasKernel(); }

  qvtest::KitRun kit_;
};
