// The Geometry window driven headless as from the icon menu: a kept drawing
// in "GSave" comes back when the application starts (the item renamed,
// read and gone), and is written again when the application is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "host/calculator_run.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_write_file.h"
#include "system/applications.h"
#include "system/install_shell.h"
#include "testing/bcd_literals.h"

namespace {

using geomapp::GeometryDocument;
using qvtest::Num;

class GeometryScript : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("main", &index);
    McsCreateFolder("@APLWORK", &index);
    McsCreateFolder("system", &index);
    geomapp::RegisterGeometryApplication();
  }
  void TearDown() override {
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    shell::ResetApplications();
  }
  // A kept drawing of a segment from (−3, 0) to (3, 1).
  static void KeepASegment() {
    shell::InstallSystemShell();
    GeometryDocument d;
    d.SetGridMode(2);
    const OBCD pick = Num("0.1875");
    const OBCD snap = Num("0.015625");
    d.MakeSegmentBetween({Num("-3"), Num("0")}, {Num("3"), Num("1")}, pick, snap);
    QVWriteMCSFile file("GSave", "system", 84);
    d.Write(file);
    file.Open();
    ASSERT_TRUE(file.IsWriterOpen());
    d.Write(file);
    file.CloseItem();
    ASSERT_EQ(file.GetError(), 0);
  }
  static std::string Run(const std::vector<std::string>& script) {
    HeadlessResult result;
    const std::string text = RunHeadlessScriptText(script, &result);
    EXPECT_EQ(result.errors, 0);
    return text;
  }
};

TEST_F(GeometryScript, TheKeptDrawingComesBackAndIsKeptAgain) {
  KeepASegment();
  const std::string objects =
      "object A 7 - -3E+0 0E+0\n"
      "object B 7 - 3E+0 1E+0\n"
      "object - 10 - -3E+0 0E+0 3E+0 1E+0\n";
  const std::string first = Run({"launch GEOM", "item system GSave", "item system GLoad", "dump"});
  EXPECT_NE(first.find(objects), std::string::npos) << first;
  // Read and gone while the application runs, kept again once it ends.
  EXPECT_NE(first.find("item system GSave missing\nitem system GLoad missing\n"), std::string::npos) << first;
  EXPECT_EQ(McsItemExists("system", "GSave"), 1);
  EXPECT_EQ(McsItemExists("system", "GLoad"), 0);
  const std::string again = Run({"launch GEOM", "menu", "launch GEOM", "dump"});
  EXPECT_NE(again.find(objects), std::string::npos) << again;
}

TEST_F(GeometryScript, AKeptDrawingThatCannotBeReadIsNotOfferedAgain) {
  {
    QVWriteMCSFile file("GSave", "system", 84);
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) file.Open();
      file.WriteU32(GeometryDocument::kTypeId);
      file.WriteU32(0xFFFFFFFF);
    }
    file.CloseItem();
  }
  const std::string out = Run({"launch GEOM", "item system GLoad", "dump"});
  EXPECT_NE(out.find("item system GLoad missing\ngeometry tool=2114"), std::string::npos) << out;
  EXPECT_EQ(out.find("object "), std::string::npos) << out;
}

}  // namespace
