// dms and toDMS.
#include <gtest/gtest.h>

#include <string>

#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/numbers/tests/number_entry.h"

namespace {

using numtest::EntryCase;
using DmsTest = numtest::NumberEntryTest;

// Minutes count as sixtieths and seconds as 3600ths: dms(1,2,3) is 1 + 123/3600 = 1241/1200. A
// single value pairs with each element of a list, but two lists must have equal lengths. In the
// other direction 10.51 leaves 0.51·60 = 30.6 minutes, and 0.6·60 gives 36 seconds. A negative
// number keeps its minus outside, so the three parts stay positive.
TEST_F(DmsTest, TypedEntries) {
  const EntryCase cases[] = {
      {"dms(10,30)", "21/2"},
      {"dms(10)", "10"},
      {"dms(1,2,3)", "1241/1200"},
      {"dms({1,2},30)", "{3/2,5/2}"},
      {"dms(1,{30,45})", "{3/2,7/4}"},
      {"dms({1,2},{1,2,3})", "ERROR:Invalid Dimension"},
      {"dms({},1)", "ERROR:Wrong Argument Type"},
      {"dms([[1]],1)", "ERROR:Wrong Argument Type"},
      {"dms(1,x=2)", "ERROR:Wrong Argument Type"},
      {"dms(1,TRUE)", "ERROR:Invalid Syntax"},
      {"dms(x,30)", "x+1/2"},
      {"toDMS(10.5)", "dms(10,30,0)"},
      {"toDMS(-10.5)", "-dms(10,30,0)"},
      {"toDMS(10.51)", "dms(10,30,36)"},
      {"toDMS(x)", "dms(x,0,0)"},
      {"toDMS([[1]])", "ERROR:Wrong Argument Type"},
      {"toDMS(x<1)", "ERROR:Wrong Argument Type"},
  };
  for (const EntryCase& c : cases) EXPECT_EQ(Typed(c.entry), c.result) << c.entry;
}

TEST_F(DmsTest, ComplexValuesConvertEachPart) {
  CasShellSetSetupFlag(3, 2);  // complex mode
  EXPECT_EQ(Typed("toDMS(10.5+1.25ⅈ)"), "dms(10,30,0)+dms(1,15,0)·ⅈ");
  // A number without a real part shows only the imaginary term, with no dms(0,0,0) in front.
  EXPECT_EQ(Typed("toDMS(1.25ⅈ)"), "dms(1,15,0)·ⅈ");
}

TEST_F(DmsTest, AssistantModeBuildsLiteralDivisions) {
  CasEnableAssistant();
  CasSetAssistantMode(1);
  // Only the two quotients are looked for, so the test does not depend on how the rest of the sum
  // is written.
  std::string shown = Typed("dms(10,30,36)");  // the divisions stay visible
  EXPECT_NE(shown.find("30/60"), std::string::npos) << shown;
  EXPECT_NE(shown.find("36/3600"), std::string::npos) << shown;
  // Both switches are put back here, because this fixture has no teardown of its own for them.
  CasSetAssistantMode(0);
  CasDisableAssistant();
}

}  // namespace
