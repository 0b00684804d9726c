// Dynamic Graph end to end through `qvprobe screen`: the graph window's
// command opens the slider rows of y = a x^2 + b, Right steps a, the graph
// is drawn again with the new value; the pen on a row's arrows does what
// the keys do; a graph without parameters opens no window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/probe_run.h"
#include "testing/temp_folder.h"

namespace {

std::string Screen(const std::vector<std::string>& lines, const std::string& options = "") {
  std::string script = "screen " + options + " - <<'END'\n";
  for (const std::string& line : lines) script += line + "\n";
  script += "END\n";
  const qvtesting::ProbeResult result = qvtesting::RunProbe(script);
  EXPECT_EQ(result.status, 0) << result.output;
  return result.output;
}

bool Has(const std::string& output, const std::string& line) { return output.find(line + "\n") != std::string::npos; }

const std::vector<std::string> kOpen = {"key 13", "signal 2301 204", "graphfn 1 3123 0x633F a*x^2+b", "signal 3226"};

TEST(DynamicGraphScreen, RightStepsTheFirstSliderAndTheGraphFollows) {
  std::vector<std::string> lines = kOpen;
  lines.insert(lines.end(), {"dump", "key 609", "dump", "dump pixel 0 176 140"});
  const std::string out = Screen(lines);
  EXPECT_TRUE(Has(out, "graphfn 1 code=0")) << out;
  EXPECT_TRUE(Has(out, "graph kind=204 state=38 layout=half draw=3097 graphs=1")) << out;
  const size_t first = out.find("slider 1 a 1E+0 -1E+1 1E+1 1E+0\n");
  const size_t second = out.find("slider 2 b 1E+0 -1E+1 1E+1 1E+0\n");
  const size_t stepped = out.find("slider 1 a 2E+0 -1E+1 1E+1 1E+0\n");
  ASSERT_NE(first, std::string::npos) << out;
  ASSERT_NE(second, std::string::npos) << out;
  ASSERT_NE(stepped, std::string::npos) << out;
  EXPECT_LT(second, stepped);
  EXPECT_TRUE(Has(out, "pixel 0 176 140 0x633F")) << out;  // y = 2x^2 + 1 at x = 1
  EXPECT_TRUE(Has(out, "end snapshots=0 errors=0 watchdog=0")) << out;
}

TEST(DynamicGraphScreen, PenOnTheArrowsChoosesTheRowAndSteps) {
  // The window sits at the top right of the graph window: rows 49 pixels
  // apart, the arrows at the ends of each row's slider.
  std::vector<std::string> lines = kOpen;
  lines.insert(lines.end(), {"down 297 324", "up 297 324", "down 167 373", "up 167 373", "dump", "key 609",
                             "key 609", "dump"});
  const std::string out = Screen(lines);
  EXPECT_TRUE(Has(out, "slider 1 a 2E+0 -1E+1 1E+1 1E+0")) << out;
  EXPECT_TRUE(Has(out, "slider 2 b 0E+0 -1E+1 1E+1 1E+0")) << out;
  EXPECT_TRUE(Has(out, "slider 2 b 2E+0 -1E+1 1E+1 1E+0")) << out;
}

TEST(DynamicGraphScreen, CloseKeyAndReopenKeepTheSliders) {
  std::vector<std::string> lines = kOpen;
  lines.insert(lines.end(), {"key 609", "key 609", "type x", "dump", "signal 3226", "dump",
                             "item system SLD_INFO"});
  const std::string out = Screen(lines);
  // Closed: no rows, the plain view; reopened with a kept at 3.
  EXPECT_TRUE(Has(out, "graph kind=204 state=1 layout=half draw=3097 graphs=1")) << out;
  EXPECT_TRUE(Has(out, "slider 1 a 3E+0 -1E+1 1E+1 1E+0")) << out;
  EXPECT_NE(out.find("item system SLD_INFO type=78 0095011E013B017F01"), std::string::npos) << out;
}

TEST(DynamicGraphScreen, SettingsOpenFromTheWindowAndGiveItBack) {
  std::vector<std::string> lines = kOpen;
  lines.insert(lines.end(), {"type =", "dump", "click 1045", "dump", "tap 1003", "click 1002", "key 609", "dump"});
  const std::string out = Screen(lines);
  EXPECT_TRUE(Has(out, "slidersettings page=1 pages=2")) << out;
  EXPECT_TRUE(Has(out, "parameter a")) << out;
  EXPECT_TRUE(Has(out, "field min -10")) << out;
  EXPECT_TRUE(Has(out, "radio a selected")) << out;
  EXPECT_TRUE(Has(out, "radio b disabled")) << out;
  // Back in the graph window with the rows shown: Right still steps a.
  EXPECT_TRUE(Has(out, "graph kind=204 state=38 layout=half draw=3097 graphs=1")) << out;
  EXPECT_TRUE(Has(out, "slider 1 a 2E+0 -1E+1 1E+1 1E+0")) << out;
}

TEST(DynamicGraphScreen, RecordsComeBackFromTheStateFile) {
  qvtesting::TempFolder folder;
  const std::string state = "--state " + folder.Path("s.qvz");
  std::vector<std::string> lines = kOpen;
  lines.insert(lines.end(), {"key 609", "key 609", "key 607", "key 608", "item system SLD_GRA1", "item system SLD_GRA2"});
  const std::string first = Screen(lines, state);
  const std::string second = Screen({"item system SLD_GRA1", "item system SLD_GRA2"}, state);
  for (const char* name : {"item system SLD_GRA1 ", "item system SLD_GRA2 "}) {
    const size_t a = first.find(name), b = second.find(name);
    ASSERT_NE(a, std::string::npos) << first;
    ASSERT_NE(b, std::string::npos) << second;
    EXPECT_EQ(first.substr(a, first.find('\n', a) - a), second.substr(b, second.find('\n', b) - b));
  }
  // b's record: "b", value 0 (exponent word 0x0000 at 22), -10, 10 and 1,
  // the colour 0xB59F high byte first at 60.
  const size_t b = second.find("item system SLD_GRA2 type=78 ");
  const std::string hex = second.substr(b + 29, 128);
  EXPECT_EQ(hex.substr(0, 2), "62");
  EXPECT_EQ(hex.substr(120, 4), "B59F");
  const std::string reopened = Screen({"key 13", "signal 2301 204", "signal 3226", "dump"}, state);
  EXPECT_TRUE(Has(reopened, "slider 1 a 3E+0 -1E+1 1E+1 1E+0")) << reopened;
  EXPECT_TRUE(Has(reopened, "slider 2 b 0E+0 -1E+1 1E+1 1E+0")) << reopened;
}

TEST(DynamicGraphScreen, GraphWithoutParametersShowsTheError) {
  const std::string out = Screen({"key 13", "signal 2301 204", "graphfn 1 3123 0x633F x^2", "signal 3226", "dump"});
  EXPECT_EQ(out.find("slider "), std::string::npos) << out;
}

}  // namespace

