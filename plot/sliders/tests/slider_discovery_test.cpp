// Which variables get sliders: the names of the selected functions less the
// independent variable of each graph kind, handed out one at a time in
// function order with their colours, and the sorted candidate list.
#include "plot/sliders/slider_discovery.h"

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
