// The differential calculus from the icon menu, run headless: the Function
// page's rows and their variables, leaving the page, Clear All, the status
// bar and the end of the application. Message boxes are recorded as
// "TITLE|TEXT" and answered with Answer().
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/tests/diffcalc_script_fixture.h"
#include "host/calculator_run.h"
#include "testing/png_reader.h"
#include "testing/temp_folder.h"

namespace diffcalc {
namespace {

TEST_F(DiffCalcScript, TheFunctionPageRefusesToBeLeftWithoutAFunctionAndMovesDownOnExe) {
  const std::string out = Run({"dump", "tab 0", "tab 1", "dump", "key 120", "key 13", "dump", "tab 1", "dump"});
  // Tapping the current tab asks nothing; another one with an empty
  // Function row is refused once, and the page stays.
  ASSERT_EQ(Boxes().size(), 1u) << out;
  EXPECT_EQ(Boxes()[0], "ERROR!|Define a function.");
  EXPECT_TRUE(Has(out, "diffcalc page=0 first=0\nrow 0 y: \nrow 1 y: \nrow 2 y: \nfocus 0\nstatus Deg Real")) << out;
  EXPECT_TRUE(Has(out, "row 0 y= x\nrow 1 y: \nrow 2 y: \nfocus 1")) << out;
  EXPECT_TRUE(Has(out, "diffcalc page=1 first=0\nstatus Deg Real")) << out;
  EXPECT_EQ(Text(kSystemFolder, kFunctionVariable), "x");
  // Back on the Function page the rows and the focus are as they were.
  const std::string back = Run({"key 13", "tab 1", "tab 0", "dump"});
  EXPECT_TRUE(Has(back, "diffcalc page=0 first=0\nrow 0 y= x\nrow 1 y: \nrow 2 y: \nfocus 1")) << back;
}

TEST_F(DiffCalcScript, RowsLoadTheirVariablesAndAnEmptyPredictedRowKeepsItsVariableWhileLeaving) {
  ASSERT_EQ(StoreTextVariable(kSystemFolder, kPredictedVariable, QVString("x+1")), 0);
  ASSERT_EQ(StoreTextVariable(kSystemFolder, kRegressionVariable, QVString("2*x")), 0);
  StoreNumbers(kSystemFolder, {kTraceStartVariable, kTraceEndVariable, kTracePitchVariable});
  ASSERT_EQ(StoreTextVariable(kWorkFolder, kTraceFunctionVariable, QVString("x")), 0);
  const std::string out =
      Run(Join({{"dump"}, Type("x"), {"key 13", "key 8", "key 8", "key 8", "dump", "tab 1", "item system iadcdete",
                                      "menu", "item system iadcdete", "item system iadcfunc"}}));
  EXPECT_TRUE(Has(out, "row 0 y: \nrow 1 y= x+1\nrow 2 y= 2\xc2\xb7x")) << out;
  EXPECT_TRUE(Has(out, "row 0 y= x\nrow 1 y: \nrow 2 y= 2\xc2\xb7x\nfocus 1")) << out;
  // Leaving the page keeps the old prediction; closing the application
  // stores the empty row.
  EXPECT_TRUE(Has(out, "item system iadcdete type=5 782B3100")) << out;
  EXPECT_TRUE(Has(out, "item system iadcdete type=5 00000000")) << out;
  EXPECT_TRUE(Has(out, "item system iadcfunc type=5 78000000")) << out;
  // The end of the application takes the trace range along.
  for (const char* name : {kTraceStartVariable, kTraceEndVariable, kTracePitchVariable})
    EXPECT_FALSE(Exists(kSystemFolder, name)) << name;
  EXPECT_FALSE(Exists(kWorkFolder, kTraceFunctionVariable));
  EXPECT_EQ(Text(kSystemFolder, kFunctionVariable), "x");
}

TEST_F(DiffCalcScript, TheSameFunctionKeepsItsDependentsAndAChangedOneDeletesThem) {
  ASSERT_EQ(StoreTextVariable(kSystemFolder, kFunctionVariable, QVString("x")), 0);
  const auto dependents = {kPointDxVariable, kPointExVariable, kSlopeXVariable, kSlopeYVariable, kSlopeTableVariable};
  StoreNumbers(kSystemFolder, dependents);
  Run({"key 13"});
  for (const char* name : dependents) EXPECT_TRUE(Exists(kSystemFolder, name)) << name;
  // A case change of a letter is a change.
  Run(Join({{"key 8"}, Type("X"), {"key 13"}}));
  EXPECT_EQ(Text(kSystemFolder, kFunctionVariable), "X");
  for (const char* name : dependents) EXPECT_FALSE(Exists(kSystemFolder, name)) << name;
  // Re-entered, then changed while leaving the page.
  StoreNumbers(kSystemFolder, dependents);
  Run({"tab 1"});
  for (const char* name : dependents) EXPECT_TRUE(Exists(kSystemFolder, name)) << name;
  Run(Join({Type("+1"), {"tab 1"}}));
  EXPECT_EQ(Text(kSystemFolder, kFunctionVariable), "X+1");
  for (const char* name : dependents) EXPECT_FALSE(Exists(kSystemFolder, name)) << name;
}

TEST_F(DiffCalcScript, ExeInTheLastRowStaysAndAFailingCheckKeepsThePageOnItsRow) {
  const std::string out =
      Run(Join({Type("x"), {"key 13"}, Type("1=1"), {"key 13"}, Type("x"), {"key 13", "dump", "tab 1", "dump"}}));
  // EXE in the Regression row moves nowhere.
  EXPECT_TRUE(Has(out, "row 0 y= x\nrow 1 y= 1=1\nrow 2 y= x\nfocus 2")) << out;
  // A truth value is refused with "Domain", the focus on its row; the
  // Function row above was stored, the page stays.
  ASSERT_EQ(Boxes().size(), 1u) << out;
  EXPECT_EQ(Boxes()[0].rfind("ERROR!|", 0), 0u) << Boxes()[0];
  EXPECT_NE(Boxes()[0].find("Domain"), std::string::npos) << Boxes()[0];
  EXPECT_TRUE(Has(out, "diffcalc page=0 first=0\nrow 0 y= x\nrow 1 y= 1=1\nrow 2 y= x\nfocus 1")) << out;
}

TEST_F(DiffCalcScript, ClearAllAsksOnlyWhenARowIsFilled) {
  const std::string out = Run(Join({{"click 1031"}, Type("x"), {"key 13", "click 1031", "dump"}}));
  ASSERT_EQ(Boxes().size(), 1u) << out;
  EXPECT_EQ(Boxes()[0].rfind("Clear All|", 0), 0u) << Boxes()[0];
  EXPECT_TRUE(Has(out, "row 0 y: \nrow 1 y: \nrow 2 y: ")) << out;
}

TEST_F(DiffCalcScript, TheStatusBarCyclesTheAngleUnitAndSwitchesTheComplexMode) {
  const std::string out =
      Run({"setup 2 1", "launch DIFFCALC", "dump", "click 2", "dump", "click 2", "dump", "click 2", "dump", "click 3",
           "dump", "click 3", "dump"});
  size_t at = 0;
  for (const char* status : {"status Rad Real", "status Deg Real", "status Gra Real", "status Rad Real",
                             "status Rad Cplx", "status Rad Real"}) {
    at = out.find(std::string(status) + "\n", at);
    ASSERT_NE(at, std::string::npos) << status << "\n" << out;
    ++at;
  }
}

TEST_F(DiffCalcScript, TheDTracePageShowsFAndItsDerivativeWithTheCursorPadBeneath) {
  qvtesting::TempFolder folder;
  std::FILE* report = std::tmpfile();
  ASSERT_NE(report, nullptr);
  const HeadlessResult result =
      RunHeadlessScript({"key 120", "key 13", "tab 3", "dump", "tick 9", "snapshot dtrace.png"}, folder.Path(""),
                        nullptr, report);
  std::string out;
  std::rewind(report);
  for (int c = std::fgetc(report); c != EOF; c = std::fgetc(report)) out += static_cast<char>(c);
  std::fclose(report);
  EXPECT_EQ(result.errors, 0) << out;
  // The page window's lines, then the graph window's and the graph view's.
  const size_t page = out.find("diffcalc page=3 first=0\n");
  const size_t view = out.find("dcgraph kind=3 state=5 graphs=2 closing=0\nentry 0 y=x 0x633F\n"
                               "entry 1 y=diff(x) 0xF986\ntoolbar tool=0 remembered=0 box=0\n"
                               "trace x=0E+0 step=5E-1 bits=3\npad pressed=602\n");
  ASSERT_NE(page, std::string::npos) << out;
  ASSERT_NE(view, std::string::npos) << out;
  EXPECT_LT(page, out.find("graph kind=255 state=5 layout=half")) << out;
  qvtest::RgbImage image;
  ASSERT_TRUE(qvtest::ReadPngRgb(folder.Path("dtrace.png"), image));
  // Both lines in the lower half: y = x in blue, y = 1 in red.
  int blue = 0, red = 0, pressed = 0, face = 0;
  for (int y = image.height / 2; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint16_t pixel = image.Pixel565(x, y);
      blue += pixel == 0x633F;
      red += pixel == 0xF986;
      pressed += pixel == 0x4A69;  // a pressed button's face
      face += pixel == 0xEF7D;     // a button's face
    }
  EXPECT_GT(blue, 100);
  EXPECT_GT(red, 100);
  EXPECT_GT(face, 5 * 100);
  EXPECT_EQ(pressed, 0);
}

}  // namespace
}  // namespace diffcalc
