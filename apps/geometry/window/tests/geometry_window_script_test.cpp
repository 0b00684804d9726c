// The Geometry window driven headless as from the icon menu: a kept drawing
// in "GSave" comes back when the application starts (the item renamed,
// read and gone), and is written again when the application is left.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/tests/geometry_window_fixture.h"
#include "host/calculator_run.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_write_file.h"
#include "system/applications.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/headless_snapshot.h"

namespace {

using geomapp::GeometryDocument;
using qvtest::Num;

using GeometryScript = geomtest::GeometryWindowRun;

TEST_F(GeometryScript, TheKeptDrawingComesBackAndIsKeptAgain) {
  KeepASegment();
  const std::string objects =
      "object A 7 - -3E+0 0E+0\n"
      "object B 7 - 3E+0 1E+0\n"
      "object - 10 - -3E+0 0E+0 3E+0 1E+0\n";
  const std::string first = Run({"launch GEOM", "item system GSave", "item system GLoad", "dump"});
  EXPECT_NE(first.find(objects), std::string::npos) << first;
  // Read and still kept while the application runs (until the drawing
  // that replaces it is written), kept again once it ends.
  EXPECT_NE(first.find("item system GSave type=84 "), std::string::npos) << first;
  EXPECT_NE(first.find("item system GLoad missing\n"), std::string::npos) << first;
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

// The four numbers of every `view x XMIN XMAX y YMIN YMAX` line of a run.
std::vector<std::vector<double>> ViewLines(const std::string& out) {
  std::vector<std::vector<double>> lines;
  for (size_t at = out.find("view x "); at != std::string::npos; at = out.find("view x ", at + 1)) {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (std::sscanf(out.c_str() + at, "view x %lf %lf y %lf %lf", &x0, &x1, &y0, &y1) == 4)
      lines.push_back({x0, x1, y0, y1});
  }
  return lines;
}

// The view a script leaves, kept through "GSave": the same, to the last
// digits the restored aspect may round, after the application is left and
// started again.
struct ViewCase {
  const char* what;
  std::vector<std::string> steps;
  double view[4];
};

TEST_F(GeometryScript, TheViewCommandsSetTheRangeAndItIsKept) {
  const std::vector<std::string> segment = {"click 2049", "down 66 282", "up 66 282", "down 253 251", "up 253 251"};
  auto then = [](std::vector<std::string> steps, const std::string& last) {
    steps.push_back(last);
    return steps;
  };
  // The window's height over its width, at x from −5 to 5.
  const double h = 13.6217948717947 / 10;
  const ViewCase cases[] = {
      {"zoom in", {"click 900"}, {-2.5, 2.5, -2.5 * h, 2.5 * h}},
      {"zoom out", {"click 901"}, {-10, 10, -10 * h, 10 * h}},
      {"in and out", {"click 900", "click 901"}, {-5, 5, -5 * h, 5 * h}},
      // x as typed, y about the typed centre at the scale it had.
      {"view window",
       {"click 1905", "type -2", "tap 2", "type 6", "tap 3", "type 1", "click 1002"},
       {-2, 6, 1 - 4 * h, 1 + 4 * h}},
      {"view window cancelled", {"click 1905", "type -2", "click 1003"}, {-5, 5, -5 * h, 5 * h}},
      // The segment (−3, 0)–(3, 1): x fits, y widened to the window's shape.
      {"zoom to fit", then(segment, "click 2134"), {-3, 3, 0.5 - 3 * h, 0.5 + 3 * h}},
      {"zoom box",
       {"click 902", "down 100 200", "move 140 240", "up 140 240"},
       {-1.91318327974276, -0.62700964630227, 1.11586656104118, 2.86786590146494}},
      // The pen 40 pixels right: the drawing follows it.
      {"pan",
       {"click 914", "down 160 250", "move 200 250", "up 200 250"},
       {-6.28617363344051, 3.71382636655954, -5 * h, 5 * h}},
  };
  for (const ViewCase& c : cases) {
    McsDeleteItem("system", "GSave");
    std::vector<std::string> script = {"launch GEOM"};
    script.insert(script.end(), c.steps.begin(), c.steps.end());
    for (const char* step : {"dump", "menu", "launch GEOM", "dump"}) script.push_back(step);
    const std::string out = Run(script);
    const auto lines = ViewLines(out);
    ASSERT_EQ(lines.size(), 2u) << c.what << "\n" << out;
    for (const auto& line : lines)
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(line[k], c.view[k], 1e-11) << c.what << " " << k << "\n" << out;
  }
}

TEST_F(GeometryScript, ToolsShowTheirModeAndOneShotCommandsGoBackToSelect) {
  const std::string out = Run({"launch GEOM", "dump", "click 902", "dump", "click 914", "dump", "click 2049", "dump",
                               "click 2134", "dump"});
  size_t at = 0;
  for (const char* mode : {"SelectObjectMode", "GraphZoomBoxMode", "GraphPanMode", "CreateLineMode",
                           "SelectObjectMode"}) {
    at = out.find(std::string("geometry tool=2114 mode=") + mode + " ", at);
    ASSERT_NE(at, std::string::npos) << mode << "\n" << out;
    ++at;
  }
}

TEST_F(GeometryScript, ZoomInAtTheLimitLeavesTheRangeExactlyAsItWas) {
  // Far in, the segment's ends pass the pixel coordinates: the step is taken
  // back and the view stays put, step after step.
  std::vector<std::string> script = {"launch GEOM", "click 2049", "down 66 282", "up 66 282", "down 253 251",
                                     "up 253 251"};
  for (int i = 0; i < 8; ++i) script.push_back("click 900");
  for (int i = 0; i < 3; ++i) {
    script.push_back("click 900");
    script.push_back("dump");
  }
  const std::string out = Run(script);
  const std::string limit = "view x -1.953125E-2 1.953125E-2 y -2.66050681089097E-2 2.660506810904E-2\n";
  size_t count = 0;
  for (size_t at = out.find(limit); at != std::string::npos; at = out.find(limit, at + 1)) ++count;
  EXPECT_EQ(count, 3u) << out;
}

TEST_F(GeometryScript, AViewWindowRangeTooNarrowIsRefusedAndTheViewStays) {
  const std::string out = Run({"launch GEOM", "click 1905", "tap 2", "type -4.99995", "click 1002", "dump",
                               "click 1002", "click 1003", "dump"});
  EXPECT_NE(out.find("box ERROR!: View Window value is out of range."), std::string::npos) << out;
  EXPECT_NE(out.find("view x -5E+0 5E+0 y -6.81089743589731E+0 6.81089743589744E+0\n"), std::string::npos) << out;
}

TEST_F(GeometryScript, TheCircleToolDrawsAboutTheFirstTapThroughTheSecond) {
  // With the grid on, the taps land on (0, 1) and (1, 1); the pen moved while
  // it is down on the second place still ends where it is lifted.
  const std::string out = Run({"launch GEOM", "click 2143", "click 2028", "down 160 250", "up 160 250",
                               "down 200 250", "move 230 220", "move 210 250", "up 200 250", "dump"});
  EXPECT_NE(out.find("geometry tool=2114 mode=CreateCircleMode axes=0 grid=1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("object A 7 - 0E+0 1E+0\nobject B 7 - 1E+0 1E+0\nobject - 5 - 0E+0 1E+0 1E+0\n"),
            std::string::npos)
      << out;
}

TEST_F(GeometryScript, ThePointToolMakesOnePointATapAndTakesTheOneAlreadyThere) {
  // The second tap lands on the grid point of the first: no second point.
  const std::string out = Run({"launch GEOM", "click 2143", "click 2048", "down 160 250", "move 170 240",
                               "up 160 250", "down 161 251", "up 161 251", "down 200 250", "up 200 250", "dump"});
  EXPECT_NE(out.find("geometry tool=2114 mode=CreatePointMode axes=0 grid=1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("status \nobject A 7 - 0E+0 1E+0\nobject B 7 - 1E+0 1E+0\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("object C"), std::string::npos) << out;
}

TEST_F(GeometryScript, TheArcToolTakesTheCentreTheStartAndThenTheEnd) {
  const std::string out = Run({"launch GEOM", "click 2143", "click 2027", "down 160 250", "up 160 250",
                               "down 200 250", "up 200 250", "dump", "down 160 210", "move 170 215", "up 160 210",
                               "dump"});
  // After two taps the mode waits for the end: only the two points stand.
  const size_t second = out.find("geometry tool=2114 mode=CreateArcMode", 1);
  ASSERT_NE(second, std::string::npos) << out;
  EXPECT_EQ(out.substr(0, second).find("object -"), std::string::npos) << out;
  EXPECT_NE(out.find("object C 7 - 0E+0 2E+0\nobject - 1 - 0E+0 1E+0 1E+0\n", second), std::string::npos) << out;
}

TEST_F(GeometryScript, APolygonClosesOnItsFirstVertexAndTheNextTapStartsAnother) {
  // (0, 1), (1, 1), (1, 2), then a tap beside (0, 1) that snaps onto it.
  const std::string out =
      Run({"launch GEOM", "click 2143", "click 2038", "down 160 250", "up 160 250", "down 200 250", "up 200 250",
           "down 200 210", "up 200 210", "down 161 251", "up 161 251", "down 120 250", "up 120 250", "down 120 210",
           "up 120 210", "dump"});
  EXPECT_NE(out.find("object A 7 - 0E+0 1E+0\nobject B 7 - 1E+0 1E+0\nobject - 10 - 0E+0 1E+0 1E+0 1E+0\n"
                     "object C 7 - 1E+0 2E+0\nobject - 10 - 1E+0 1E+0 1E+0 2E+0\n"
                     "object - 10 - 1E+0 2E+0 0E+0 1E+0\n"
                     // A new chain: its first side does not start at C.
                     "object D 7 - -1E+0 1E+0\nobject E 7 - -1E+0 2E+0\nobject - 10 - -1E+0 1E+0 -1E+0 2E+0\n"),
            std::string::npos)
      << out;
}

TEST_F(GeometryScript, TheConicToolsMakeTheirConicOfThreeTaps) {
  // Taps on (0, 1), (1, 1), then beside (1, 2): Ellipse by Axes holds the
  // third place on the second axis, at (0, 2); Ellipse by Foci, Hyperbola
  // and Parabola (its directrix through the first two places, the focus at
  // the third) take it where the grid puts it.
  struct Case {
    const char* tool;
    const char* mode;
    const char* third;
    const char* conic;
  } const cases[] = {
      {"click 2030", "CreateEllipseMode", "object C 7 - 0E+0 2E+0\n", "object - 3 -"},
      {"click 2031", "CreateCentralConicMode", "object C 7 - 1E+0 2E+0\n", "object - 61 -"},
      {"click 2032", "CreateCentralConicMode", "object C 7 - 1E+0 2E+0\n", "object - 61 -"},
      {"click 2033", "CreateCentralConicMode", "object C 7 - 1E+0 2E+0\n", "object - 61 -"},
  };
  for (const Case& c : cases) {
    McsDeleteItem("system", "GSave");
    const std::string out =
        Run({"launch GEOM", "click 2143", c.tool, "down 160 250", "up 160 250", "down 200 250", "up 200 250", "dump",
             "down 185 210", "move 170 215", "up 185 210", "dump"});
    const size_t second = out.find(std::string("geometry tool=2114 mode=") + c.mode, 1);
    ASSERT_NE(second, std::string::npos) << c.tool << "\n" << out;
    // After two taps only the two points stand.
    EXPECT_EQ(out.substr(0, second).find("object -"), std::string::npos) << c.tool << "\n" << out;
    EXPECT_NE(out.find(c.third, second), std::string::npos) << c.tool << "\n" << out;
    EXPECT_NE(out.find(c.conic, second), std::string::npos) << c.tool << "\n" << out;
  }
}

TEST_F(GeometryScript, ThePressedPenTellsWhatATapWouldSnapTo) {
  // The segment (−3, 0)–(3, 1), then the Point tool pressed on A, on the
  // segment and far from both (where the grid would put the point).
  const std::string out =
      Run({"launch GEOM", "click 2143", "click 2049", "down 66 282", "up 66 282", "down 253 251", "up 253 251",
           "click 2048", "down 67 283", "dump", "up 67 283", "down 160 262", "dump", "up 160 262", "down 120 120",
           "dump", "up 120 120", "dump"});
  size_t at = 0;
  for (const char* status : {"status Snap to Point A\n", "status Snap to AB\n", "status (-1, 5)\n", "status \n"}) {
    at = out.find(status, at);
    ASSERT_NE(at, std::string::npos) << status << "\n" << out;
  }
}

// The toolbar as the pen uses it: the arrow of a drop-down opens its grid,
// an entry tapped there becomes the drop-down's command and runs; the
// Toggle Axes button advances the axes setting.
TEST_F(GeometryScript, TheToolbarsDropDownsAndAxesButtonWorkByPen) {
  const std::string out = Run({"launch GEOM", "dump",
                               // The basic objects' arrow, then "Line Segment" in its grid.
                               "down 114 45", "up 114 45", "down 135 89", "up 135 89", "dump",
                               // The segment drawn with that tool, as from the menu.
                               "down 66 282", "up 66 282", "down 253 251", "up 253 251",
                               // The tools' icon part runs the Select tool again.
                               "down 20 45", "up 20 45", "dump",
                               // Toggle Axes twice by its button.
                               "down 272 45", "up 272 45", "dump", "down 272 45", "up 272 45", "dump"});
  size_t at = 0;
  for (const char* expected : {
           "geometry tool=2114 mode=SelectObjectMode axes=0 grid=2\n", "status \ntoolbar 2114 2048 2132 2020\n",
           "geometry tool=2114 mode=CreateLineMode axes=0 grid=2\n", "status \ntoolbar 2114 2049 2132 2020\n",
           "geometry tool=2114 mode=SelectObjectMode axes=0 grid=2\n",
           "object - 10 - -3E+0 0E+0 3E+0 1E+0\ntoolbar 2114 2049 2132 2020\n",
           "geometry tool=2114 mode=SelectObjectMode axes=1 grid=2\n",
           "geometry tool=2114 mode=SelectObjectMode axes=2 grid=2\n",
       }) {
    at = out.find(expected, at);
    ASSERT_NE(at, std::string::npos) << expected << "\n" << out;
  }
}

TEST_F(GeometryScript, AToolChosenFromTheMenusIsTheOneItsDropDownShows) {
  const std::string out = Run({"launch GEOM", "click 2033", "dump", "click 902", "dump", "click 2048", "dump"});
  size_t at = 0;
  for (const char* expected : {"mode=CreateCentralConicMode ", "toolbar 2114 2033 2132 2020\n",
                               "mode=GraphZoomBoxMode ", "toolbar 902 2033 2132 2020\n", "mode=CreatePointMode ",
                               "toolbar 902 2048 2132 2020\n"}) {
    at = out.find(expected, at);
    ASSERT_NE(at, std::string::npos) << expected << "\n" << out;
  }
}

// The dark pixels of the drawing area, inside its frame.
int DarkPixelsOfTheDrawing(const qvtest::RgbImage& image) {
  int n = 0;
  for (int y = 72; y < 490; ++y)
    for (int x = 6; x < 313; ++x) n += image.Pixel565(x, y) == 0 ? 1 : 0;
  return n;
}

TEST_F(GeometryScript, TheAxesButtonDrawsTheAxesAcrossTheDrawing) {
  qvtest::RgbImage before, after;
  ASSERT_TRUE(qvtest::SnapshotAfterScript({"launch GEOM"}, before));
  shell::ResetApplications();
  geomapp::RegisterGeometryApplication();
  McsDeleteItem("system", "GSave");
  ASSERT_TRUE(qvtest::SnapshotAfterScript({"launch GEOM", "down 272 45", "up 272 45"}, after));
  EXPECT_EQ(DarkPixelsOfTheDrawing(before), 0);
  // Two axes across a drawing some 307 by 418 pixels, with their ticks.
  EXPECT_GT(DarkPixelsOfTheDrawing(after), 307 + 418);
}

}  // namespace
