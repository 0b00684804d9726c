// The Statistics application's graphs as a user draws them on a calculator
// started as the program starts it: a scatter plot's marks, and the line of
// a regression whose coefficient prints with the exponent mark, drawn and
// traced.
#include <string>
#include <vector>

#include "host/tests/program_start_fixture.h"

namespace {

class StatisticsGraphScript : public programstart::ProgramStartTest {};

using programstart::kBlue;
using programstart::kGraphBottom;
using programstart::kGraphTop;

// list1 and list2 typed into the list editor, each value with EXE.
std::vector<std::string> EnterLists(const std::vector<std::string>& x, const std::vector<std::string>& y) {
  std::vector<std::string> lines{"launch STAT"};
  for (const std::string& v : x) lines.insert(lines.end(), {"type " + v, "key 13"});
  lines.insert(lines.end(), {"key 609", "click 1114"});
  for (const std::string& v : y) lines.insert(lines.end(), {"type " + v, "key 13"});
  return lines;
}

// The graph button of the toolbar.
void ShowGraph(std::vector<std::string>& lines) {
  lines.insert(lines.end(), {"down 20 45", "up 20 45", "tick 5"});
}

TEST_F(StatisticsGraphScript, ScatterPlotDrawsTheMarkOfEachPoint) {
  std::vector<std::string> lines = EnterLists({"1", "2", "3"}, {"2", "4", "7"});
  ShowGraph(lines);
  lines.push_back("dump");
  qvtest::RgbImage image;
  const std::string out = RunWithSnapshot(lines, image);
  ASSERT_TRUE(Has(out, "statgraph 1 type=1 on=1 mark=1 colour=633F points=3 label=StatGraph1")) << out;
  // Mark 1 is the outline of a 7 x 7 square: 24 pixels a point.
  EXPECT_EQ(CountColour(image, kBlue, 0, kGraphTop, 320, kGraphBottom), 3 * 24);
}

TEST_F(StatisticsGraphScript, RegressionWithAnExponentInItsFormulaIsDrawnAndTraced) {
  std::vector<std::string> lines =
      EnterLists({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
                 {"2.1", "3.9", "6.2", "7.8", "10.1", "12.2", "13.8", "16.1", "18.0", "20.2"});
  // Calc > Linear Reg, OK, the result closed.
  // The regression shows its graph below the lists (the graph window's
  // toolbar then stands where the list editor's was).
  lines.insert(lines.end(), {"click 1311", "tap 1002", "dump", "key 13", "tick 5"});
  lines.insert(lines.end(), {"dump"});
  qvtest::RgbImage image;
  const std::string out = RunWithSnapshot(lines, image);
  ASSERT_TRUE(Has(out, "row b = -2ᴱ-14")) << out;
  ASSERT_TRUE(Has(out, "statgraph 0 type=9 on=1 mark=1 colour=633F points=10 "
                       "label=y=2.00727272727273\\xEE\\x92x+-2\\xEE\\x03\\xEC\\xEB14"))
      << out;
  // Ten marks of 24 pixels, and the line across the area.
  EXPECT_GT(CountColour(image, kBlue, 0, kGraphTop, 320, kGraphBottom), 10 * 24 + 200);
  // Trace follows the line: y = a x + b at the cursor's x.
  lines.insert(lines.end(), {"click 3008", "key 609", "dump"});
  const std::string traced = Run(lines);
  EXPECT_TRUE(Has(traced, "field 1 xc=5.5701299")) << traced;
  EXPECT_TRUE(Has(traced, "field 2 yc=11.18077")) << traced;
}

}  // namespace