namespace {

TEST(DynamicGraphScreen, AutoPlayFromTheMenuAnimatesItsRowAndTheSlidersStay) {
  // Auto Play runs the variable from its minimum to its maximum and back
  // until it has passed the maximum four times: it ends there.
  std::vector<std::string> lines = kOpen;
  lines.insert(lines.end(), {"click 1053", "dump", "key 608", "dump"});
  const std::string out = Screen(lines);
  EXPECT_TRUE(Has(out, "slider 1 a 1E+0 -1E+1 1E+1 1E+0")) << out;
  EXPECT_TRUE(Has(out, "slider 2 b 1E+1 -1E+1 1E+1 1E+0")) << out;
  EXPECT_TRUE(Has(out, "graph kind=204 state=38 layout=half draw=3097 graphs=1")) << out;
  // The keys step the played row again afterwards.
  EXPECT_TRUE(Has(out, "slider 2 b 9E+0 -1E+1 1E+1 1E+0")) << out;
}

TEST(DynamicGraphScreen, MinimizeHidesTheRowsUntilTheStatusKeyBringsThemBack) {
  std::vector<std::string> lines = kOpen;
  lines.insert(lines.end(), {"click 1051", "dump", "key 44", "dump"});
  const std::string out = Screen(lines);
  const size_t hidden = out.find("graph kind=204");
  const size_t back = out.find("graph kind=204", hidden + 1);
  ASSERT_NE(back, std::string::npos) << out;
  EXPECT_EQ(out.substr(hidden, back - hidden).find("slider 1 "), std::string::npos) << out;
  EXPECT_NE(out.find("slider 1 a 1E+0 -1E+1 1E+1 1E+0", back), std::string::npos) << out;
}

}  // namespace

