// Animations in the Geometry window driven headless as from the icon menu:
// a point and its segment picked with the pen, Edit > Animate > Add
// Animation, Go (once) played by the kit's timer, the animation editor and
// the measurement table beside the drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/tests/geometry_window_fixture.h"
#include "storage/memory/main_memory.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;

class AnimationScript : public geomtest::GeometryWindowRun {
 protected:
  // A kept drawing: the segment from (−3, 0) to (3, 0) and C on it at 1.
  static void KeepSegmentAndPoint() {
    shell::InstallSystemShell();
    geomapp::GeometryDocument d;
    d.SetGridMode(2);
    const OBCD pick = Num("0.1875"), snap = Num("0.015625");
    d.MakeSegmentBetween({Num("-3"), Num("0")}, {Num("3"), Num("0")}, pick, snap);
    d.CreatePointAt({Num("1"), Num("0")}, pick, snap);
    Keep(d);
  }
  // The start, the select-and-deselect tool, taps on C and on the segment,
  // then the steps.
  static std::vector<std::string> Script(const std::vector<std::string>& steps) {
    std::vector<std::string> script = {"launch GEOM", "click 2112", "down 191 282", "up 191 282",
                                       "down 97 282", "up 97 282"};
    script.insert(script.end(), steps.begin(), steps.end());
    return script;
  }
  static std::string Line(const std::string& out, const std::string& start, size_t from = 0) {
    const size_t at = out.find(start, from);
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
  }
};

TEST_F(AnimationScript, AnAddedAnimationPlaysOnceOnTheTimer) {
  KeepSegmentAndPoint();
  std::vector<std::string> steps = {"click 2009", "dump", "click 2010", "tick 10", "tick 10", "tick 10", "dump"};
  // A step every 9 ticks: 20 positions, and the stop.
  for (int i = 0; i < 25; ++i) steps.push_back("tick 10");
  steps.push_back("dump");
  const std::string out = Run(Script(steps));
  EXPECT_NE(out.find("status Animation added"), std::string::npos) << out;
  // Under way after 30 ticks (a step every 9), at the end after the run.
  const size_t second = out.find("geometry tool=", out.find("status Animation added"));
  const std::string during = Line(out, "object C 7", second);
  EXPECT_NE(during, "object C 7 - 1E+0 0E+0") << out;
  EXPECT_NE(during, "object C 7 - -3E+0 0E+0") << out;
  const size_t third = out.find("geometry tool=", second + 1);
  EXPECT_EQ(Line(out, "object C 7", third), "object C 7 - 3E+0 0E+0") << out;
}

TEST_F(AnimationScript, WithoutAPointAndACurveNothingIsAdded) {
  KeepSegmentAndPoint();
  const std::string out = Run({"launch GEOM", "click 2009", "dump"});
  EXPECT_NE(out.find("status Need point and curve"), std::string::npos) << out;
}

