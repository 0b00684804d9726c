// The Tangent page from the icon menu, run headless: the boxes of D and E
// computed from f and the stored or typed x values, the commit with its
// checks and errors, the movement between the boxes, and Fix Point E from
// the Options menu reaching the page and the graph view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/tests/diffcalc_script_fixture.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"

namespace diffcalc {
namespace {

class DiffCalcTangentPage : public DiffCalcScript {
 protected:
  static void StoreFunction(const char* utf8) {
    ASSERT_EQ(StoreTextVariable(kSystemFolder, kFunctionVariable, QVString(CalcTextFromUtf8(utf8).c_str())), 0);
  }
  static void StoreX(const char* name, const char* value) {
    OBCD x{};
    ASSERT_TRUE(BcdFromText(value, &x));
    ASSERT_EQ(StoreNumberVariable(kSystemFolder, name, x), 0);
  }
  static std::string Number(const char* folder, const char* name) {
    OBCD x{};
    if (ReadNumberVariable(folder, name, x) != 0) return "missing";
    char text[48] = {};
    BcdToText(&x, text, sizeof text);
    return text;
  }
  // The dump's value and focus lines after the script.
  static std::string Values(const std::string& out) {
    const size_t from = out.rfind("value 0 ");
    const size_t to = out.find("\n", out.find("focus ", from));
    return from == std::string::npos || to == std::string::npos ? out : out.substr(from, to - from + 1);
  }
};

TEST_F(DiffCalcTangentPage, TheFirstViewShowsDAndEOnTheSquareAndFixPointEMakesEReadOnly) {
  const std::string out = Run({"launch DIFFCALC", "key 120", "key 42", "key 120", "key 13", "tab 1", "dump",
                               "click 3304", "dump"});
  EXPECT_TRUE(Has(out, "tangent mode=0 active=1 tangent=0\nvalue 0 rw 1\nvalue 1 ro 1\nvalue 2 rw 2\nvalue 3 ro 4\n"
                       "value 4 ro 3\nvalue 5 ro 1\nvalue 6 ro 3\nvalue 7 ro y=3\xc2\xb7x-2"))
      << out;
  EXPECT_TRUE(Has(out, "point D 1E+0 1E+0\npoint E 2E+0 4E+0")) << out;
  EXPECT_TRUE(Has(out, "tangent mode=1 active=1 tangent=0\nvalue 0 rw 1\nvalue 1 ro 1\nvalue 2 ro 2")) << out;
  // The graph view took D as its active point.
  EXPECT_TRUE(Has(out, "points active=0 tangent=1")) << out;
  EXPECT_EQ(Number(kWorkFolder, kPointEyVariable), "4E+0");
  EXPECT_EQ(Utf8FromCalcText(Text(kWorkFolder, kSecantVariable).c_str()), "3\xc2\xb7x-2");
}

TEST_F(DiffCalcTangentPage, StoredPointsGiveTheBoxesAndUndefinedSpreadsToWhatDependsOnIt) {
  struct Case {
    const char* f;
    const char* d;
    const char* e;
    const char* values;
  } cases[] = {
      // D and E coincide: rise and run 0, no slope and no secant.
      {"x^2", "1", "1", "value 0 rw 1\nvalue 1 ro 1\nvalue 2 rw 1\nvalue 3 ro 1\nvalue 4 ro 0\nvalue 5 ro 0\n"
                        "value 6 ro \nvalue 7 ro \nfocus -1\n"},
      // √ is not real at -1: y of D, rise, slope and equation undefined,
      // the run still computed.
      {"(x)^(1/2)", "-1", "2",
       "value 0 rw -1\nvalue 1 ro Undefined\nvalue 2 rw 2\nvalue 3 ro 1.414213562\nvalue 4 ro Undefined\n"
       "value 5 ro 3\nvalue 6 ro Undefined\nvalue 7 ro Undefined\nfocus -1\n"},
      // Outside the View Window: the defaults 1 and 2.
      {"x", "100", "-50", "value 0 rw 1\nvalue 1 ro 1\nvalue 2 rw 2\nvalue 3 ro 2\nvalue 4 ro 1\nvalue 5 ro 1\n"
                          "value 6 ro 1\nvalue 7 ro y=x\nfocus -1\n"},
  };
  for (const Case& c : cases) {
    SetUp();
    StoreFunction(c.f);
    StoreX(kPointDxVariable, c.d);
    StoreX(kPointExVariable, c.e);
    const std::string out = Run({"tab 1", "dump"});
    EXPECT_EQ(Values(out), c.values) << c.f << " " << c.d << " " << c.e << "\n" << out;
    TearDown();
  }
  // The replaced values were stored.
  SetUp();
  StoreFunction("x^2");
  StoreX(kPointDxVariable, "100");
  StoreX(kPointExVariable, "100");
  Run({"tab 1"});
  EXPECT_EQ(Number(kSystemFolder, kPointDxVariable), "1E+0");
  EXPECT_EQ(Number(kSystemFolder, kPointExVariable), "2E+0");
}

TEST_F(DiffCalcTangentPage, ATypedXIsEvaluatedOnExeAndOneOutsideTheViewIsRefusedWithDomain) {
  StoreFunction("x^2");
  const std::string out = Run({"tab 1", "tap 3320", "settext 3320 1/2", "key 13", "dump"});
  EXPECT_TRUE(Has(out, "value 0 rw 0.5\nvalue 1 ro 0.25\nvalue 2 rw 2\nvalue 3 ro 4\nvalue 4 ro 3.75\n"
                       "value 5 ro 1.5\nvalue 6 ro 2.5")) << out;
  EXPECT_TRUE(Has(out, "focus 1")) << out;
  EXPECT_EQ(Number(kSystemFolder, kPointDxVariable), "5E-1");
  EXPECT_EQ(Number(kWorkFolder, kPointDyVariable), "2.5E-1");
  EXPECT_TRUE(Boxes().empty());
  // 100 lies outside the View Window: Domain, the last value back, the box
  // keeps the focus; an empty D is an invalid data type.
  const std::string refused = Run({"tab 1", "tap 3320", "settext 3320 100", "key 13", "dump", "settext 3320 ",
                                   "key 13", "dump"});
  ASSERT_EQ(Boxes().size(), 2u) << refused;
  EXPECT_NE(Boxes()[0].find("Domain"), std::string::npos) << Boxes()[0];
  EXPECT_NE(Boxes()[1].find("Invalid Data Type"), std::string::npos) << Boxes()[1];
  EXPECT_TRUE(Has(refused, "value 0 rw 0.5\nvalue 1 ro 0.25")) << refused;
  EXPECT_EQ(Values(refused).substr(Values(refused).rfind("focus")), "focus 0\n");
  EXPECT_EQ(Number(kSystemFolder, kPointDxVariable), "5E-1");
}

TEST_F(DiffCalcTangentPage, ArrowsAndExeMoveBetweenTheBoxesAlongTheirLinks) {
  StoreFunction("x");
  // The tap leaves the caret at the start of box 0. Up there stays; Left
  // goes to box 7 and Right from there back to box 0, whose text is then
  // selected: the first Right ends the selection, the next reaches box 1,
  // where Up stays too; EXE with nothing changed moves on.
  const std::string out = Run({"tab 1", "tap 3320", "key 606", "dump", "key 608", "dump", "key 609", "dump",
                               "key 609", "key 609", "key 606", "dump", "key 13", "dump"});
  size_t at = 0;
  for (const char* focus : {"focus 0", "focus 7", "focus 0", "focus 1", "focus 2"}) {
    at = out.find(std::string(focus) + "\n", at);
    ASSERT_NE(at, std::string::npos) << focus << "\n" << out;
    ++at;
  }
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace diffcalc