namespace {

// y1 = a x^2 drawn (a is not defined yet: its error box answered), then
// "+b" typed into its line in the editor above and the graph window below
// made active again without storing it.
const std::vector<std::string> kEditedBeside = {"launch GRAPH", "type a*x^2", "key 13", "click 3097",
                                                "key 13",       "down 100 120", "up 100 120"};

TEST(DynamicGraphScreen, TheEditorBesideStoresItsTypedLineFirst) {
  std::vector<std::string> lines = kEditedBeside;
  lines.insert(lines.end(), {"type +b", "down 100 400", "up 100 400", "click 3226", "dump"});
  const std::string out = Screen(lines);
  EXPECT_TRUE(Has(out, "graph kind=204 state=38 layout=half draw=3097 graphs=1")) << out;
  EXPECT_TRUE(Has(out, "slider 1 a 1E+0 -1E+1 1E+1 1E+0")) << out;
  EXPECT_TRUE(Has(out, "slider 2 b 1E+0 -1E+1 1E+1 1E+0")) << out;
}

TEST(DynamicGraphScreen, ALineThatCannotBeStoredStopsTheCommandQuietly) {
  std::vector<std::string> lines = kEditedBeside;
  lines.insert(lines.end(), {"type +(", "down 100 400", "up 100 400", "click 3226", "dump"});
  const std::string out = Screen(lines);
  EXPECT_TRUE(Has(out, "graph kind=204 state=1 layout=half draw=0 graphs=0")) << out;
  EXPECT_EQ(out.find("slider "), std::string::npos) << out;
  EXPECT_EQ(out.find("box "), std::string::npos) << out;
}

TEST(DynamicGraphScreen, TheEditorsCommandOpensTheGraphWindowWithTheSliders) {
  const std::string out = Screen({"launch GRAPH", "type a*x^2+b", "key 13", "click 3226", "dump"});
  EXPECT_TRUE(Has(out, "graph kind=204 state=38 layout=half draw=3097 graphs=1")) << out;
  EXPECT_TRUE(Has(out, "slider 2 b 1E+0 -1E+1 1E+1 1E+0")) << out;
}

// x^2 + y^2 = a in the Conics window: the circle through (1, 0) while
// a = 1, through (sqrt 2, 0) once a = 2.
const std::vector<std::string> kConicSliders = {"launch CONICS", "type x^2+y^2=a", "key 13", "click 3098", "key 13",
                                                "click 3226"};

TEST(DynamicGraphScreen, TheConicFollowsItsSliderAndYIsNoSlider) {
  std::vector<std::string> lines = kConicSliders;
  lines.insert(lines.end(), {"dump", "dump pixel 0 176 200", "dump pixel 0 184 200", "key 609", "dump",
                             "dump pixel 0 176 200", "dump pixel 0 184 200"});
  const std::string out = Screen(lines);
  EXPECT_TRUE(Has(out, "graph kind=3001 state=38 layout=half draw=3098 graphs=1")) << out;
  const size_t first = out.find("slider 1 a 1E+0 -1E+1 1E+1 1E+0\npixel 0 176 200 0x633F\npixel 0 184 200 0xFFFF\n");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.find("slider 2 "), std::string::npos) << out;
  // After the step the G-Solve items of the circle are still there.
  EXPECT_NE(out.find("gsolve 3063 3066 3067 3077 3080 3081\ntext \nslider 1 a 2E+0 -1E+1 1E+1 1E+0\n"
                     "pixel 0 176 200 0xFFFF\npixel 0 184 200 0x633F\n",
                     first),
            std::string::npos)
      << out;
}

TEST(DynamicGraphScreen, ValuesWithoutAConicDrawNothingAndTheSlidersStay) {
  // a = 0 and a = -1 make no circle: nothing is drawn, no error; a = 1
  // draws it again.
  std::vector<std::string> lines = kConicSliders;
  lines.insert(lines.end(), {"key 608", "key 608", "dump", "key 609", "key 609", "dump", "dump pixel 0 176 200"});
  const std::string out = Screen(lines);
  EXPECT_TRUE(Has(out, "graph kind=3001 state=38 layout=half draw=3098 graphs=0")) << out;
  EXPECT_TRUE(Has(out, "slider 1 a -1E+0 -1E+1 1E+1 1E+0")) << out;
  EXPECT_TRUE(Has(out, "graph kind=3001 state=38 layout=half draw=3098 graphs=1")) << out;
  EXPECT_TRUE(Has(out, "pixel 0 176 200 0x633F")) << out;
  EXPECT_EQ(out.find("box "), std::string::npos) << out;
}

TEST(DynamicGraphScreen, ANegativeValueReachesTheConic) {
  // x^2 + y^2 = -a: the unit circle once a = -1.
  const std::string out = Screen({"launch CONICS", "type x^2+y^2=-a", "key 13", "click 3098", "key 13",
                                  "click 3226", "key 608", "key 608", "dump", "dump pixel 0 176 200"});
  EXPECT_TRUE(Has(out, "slider 1 a -1E+0 -1E+1 1E+1 1E+0")) << out;
  EXPECT_TRUE(Has(out, "graph kind=3001 state=38 layout=half draw=3098 graphs=1")) << out;
  EXPECT_TRUE(Has(out, "pixel 0 176 200 0x633F")) << out;
}

}  // namespace
