// A fresh calculator for the graph window's tests: the shell and the graph
// window services installed, main memory with the default records (the
// Initial View Window among them), no kept View Windows, the portrait screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "numbers/obcd.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "plot/graphwindow/view_window_record.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"
#include "testing/bcd_literals.h"

class GraphFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetHostDisplay();
    shell::InstallSystemShell();
    InstallGraphWindowServices();
    ResetGraphAppServices();
    McsInitArena();
    shell::RecreateSystemDefaults();
    shell::ResetGraphViewDefaults();
    ForgetKeptViewWindows();
  }
  void TearDown() override {
    ResetGraphAppServices();
    platform::ResetHostDisplay();
  }
  // Writes a View Window variable by its field index.
  static void Set(int field, const char* value) {
    const OBCD x = qvtest::Num(value);
    ASSERT_EQ(shell::WriteSystemValue(kViewWindowTokens[field], x.b), 0u);
  }
  static std::string T(const OBCD& x) { return qvtest::Text(x); }
};

enum { kXmin, kXmax, kXscl, kXdot, kYmin, kYmax, kYscl, kYdot, kTmin, kTmax, kTstep };
