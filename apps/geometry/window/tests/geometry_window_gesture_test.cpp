// The Geometry window's gestures as the LCD shows them, and its messages:
// the first point's mark kept between two taps, the feedback circle of a
// one-pixel drag, what a tap would snap to highlighted while the pen is
// down, the gesture dropped with its feedback when the pen leaves the
// drawing or at a focus loss, keys swallowed between the taps, "Snap to
// Intersection", undo and redo, Zoom Out's bound, the setup commands and the
// selection tools.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/tests/geometry_window_fixture.h"
#include "host/calculator_run.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_write_file.h"
#include "system/applications.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/headless_snapshot.h"
#include "testing/png_reader.h"

namespace {

using geomapp::GeometryDocument;
using qvtest::Num;
using qvtest::RgbImage;

// The drawing area inside its frame.
constexpr int kTop = 72, kBottom = 490, kLeft = 6, kRight = 313;

using Pixels = std::vector<std::pair<int, int>>;

// The pixels of the drawing area where two pictures differ.
Pixels Differing(const RgbImage& a, const RgbImage& b) {
  Pixels out;
  for (int y = kTop; y < kBottom; ++y)
    for (int x = kLeft; x < kRight; ++x)
      if (a.Pixel565(x, y) != b.Pixel565(x, y)) out.emplace_back(x, y);
  return out;
}

class GeometryGestures : public geomtest::GeometryWindowRun {
 protected:
  // The LCD after the script, each picture from a new start without a
  // kept drawing unless one is given.
  static RgbImage Picture(const std::vector<std::string>& script, bool withSegment = false) {
    McsDeleteItem("system", "GSave");
    if (withSegment) KeepASegment();
    RgbImage image;
    EXPECT_TRUE(qvtest::SnapshotAfterScript(script, image));
    McsDeleteItem("system", "GSave");
    return image;
  }
};

TEST_F(GeometryGestures, TheFirstPointsMarkStaysBetweenTheTaps) {
  const RgbImage idle = Picture({"launch GEOM", "click 2049"});
  const RgbImage between = Picture({"launch GEOM", "click 2049", "down 100 200", "up 100 200"});
  // The point's cross at the first tap, two pixels each way.
  const Pixels cross = {{100, 198}, {100, 199}, {98, 200}, {99, 200}, {101, 200}, {102, 200}, {100, 201}, {100, 202}};
  EXPECT_EQ(Differing(idle, between), cross);
}

TEST_F(GeometryGestures, AOnePixelCircleDragShowsACircleOfRadiusTwo) {
  const std::vector<std::string> first = {"launch GEOM", "click 2028", "down 100 200", "up 100 200"};
  auto pressedAt = [&first](const std::string& at) {
    std::vector<std::string> script = first;
    script.push_back("down " + at);
    return Picture(script);
  };
  const RgbImage idle = Picture({"launch GEOM", "click 2028"});
  const Pixels none = Differing(idle, pressedAt("100 200"));
  // Pressed on the centre, one pixel off and two pixels off: one circle of
  // radius 2 about the first tap with its cross, all within 2 pixels.
  ASSERT_FALSE(none.empty());
  EXPECT_EQ(Differing(idle, pressedAt("101 200")), none);
  EXPECT_EQ(Differing(idle, pressedAt("100 201")), none);
  EXPECT_EQ(Differing(idle, pressedAt("102 200")), none);
  for (const auto& [x, y] : none) EXPECT_TRUE(x >= 98 && x <= 102 && y >= 198 && y <= 202) << x << "," << y;
  // Three pixels off, the circle is larger.
  EXPECT_NE(Differing(idle, pressedAt("103 200")), none);
}

TEST_F(GeometryGestures, WhatATapWouldSnapToIsHighlightedWhileThePenIsDown) {
  // The kept segment (−3, 0)–(3, 1); the Point tool pressed on it, then
  // moved away from it, and lifted there.
  const std::vector<std::string> tool = {"launch GEOM", "click 2048"};
  const RgbImage idle = Picture(tool, true);
  const RgbImage onIt = Picture({"launch GEOM", "click 2048", "down 160 262"}, true);
  const RgbImage away = Picture({"launch GEOM", "click 2048", "down 160 262", "move 160 380"}, true);
  // The segment's two marks, at a third and two thirds of it.
  auto marked = [](const Pixels& pixels) {
    int near = 0;
    for (const auto& [x, y] : pixels) near += (x >= 122 && x <= 135 && y >= 265 && y <= 279) ? 1 : 0;
    return near;
  };
  EXPECT_GT(marked(Differing(idle, onIt)), 20);
  EXPECT_EQ(marked(Differing(idle, away)), 0);
}

TEST_F(GeometryGestures, LeavingTheDrawingMidGestureDropsItAndItsFeedback) {
  const RgbImage idle = Picture({"launch GEOM", "click 2049"}, true);
  // The first point taken, the second pressed and the pen moved off the
  // drawing onto the toolbar and lifted there.
  const std::vector<std::string> left = {"launch GEOM", "click 2049", "down 100 200", "up 100 200",
                                         "down 160 262", "move 160 300", "move 150 20", "up 150 20"};
  EXPECT_TRUE(Differing(idle, Picture(left, true)).empty());
  // Nothing was made; the next two taps make a segment of their own.
  std::vector<std::string> script = left;
  for (const char* step : {"down 66 120", "up 66 120", "down 200 120", "up 200 120", "dump"}) script.push_back(step);
  KeepASegment();
  const std::string out = Run(script);
  // The new segment from the first of these taps (x −3) to the second (x 1.3).
  EXPECT_NE(out.find(" 1.3E+0 "), std::string::npos) << out;
  size_t segments = 0;
  for (size_t at = out.find("object - 10 "); at != std::string::npos; at = out.find("object - 10 ", at + 1)) ++segments;
  EXPECT_EQ(segments, 2u) << out;
}

TEST_F(GeometryGestures, AFocusLossBetweenTheTapsDropsTheGestureAndItsMark) {
  // The View Window dialog takes the focus after the first tap and is
  // cancelled: the mark is gone, and the next two taps make a segment.
  const std::vector<std::string> away = {"launch GEOM", "click 2049", "down 100 200", "up 100 200",
                                         "click 1905", "click 1003"};
  EXPECT_TRUE(Differing(Picture({"launch GEOM", "click 2049", "click 1905", "click 1003"}), Picture(away)).empty());
  std::vector<std::string> script = away;
  for (const char* step : {"down 66 120", "up 66 120", "down 200 120", "up 200 120", "dump"}) script.push_back(step);
  const std::string out = Run(script);
  EXPECT_NE(out.find("object - 10 - -3E+0 5.2E+0 1.3E+0 5.2E+0\n"), std::string::npos) << out;
}

TEST_F(GeometryGestures, UndoRedoTakesTheLastChangeBackAndForth) {
  const std::string out = Run({"launch GEOM", "click 2049", "down 66 282", "up 66 282", "down 253 251", "up 253 251",
                               "click 3846", "dump", "click 3846", "dump"});
  const size_t undone = out.find("toolbar ");
  ASSERT_NE(undone, std::string::npos) << out;
  // Undone: no object before the first dump's end; redone: the segment.
  EXPECT_EQ(out.rfind("object ", undone), std::string::npos) << out;
  EXPECT_NE(out.find("object - 10 - -3E+0 0E+0 3E+0 1E+0\n", undone), std::string::npos) << out;
}

TEST_F(GeometryGestures, KeysBetweenTheTapsAreSwallowed) {
  // "+" zooms in, except between the two taps of a segment.
  const std::string out = Run({"launch GEOM", "click 2049", "down 100 200", "up 100 200", "key 43", "dump",
                               "down 160 262", "up 160 262", "key 43", "dump"});
  const size_t first = out.find("view x ");
  const size_t second = out.find("view x ", first + 1);
  ASSERT_NE(second, std::string::npos) << out;
  EXPECT_EQ(out.compare(first, 17, "view x -5E+0 5E+0"), 0) << out;
  EXPECT_EQ(out.compare(second, 21, "view x -2.5E+0 2.5E+0"), 0) << out;
}

TEST_F(GeometryGestures, ThePenOnACrossingSnapsToTheIntersection) {
  // Two segments crossing at the drawing's centre; the Point tool pressed
  // there.
  const std::string out = Run({"launch GEOM", "click 2049", "down 60 280", "up 60 280", "down 260 280",
                               "up 260 280", "down 160 180", "up 160 180", "down 160 380", "up 160 380",
                               "click 2048", "down 160 280", "dump", "up 160 280", "dump"});
  EXPECT_NE(out.find("status Snap to Intersection\n"), std::string::npos) << out;
  // The point made there is on both.
  EXPECT_NE(out.rfind("object E 7 - "), std::string::npos) << out;
}

TEST_F(GeometryGestures, ZoomOutEndsAtItsBoundWhenTheDrawingOverflowsAtEveryStep) {
  // A circle far larger than any range the drawing can show: every step
  // out still overflows the pixels, and Zoom Out stops at its bound with
  // the widest range.
  shell::InstallSystemShell();
  GeometryDocument d;
  d.SetGridMode(2);
  d.MakeCircleThrough({Num("0"), Num("0")}, {Num("1E+20"), Num("0")}, Num("0.1875"), Num("0.015625"));
  d.DeselectAllMarks();
  Keep(d);
  const std::string out = Run({"launch GEOM", "click 901", "dump"});
  EXPECT_NE(out.find("view x -1E+5 1E+5 y "), std::string::npos) << out;
}

TEST_F(GeometryGestures, TheFramesSetupCommandsReachTheDrawing) {
  // Default Setup after the grid as lines and the axes on; then Geometry
  // Format's Grid set to lines.
  const std::string out = Run({"launch GEOM", "click 2142", "click 2016", "dump", "click 1907", "key 13", "dump",
                               "click 1953", "select 1205 2", "click 1002", "dump"});
  size_t at = 0;
  for (const char* expected : {"geometry tool=2114 mode=SelectObjectMode axes=1 grid=3\n",
                               "geometry tool=2114 mode=SelectObjectMode axes=0 grid=2\n",
                               "geometry tool=2114 mode=SelectObjectMode axes=0 grid=3\n"}) {
    at = out.find(expected, at);
    ASSERT_NE(at, std::string::npos) << expected << "\n" << out;
  }
}

TEST_F(GeometryGestures, TheSelectToolsInstallTheirModes) {
  const std::string out = Run({"launch GEOM", "click 2112", "dump", "click 2114", "dump"});
  EXPECT_NE(out.find("geometry tool=2112 mode=SelectDeselectMode"), std::string::npos) << out;
  EXPECT_NE(out.find("geometry tool=2114 mode=SelectObjectMode"), std::string::npos) << out;
}

}  // namespace
