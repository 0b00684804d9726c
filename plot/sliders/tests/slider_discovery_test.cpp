// Which variables get sliders: the names of the selected functions less the
// independent variable of each graph kind, handed out one at a time in
// function order with their colours, and the sorted candidate list.
#include "plot/sliders/slider_discovery.h"

#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/output/number_text.h"
#include "storage/objects/qv_string.h"
#include "plot/sliders/tests/slider_fixture.h"

namespace {

class SliderDiscoveryTest : public SliderFixture {
 protected:
  // Every variable the walk hands out, "name:colour" in order.
  static std::vector<std::string> Walk() {
    std::vector<std::string> found;
    std::string taken, name;
    int32_t index = 0;
    for (int round = 0; round < 10; ++round) {
      uint16_t colour = 0;
      const int32_t code = FindNextSliderVariable(kSliderOwnerGraph, &name, taken, &colour, 0, index, false);
      if (code != 0) {
        if (code != 1) found.push_back("error " + std::to_string(code));
        break;
      }
      char hex[8];
      std::snprintf(hex, sizeof hex, "%04X", colour);
      found.push_back(name + ":" + hex);
    }
    return found;
  }
  static std::string Names(const char* text, uint16_t type) {
    std::string list;
    const int32_t code = CollectExpressionVariables(Tokens(text).c_str(), &list, type);
    return code == 0 ? list : "error " + std::to_string(code);
  }
};

TEST_F(SliderDiscoveryTest, IndependentVariableOfEachGraphKindIsLeftOut) {
  EXPECT_EQ(Names("a*x^2+b*x+c", 3123), "a,b,c,");
  EXPECT_EQ(Names("a*sin(k*\xED\x6E)", 3125), "a,k,");
  EXPECT_EQ(Names("a*cos(t)+x", 3124), "a,x,");
  EXPECT_EQ(Names("m*y+x", 3126), "m,x,");
  EXPECT_EQ(Names("am*\xED\x6E+xa+t1", 3125), "am,xa,t1,");
  EXPECT_EQ(Names("xa+ya", 3123), "xa,ya,");
  EXPECT_EQ(Names("x^2", 3123), "");
  EXPECT_EQ(Names("x+(", 3123), "error 2");
  // The list is gone afterwards.
  EXPECT_NE(McsFindItem("@APLWORK", "SLD_LIST", nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(SliderDiscoveryTest, WalkGoesInFunctionOrderWithColours) {
  Function(1, "a*x^2+b*x+c");
  EXPECT_EQ(Walk(), (std::vector<std::string>{"a:B59F", "b:B59F", "c:B59F"}));
  FakeGraphFunctions().clear();
  Function(1, "a*x");
  Function(2, "a+b", 3123, 0xF986);
  EXPECT_EQ(Walk(), (std::vector<std::string>{"a:FDEF", "b:FCB2"}));
  // Functions not selected and other sheets are not looked at.
  FakeGraphFunctions()[2].selected = 0;
  Function(21, "q*x");
  EXPECT_EQ(Walk(), (std::vector<std::string>{"a:B59F"}));
}

TEST_F(SliderDiscoveryTest, ParametricFunctionListsBothTexts) {
  Function(3, "a*cos(t)", 3124, 0x0660, "b*sin(t)+a");
  EXPECT_EQ(Walk(), (std::vector<std::string>{"a:7F2F", "b:7F2F"}));
}

TEST_F(SliderDiscoveryTest, ColoursFollowTheFunctionColours) {
  const std::pair<uint16_t, uint16_t> cases[] = {{0x633F, 0xB59F}, {0xF986, 0xFCB2}, {0x0660, 0x7F2F},
                                                 {0xF99B, 0xFCDD}, {0x0000, 0xAD55}, {0x07FF, 0x7F3C},
                                                 {0xFFE0, 0xEF4F}, {0x1234, 0xB59F}};
  for (const auto& [function, slider] : cases) EXPECT_EQ(SliderColourOf(function), slider) << function;
}

TEST_F(SliderDiscoveryTest, CandidatesAreDistinctShortAndSorted) {
  Function(1, "c*x+b");
  Function(2, "b+a1+A");
  std::string list;
  ASSERT_EQ(CollectSliderCandidates(kSliderOwnerGraph, &list), 0);
  EXPECT_EQ(list, "c,b,b,a1,A,");
  EXPECT_EQ(BuildSortedNameArray(list), (std::vector<std::string>{"A", "a1", "b", "c"}));
  EXPECT_EQ(BuildSortedNameArray("abcdefghi,ab,a,ab,"), (std::vector<std::string>{"a", "ab"}));
  EXPECT_TRUE(BuildSortedNameArray("").empty());
}

TEST_F(SliderDiscoveryTest, NextNewNameSkipsTakenNames) {
  std::string list = "a,b,", taken = "a,";
  EXPECT_TRUE(NextNewListName(list, taken, true));
  EXPECT_EQ(list, "b");
  EXPECT_EQ(taken, "a,b,");
  list = "a,b,";
  EXPECT_FALSE(NextNewListName(list, taken, true));
  list = "c,b,";
  std::string one = "b";
  EXPECT_TRUE(NextNewListName(list, one, false));
  EXPECT_EQ(list, "b");
}

}  // namespace

namespace {

class ConicsOwnerTest : public SliderDiscoveryTest {
 protected:
  void StoreEquation(const std::string& text) {
    std::string bytes = Tokens(text);
    bytes.resize((bytes.size() + 4) & ~size_t{3}, '\0');
    ASSERT_EQ(McsStoreItem("system", "ConicsEq", 5, static_cast<uint32_t>(bytes.size()), bytes.data()), 0);
  }
};

TEST_F(ConicsOwnerTest, TheEquationIsTheOneFunctionAndItsTextCarriesTheValues) {
  EXPECT_EQ(ConicsSliderExpression(folder_), "");
  StoreEquation("x^2=b*a-c");
  std::string texts[2];
  GraphFunctionInfo info;
  ASSERT_EQ(GetSliderSourceFunction(kSliderOwnerConics, 1, texts, &info), 0);
  EXPECT_EQ(texts[0], Tokens("x^2=b*a-c"));
  EXPECT_EQ(info.typeCode, 3123);
  EXPECT_EQ(info.colour, 0x633F);
  EXPECT_EQ(info.selected, 1);
  // In the kernel's order of the names; c has no value and is left out.
  StoreNumber("a", "-2.5");
  StoreNumber("b", "1.5E-7");
  const std::string expression = ConicsSliderExpression(folder_);
  char minus[64] = {}, tiny[64] = {};
  const OBCD a = qvtest::Num("-2.5"), b = qvtest::Num("1.5E-7");
  ObcdToTextFull(&a, minus);
  ObcdToTextFull(&b, tiny);
  EXPECT_EQ(expression, "approx(" + Tokens("x^2=b*a-c") + "|b=" + tiny + "|a=" + minus + ")");
  // The kernel reads it as the equation at those values.
  std::vector<char> named(kTextTokenLimit, 0);
  uint32_t length = 0;
  ASSERT_EQ(DetokeniseText(reinterpret_cast<const uint8_t*>(expression.c_str()), named.data(), &length), 0u);
  int32_t status = 0;
  uint32_t errorPos = 0;
  QVExpression value(QVString(std::string(named.data(), length).c_str()), &status, 1, &errorPos, 1);
  ASSERT_EQ(status, 0);
  QVString shown;
  value.GetText(&shown, &status);
  // -c - 3.75E-7 (the exponent mark and its negation are calculator characters).
  EXPECT_EQ(std::string(shown.Text()), "x^2=-c-3.75\xEE\x03\xEC\xEB" "7");
}

}  // namespace
