// The Geometry window's tests run headless scripts as from the icon menu:
// a main memory with its folders, the default setup, the application
// registered, the measurement codes the selection classes remember back at
// their defaults; drawings kept in "GSave" for the next start.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "geometry/selection/selection_families.h"
#include "host/calculator_run.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_write_file.h"
#include "system/applications.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"

namespace geomtest {

class GeometryWindowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("main", &index);
    McsCreateFolder("@APLWORK", &index);
    McsCreateFolder("system", &index);
    // Each case starts from the default axes and grid the setup holds.
    shell::ResetSetupDefaults();
    geomsel::ResetRememberedCodes();
    geomapp::RegisterGeometryApplication();
  }
  void TearDown() override {
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    shell::ResetApplications();
  }
  // The drawing kept for the next start of the application.
  static void Keep(geomapp::GeometryDocument& d) {
    QVWriteMCSFile file("GSave", "system", 84);
    d.Write(file);
    file.Open();
    ASSERT_TRUE(file.IsWriterOpen());
    d.Write(file);
    file.CloseItem();
    ASSERT_EQ(file.GetError(), 0);
  }
  // A kept drawing of a segment from (−3, 0) to (3, 1).
  static void KeepASegment() {
    shell::InstallSystemShell();
    geomapp::GeometryDocument d;
    d.SetGridMode(2);
    d.MakeSegmentBetween({qvtest::Num("-3"), qvtest::Num("0")}, {qvtest::Num("3"), qvtest::Num("1")},
                         qvtest::Num("0.1875"), qvtest::Num("0.015625"));
    Keep(d);
  }
  static std::string Run(const std::vector<std::string>& script) {
    HeadlessResult result;
    const std::string text = RunHeadlessScriptText(script, &result);
    EXPECT_EQ(result.errors, 0);
    return text;
  }
};

}  // namespace geomtest