TEST_F(AnimationScript, TheEditorShowsTheStepsAndEachAnimationsRange) {
  KeepSegmentAndPoint();
  const std::string out = Run(Script({"click 2009", "click 2041", "dump", "settext 2002 0.5", "settext 2001 12abc",
                                      "dump"}));
  EXPECT_NE(out.find("steps 20\nanimation 1 0 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("steps 20\nanimation 1 0.5 1\n"), std::string::npos) << out;
}

TEST_F(AnimationScript, TheTableButtonRecordsTheSelectedPointOverARun) {
  KeepSegmentAndPoint();
  // After the animation, C alone (the segment tapped off); the table
  // beside the drawing, its first column tapped.
  const std::string out =
      Run(Script({"click 2009", "down 97 282", "up 97 282", "click 2052", "down 50 480", "up 50 480", "dump"}));
  EXPECT_NE(out.find("table columns=2 selected=0\ncolumn x -3E+0 -2.6842105263158E+0 "), std::string::npos) << out;
  EXPECT_NE(out.find("column y 0E+0 0E+0 "), std::string::npos) << out;
}

TEST_F(AnimationScript, AnimationUiShowsTheStepControlInTheMeasurementBoxsPlace) {
  KeepSegmentAndPoint();
  // The control sends the list to its position (the start); shown and
  // hidden twice, the window keeps its box and controls apart.
  const std::string out =
      Run(Script({"click 2009", "click 2122", "click 2015", "click 2122", "click 2122", "click 2122", "dump"}));
  EXPECT_NE(out.find("object C 7 s -3E+0 0E+0"), std::string::npos) << out;
  EXPECT_NE(out.find("measure 2070 0 0"), std::string::npos) << out;
}

// A segment of length 6 drawn and selected, then its Length slider.
std::vector<std::string> LengthSlider(const std::vector<std::string>& steps) {
  std::vector<std::string> script = {"launch GEOM", "click 2049", "down 66 282", "up 66 282", "down 253 282",
                                     "up 253 282", "click 2114", "down 160 282", "up 160 282", "click 2302"};
  script.insert(script.end(), steps.begin(), steps.end());
  return script;
}

TEST_F(AnimationScript, TheLengthSliderRunStepsTheSegmentAndEscapeShowsBreak) {
  // Auto Play from the bar's menu: a step of 1 every 9 ticks, the length
  // locked to each value.
  auto fresh = [](const std::vector<std::string>& steps) {
    McsDeleteItem("system", "GSave");
    return Run(LengthSlider(steps));
  };
  const std::string out = fresh({"dump", "click 1052", "tick 10", "tick 10", "dump"});
  EXPECT_NE(out.find("measure 2070 0 6\n"), std::string::npos) << out;
  EXPECT_NE(out.find("measure 2070 1 8\n"), std::string::npos) << out;
  const std::string broken = fresh({"click 1052", "tick 10", "key 27", "dump"});
  EXPECT_NE(broken.find("Break"), std::string::npos) << broken;
  // The run is over: more ticks change nothing.
  // Leaving the application takes the bar away with its window; started
  // again with the segment still selected, the drawing opens its bar anew
  // for the new window, and the new bar's run drives the segment.
  const std::string left = fresh({"menu", "launch GEOM", "click 1052", "tick 10", "tick 10", "dump"});
  EXPECT_NE(left.find("measure 2070 1 8\n"), std::string::npos) << left;
  EXPECT_NE(left.find("slider 1 Length 8E+0 "), std::string::npos) << left;
  const std::string after = fresh({"click 1052", "tick 10", "key 27", "key 13", "tick 10", "tick 10", "dump"});
  EXPECT_NE(after.find(" 1 7\nobject A 7 - -3.50000000000001E+0 0E+0\nobject B 7 - 3.49999999999998E+0 0E+0\n"),
            std::string::npos)
      << after;
}

TEST_F(AnimationScript, AnEmptyBoxOpensTheSliderAtTheLastValueInFull) {
  // The box's 1/3 opens the bar at that value; closed, and the box
  // emptied, the bar opens again at the value kept, all its digits.
  const std::string out = Run(LengthSlider(
      {"tap 101", "settext 2018 1/3", "click 2302", "click 2299", "settext 2018 ", "click 2302", "dump"}));
  EXPECT_NE(out.find("slider 1 Length 3.33333333333333E-1 "), std::string::npos) << out;
}

TEST_F(AnimationScript, SliderLengthWhileTheAngleSliderIsShownReopensItForTheLength) {
  // Two segments meeting at a right angle at B, both selected.
  const std::string out = Run({"launch GEOM", "click 2049", "down 66 282", "up 66 282", "down 253 282", "up 253 282",
                               "down 253 282", "up 253 282", "down 253 189", "up 253 189", "click 2112",
                               "down 160 282", "up 160 282", "down 253 235", "up 253 235", "click 2300", "dump",
                               "click 2302", "dump"});
  const size_t angle = out.find("slider 1 Angle 9E+1 3E+1 1.5E+2 3E+1\n");
  EXPECT_NE(angle, std::string::npos) << out;
  EXPECT_NE(out.find("slider 1 Length ", angle), std::string::npos) << out;
}

// Two segments meeting at a right angle at B; the first one selected.
std::vector<std::string> TwoSegments(const std::vector<std::string>& steps) {
  std::vector<std::string> script = {"launch GEOM", "click 2049",  "down 66 282",  "up 66 282",
                                     "down 253 282", "up 253 282", "down 253 282", "up 253 282",
                                     "down 253 189", "up 253 189", "click 2114",  "down 160 282",
                                     "up 160 282"};
  script.insert(script.end(), steps.begin(), steps.end());
  return script;
}

// A drawing tool (Circle) and a setup command (Basic Format) clear the
// selection: the segment's box and its Length slider go with it.
TEST_F(AnimationScript, DrawingToolsAndSetupCommandsClearTheSelectionAndTheSlider) {
  for (const char* command : {"click 2028", "command 1911"}) {
    McsDeleteItem("system", "GSave");
    const std::string out = Run(LengthSlider({command, "dump"}));
    EXPECT_NE(out.find("object - 10 - -3E+0 0E+0 3E+0 0E+0\n"), std::string::npos) << command << out;
    EXPECT_EQ(out.find("measure "), std::string::npos) << command << out;
    EXPECT_EQ(out.find("slider 1"), std::string::npos) << command << out;
  }
}

TEST_F(AnimationScript, TheSliderClosesWhenTheSelectionMeasuresAnotherKind) {
  // The first segment's Length slider; the second segment added to the
  // selection: the pair shows its angle and the length's bar is gone, nor
  // does it come back when the pair is a single segment again.
  const std::string out = Run(TwoSegments({"click 2302", "dump", "click 2112", "down 253 235", "up 253 235", "dump",
                                           "down 253 235", "up 253 235", "dump"}));
  const size_t angle = out.find("measure 2057 0 90\n");
  ASSERT_NE(angle, std::string::npos) << out;
  EXPECT_LT(out.find("slider 1 Length 6E+0 "), angle) << out;
  EXPECT_EQ(out.find("slider 1", angle), std::string::npos) << out;
  EXPECT_NE(out.find("measure 2070 0 6\n", angle), std::string::npos) << out;
}

TEST_F(AnimationScript, ClearAllPutsTheMeasurementBoxBackForTheAnimationControls) {
  // Clear All with the animation controls shown: a segment drawn and
  // selected afterwards shows its length in the box again.
  const std::string out = Run(TwoSegments({"click 2122", "click 1914", "click 1002", "click 2049", "down 66 282",
                                           "up 66 282", "down 253 282", "up 253 282", "click 2114",
                                           "down 160 282", "up 160 282", "dump"}));
  EXPECT_NE(out.find("measure 2070 0 6\n"), std::string::npos) << out;
}

}  // namespace
