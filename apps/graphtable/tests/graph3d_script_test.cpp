// The 3D Graph application driven headless as the user drives it from the
// icon menu: typing surfaces into the editor, EXE, the kind button, the
// sheet commands, the draw button, and in the 3D graph window ReDraw, Cls,
// Trace, zoom, rotation and the preset views. What the windows show is read
// from their dumps, what was stored from main memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/graphtable/graph3d/graph3d_application.h"
#include "apps/graphtable/graph3d/graph3d_window.h"
#include "apps/graphtable/graph3d/surface_definitions.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/records/view_window_3d.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "framework/qv_main_frame.h"
#include "host/calculator_run.h"
#include "numbers/obcd.h"
#include "platform/break_poll.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "system/applications.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

using graphtest::GraphTableScriptTest;
using graphtable::SurfaceAttributes;

class Graph3DScript : public GraphTableScriptTest {
 protected:
  void SetUp() override {
    GraphTableScriptTest::SetUp();
    graphtable::Register3DGraphApplication();
    shell::SetCurrentApplicationIndex(graphtable::k3DGraphApplicationIndex);
    graphtable::DDDGraphWindow::lastGraphTheta = 0;
    graphtable::DDDGraphWindow::lastGraphPhi = 0;
  }
  static std::string Run3D(std::vector<std::string> script) {
    script.insert(script.begin(), "launch 3DGRAPH");
    HeadlessResult result;
    const std::string text = RunHeadlessScriptText(script, &result);
    EXPECT_EQ(result.errors, 0) << text;
    EXPECT_FALSE(result.watchdog_fired);
    return text;
  }
  static std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    for (char c : text) keys.push_back("key " + std::to_string(static_cast<unsigned char>(c)));
    return keys;
  }
  static std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
  static void StoreSurface(uint32_t number, const char* z, uint8_t selected, uint16_t colour = 0x633F) {
    SurfaceAttributes a;
    a.kind = graphtable::kSurfaceKindZ;
    a.selected = selected;
    a.colour = colour;
    a.colour2 = 0;
    char name[16];
    graphtable::Make3DFunctionName(number, name, a.kind);
    ASSERT_EQ(graphtable::Store3DFunctionItem(name, z, a, nullptr), 0) << z;
  }
  static SurfaceAttributes Found(uint32_t number, bool* found = nullptr) {
    SurfaceAttributes a;
    const bool f = graphtable::Find3DFunction(number, nullptr, nullptr, nullptr, &a);
    if (found != nullptr) *found = f;
    return a;
  }
  // The lines of the typed surface z1 = x·x − y·y, EXE and the draw button.
  static std::vector<std::string> DrawSaddle() {
    return {"key 120", "key 42", "key 120", "key 45", "key 121", "key 42", "key 121", "key 13", "click 3101"};
  }
};

TEST_F(Graph3DScript, ASurfaceTypedStoredAndDrawnFromTheIconMenu) {
  const std::string out = Run3D({"key 120", "key 42", "key 120", "key 45", "key 121", "key 42", "key 121", "key 13",
                                 "dump", "click 3101", "dump"});
  EXPECT_TRUE(Has(out, "editor3d sheet=1 kind=3123")) << out;
  EXPECT_TRUE(Has(out, "tabs Sheet1|Sheet2|Sheet3|Sheet4|Sheet5")) << out;
  EXPECT_TRUE(Has(out, "line 1 z1= 1 633F 0000 x\xc2\xb7x-y\xc2\xb7y")) << out;
  EXPECT_TRUE(Has(out, "line 2 z2: 0 F986 0000 ")) << out;
  EXPECT_TRUE(Has(out, "line 20 z20: 0 0000 0000 ")) << out;
  EXPECT_TRUE(Has(out, "focus 2 1")) << out;
  EXPECT_TRUE(Has(out, "status Deg Real")) << out;
  EXPECT_TRUE(Has(out, "graph3d mode=0 theta=20 phi=70 scale=32 functions=1 current=0")) << out;
  EXPECT_TRUE(Has(out, "surface 0 0 633F 0000 z1=x\xc2\xb7x-y\xc2\xb7y")) << out;
  EXPECT_TRUE(Has(out, "patches 320")) << out;
  bool found = false;
  EXPECT_EQ(Found(1, &found).selected, 1);
  EXPECT_TRUE(found);
}

TEST_F(Graph3DScript, TraceStartsAtTheMiddleAndStepsOverTheGrid) {
  const std::string out = Run3D(Join({DrawSaddle(), {"click 3008", "dump", "key 609", "key 606", "dump"}}));
  EXPECT_TRUE(Has(out, "trace 12 12 0E+0 0E+0 0E+0 155 200 0")) << out;
  EXPECT_TRUE(Has(out, "graph3d mode=5 theta=20 phi=70 scale=32 functions=1 current=0")) << out;
  EXPECT_TRUE(Has(out, "trace 13 13 2.5E-1 2.5E-1 0E+0 158 202 0")) << out;
  EXPECT_TRUE(Has(out, "readout xc=0.25|yc=0.25|zc=0|||")) << out;
}

TEST_F(Graph3DScript, TraceStopsAtTheGridEdgeAndEscEndsIt) {
  std::vector<std::string> script = Join({DrawSaddle(), {"click 3008"}});
  for (int i = 0; i < 14; ++i) script.push_back("key 609");
  script.insert(script.end(), {"dump", "key 27", "dump"});
  const std::string out = Run3D(script);
  EXPECT_TRUE(Has(out, "trace 24 12 3E+0 0E+0 9E+0 134 220 1")) << out;
  EXPECT_TRUE(Has(out, "graph3d mode=0 theta=20 phi=70 scale=32 functions=1 current=0")) << out;
  EXPECT_TRUE(Has(out, "readout |||||")) << out;
}

TEST_F(Graph3DScript, ZoomRotationAndViewsOnlyReprojectAndKeepTheAngles) {
  const std::string out = Run3D(Join({DrawSaddle(),
                                      {"key 43", "key 43", "dump", "key 45", "dump", "key 606", "key 609", "dump",
                                       "key 120", "dump", "click 3054", "dump", "click 3045", "dump"}}));
  EXPECT_TRUE(Has(out, "graph3d mode=0 theta=20 phi=70 scale=28 functions=1 current=0")) << out;
  EXPECT_TRUE(Has(out, "graph3d mode=0 theta=20 phi=70 scale=30 functions=1 current=0")) << out;
  EXPECT_TRUE(Has(out, "graph3d mode=0 theta=10 phi=80 scale=30 functions=1 current=0")) << out;
  EXPECT_TRUE(Has(out, "graph3d mode=0 theta=0 phi=90 scale=30 functions=1 current=0")) << out;
  EXPECT_TRUE(Has(out, "graph3d mode=0 theta=-90 phi=0 scale=30 functions=1 current=0")) << out;
  // View-Init: the angles of the last graph and scale 32.
  EXPECT_TRUE(Has(out, "graph3d mode=0 theta=20 phi=70 scale=32 functions=1 current=0")) << out;
  graphtable::ViewWindow3DValues v;
  graphtable::Load3DViewWindow(v);
  int16_t theta = 0, phi = 0;
  BcdToInt16(&v.angleTheta, &theta);
  BcdToInt16(&v.anglePhi, &phi);
  EXPECT_EQ(theta, 20);
  EXPECT_EQ(phi, 70);
}

TEST_F(Graph3DScript, ZoomInStopsAtFour) {
  std::vector<std::string> script = DrawSaddle();
  for (int i = 0; i < 20; ++i) script.push_back("click 3037");
  script.push_back("dump");
  EXPECT_TRUE(Has(Run3D(script), "graph3d mode=0 theta=20 phi=70 scale=4 functions=1 current=0"));
}

TEST_F(Graph3DScript, ClsWithoutASelectedSurfaceShowsNoItemsCheckedAndReDrawStaysQuiet) {
  StoreSurface(1, "x+y", 0);
  const std::string out = Run3D({"click 3101", "click 3014", "dump", "click 3101"});
  EXPECT_TRUE(Has(out, "graph3d mode=0 theta=0 phi=0 scale=32 functions=0 current=0")) << out;
  EXPECT_TRUE(Has(out, "patches 0")) << out;
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_NE(Boxes()[0].find("No Item(s) Checked"), std::string::npos) << Boxes()[0];
}

TEST_F(Graph3DScript, TheDrawButtonWithASyntaxErrorShowsTheBoxAndOpensNothing) {
  const std::string out = Run3D({"key 120", "key 43", "key 41", "click 3101", "dump"});
  EXPECT_FALSE(Boxes().empty());
  EXPECT_NE(out.find("editor3d sheet=1"), std::string::npos) << out;
  EXPECT_EQ(out.find("graph3d mode="), std::string::npos) << out;
}

TEST_F(Graph3DScript, SelectingALineDeselectsTheOtherOneOfTheSheetOnly) {
  StoreSurface(1, "x", 1);
  StoreSurface(2, "y", 0);
  StoreSurface(21, "x*y", 1);
  const std::string out = Run3D({"key 607", "key 120", "key 13", "dump"});
  EXPECT_TRUE(Has(out, "line 1 z1= 0 633F 0000 x")) << out;
  EXPECT_TRUE(Has(out, "line 2 z2= 1 633F 0000 yx")) << out;
  EXPECT_EQ(Found(1).selected, 0);
  EXPECT_EQ(Found(2).selected, 1);
  EXPECT_EQ(Found(21).selected, 1);
}

TEST_F(Graph3DScript, TheParametricKindAddsYstAndZstToEmptyLinesAndExeWalksThem) {
  const std::string out =
      Run3D(Join({{"click 3124", "dump"}, Keys("s"), {"key 13"}, Keys("t"), {"key 13"}, Keys("s"), {"key 13"},
                  {"dump"}}));
  EXPECT_TRUE(Has(out, "editor3d sheet=1 kind=3124")) << out;
  EXPECT_TRUE(Has(out, "line 1 Xst1: 0 633F 0000  | Yst1:  | Zst1: ")) << out;
  EXPECT_TRUE(Has(out, "line 1 Xst1= 1 633F 0000 s | Yst1= t | Zst1= s")) << out;
  EXPECT_TRUE(Has(out, "focus 2 1")) << out;
  bool found = false;
  EXPECT_EQ(Found(1, &found).kind, graphtable::kSurfaceKindParametric);
  EXPECT_TRUE(found);
}

TEST_F(Graph3DScript, ClearAllDeletesEverySurfaceRestoresTheNamesAndKeepsTheKind) {
  StoreSurface(1, "x", 1);
  StoreSurface(45, "y", 1);
  graphtable::SetGraph3DSheetIndex(2);
  const std::string out = Run3D({"click 3124", "click 1914", "dump"});
  EXPECT_TRUE(Has(out, "editor3d sheet=1 kind=3124")) << out;
  EXPECT_TRUE(Has(out, "tabs Sheet1|Sheet2|Sheet3|Sheet4|Sheet5")) << out;
  bool found = true;
  Found(1, &found);
  EXPECT_FALSE(found);
  Found(45, &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(graphtable::GetGraph3DSheetIndex(), 0);
}

TEST_F(Graph3DScript, ClearSheetConfirmedEmptiesTheSheetAndShowsZOnTheKindButton) {
  StoreSurface(1, "x", 1);
  StoreSurface(21, "y", 1);
  const std::string out = Run3D({"click 3124", "click 3156", "dump"});
  // The notebook's kind stays parametric: the emptied lines take it.
  EXPECT_TRUE(Has(out, "line 1 Xst1: 0 633F 0000  | Yst1:  | Zst1: ")) << out;
  bool found = true;
  Found(1, &found);
  EXPECT_FALSE(found);
  Found(21, &found);
  EXPECT_TRUE(found);
}

TEST_F(Graph3DScript, EmptyingAFieldDeletesTheStoredSurface) {
  StoreSurface(1, "x", 1);
  const std::string out = Run3D({"key 609", "key 8", "dump"});
  EXPECT_TRUE(Has(out, "line 1 z1: 0 633F 0000 ")) << out;
  bool found = true;
  Found(1, &found);
  EXPECT_FALSE(found);
}

TEST_F(Graph3DScript, AutoRotationRunsThirtyVirtualSecondsInAtMostSixHundredSteps) {
  const std::string out = Run3D(Join({DrawSaddle(), {"click 3055", "dump"}}));
  // 599 steps of -10 degrees from 20 (the 600th wait ends the run).
  int32_t theta = 20;
  for (int i = 0; i < 599; ++i) {
    theta -= 10;
    if (theta < -179) theta += 360;
  }
  EXPECT_TRUE(Has(out, "graph3d mode=0 theta=" + std::to_string(theta) + " phi=70 scale=32 functions=1 current=0"))
      << out;
}

TEST_F(Graph3DScript, StoreDataThenRecallDataGivesBackThePicture) {
  // Stored, the picture cleared by Clear All, recalled and stored again:
  // the two picture items are the same.
  const std::string out =
      Run3D(Join({DrawSaddle(), {"click 3087", "settext 2084 pic", "click 1002", "click 1914", "dump",
                                 "click 3088", "click 1002", "click 3087", "settext 2084 pic2", "click 1002",
                                 "item main pic", "item main pic2"}}));
  EXPECT_TRUE(Has(out, "patches 0")) << out;
  const size_t first = out.find("item main pic type=77 ");
  const size_t second = out.find("item main pic2 type=77 ");
  ASSERT_NE(first, std::string::npos) << out;
  ASSERT_NE(second, std::string::npos) << out;
  const std::string a = out.substr(first + 22, out.find('\n', first) - first - 22);
  const std::string b = out.substr(second + 23, out.find('\n', second) - second - 23);
  EXPECT_GT(a.size(), 32u);
  EXPECT_EQ(a, b);
}

TEST_F(Graph3DScript, BothViewWindowButtonsOpenThe3DDialogWithoutStoring) {
  const std::string out = Run3D({"key 120", "click 3004", "dump", "item system z1", "click 1003", "click 1905",
                                 "dump", "click 1003"});
  size_t dialogs = 0;
  for (size_t at = out.find("dialog View Window\n"); at != std::string::npos;
       at = out.find("dialog View Window\n", at + 1))
    ++dialogs;
  EXPECT_EQ(dialogs, 2u) << out;
  EXPECT_TRUE(Has(out, "field 3000 1 70")) << out;
  EXPECT_TRUE(Has(out, "item system z1 missing")) << out;
}

TEST_F(Graph3DScript, TheEditorKeepsOneSelectedSurfaceOfASheet) {
  StoreSurface(1, "x", 1);
  StoreSurface(2, "y", 1);
  StoreSurface(3, "x-y", 1);
  const std::string out = Run3D({"click 3101", "dump"});
  EXPECT_TRUE(Has(out, "graph3d mode=0 theta=20 phi=70 scale=32 functions=1 current=0")) << out;
  EXPECT_TRUE(Has(out, "surface 0 0 633F 0000 z3=x-y")) << out;
  EXPECT_EQ(Found(1).selected, 0);
  EXPECT_EQ(Found(3).selected, 1);
}

TEST_F(Graph3DScript, ExeInTheWindowStepsThroughTheSurfacesOfItsList) {
  // A list of three, as the Program language's 3D command gives it.
  graphtable::DDDGraphWindow window(PegRect::Make(0, 0, 319, 470), nullptr);
  auto tokens = [](const char* text) {
    QVString t;
    uint32_t error = 0;
    graphtable::TokeniseToQVString(&t, QVString(text), &error);
    return std::string(t.Text());
  };
  window.SetFunctionList({tokens("x"), tokens("y"), tokens("x-y")}, {"", "", ""}, {"", "", ""}, {0, 0, 0},
                         {0x633F, 0xF986, 0x0660}, {0, 0, 0});
  for (uint32_t i = 0; i < 3; ++i) {
    window.SetCurrentFunction(i);
    ASSERT_EQ(window.EvaluateFunction(), 0u);
  }
  // x and y fill their cells; x − y leaves [−3, 3] near two corners.
  EXPECT_GT(window.PatchesDrawn(), 2u * 24 * 24);
  EXPECT_LT(window.PatchesDrawn(), 3u * 24 * 24);
  std::vector<std::string> shown;
  for (int k = 0; k < 3; ++k) {
    PegMessage exe(kMsgKey, &window, nullptr);
    exe.SetKey(13);
    window.HandleMessage(exe);
    shown.push_back(window.InputText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"z=y", "z=x-y", "z=x"}));
}

TEST_F(Graph3DScript, AViewWindowThatFailsItsCheckShowsItsBoxAndAnEmptyPicture) {
  StoreSurface(1, "x", 1);
  graphtable::ViewWindow3DValues v;
  graphtable::Load3DViewWindow(v);
  BcdFromInt16(-180, &v.angleTheta);
  graphtable::Store3DViewWindow(v);
  const std::string out = Run3D({"click 3101", "dump"});
  EXPECT_TRUE(Has(out, "patches 0")) << out;
  EXPECT_TRUE(Has(out, "input ")) << out;
  ASSERT_FALSE(Boxes().empty());
  EXPECT_NE(Boxes()[0].find("Invalid View Window Value"), std::string::npos) << Boxes()[0];
}

TEST_F(Graph3DScript, ZCalComputesTheTypedPointAndClampsTheIndices) {
  const std::string out =
      Run3D(Join({DrawSaddle(), {"click 3068", "settext 3000 1", "settext 3001 2", "click 1002", "dump", "key 27",
                                 "dump", "click 3068", "settext 3000 9", "settext 3001 0", "click 1002", "dump"}}));
  EXPECT_TRUE(Has(out, "graph3d mode=31 theta=20 phi=70 scale=32 functions=1 current=0")) << out;
  EXPECT_TRUE(Has(out, "trace 16 20 1E+0 2E+0 -3E+0 187 271 0")) << out;
  EXPECT_TRUE(Has(out, "readout xc=1|yc=2|zc=-3|z-Cal||")) << out;
  EXPECT_TRUE(Has(out, "readout |||||")) << out;
  // Outside the box: the indices clamped to the grid, no cursor.
  EXPECT_TRUE(Has(out, "trace 24 12 9E+0 0E+0 8.1E+1 90 261 1")) << out;
  OBCD zc{};
  ASSERT_EQ(shell::ReadSystemValue("\xe4\x32", zc.b), 0u);
  int16_t z = 0;
  BcdToInt16(&zc, &z);
  EXPECT_EQ(z, 81);
}

TEST_F(Graph3DScript, TheClearAllCommandMessageDoesNotReachTheNotebook) {
  StoreSurface(1, "x", 1);
  const std::string out = Run3D({"command 1914", "dump"});
  EXPECT_TRUE(Has(out, "line 1 z1= 1 633F 0000 x")) << out;
  bool found = false;
  Found(1, &found);
  EXPECT_TRUE(found);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Graph3DScript, ATapOnTheCurrentTabRenamesTheSheetAnotherTabSwitches) {
  // The tab strip's first two tabs.
  const std::string out = Run3D({"down 30 81", "up 30 81", "dump", "settext 3002 Mine", "click 1002", "down 85 81",
                                 "up 85 81", "dump"});
  EXPECT_TRUE(Has(out, "input title=Sheet")) << out;
  EXPECT_TRUE(Has(out, "editor3d sheet=2 kind=3123")) << out;
  EXPECT_TRUE(Has(out, "tabs Mine|Sheet2|Sheet3|Sheet4|Sheet5")) << out;
  EXPECT_TRUE(Has(out, "line 1 z21: 0 633F 0000 ")) << out;
  EXPECT_EQ(graphtable::GetGraph3DSheetIndex(), 1);
}

TEST_F(Graph3DScript, ALineThatDoesNotStoreKeepsTheSheetAndOpensNoRenameDialog) {
  const std::string out = Run3D({"key 120", "key 43", "key 41", "down 30 81", "up 30 81", "down 85 81", "up 85 81",
                                 "dump"});
  EXPECT_EQ(out.find("input title=Sheet"), std::string::npos) << out;
  EXPECT_TRUE(Has(out, "tabs Sheet1|Sheet2|Sheet3|Sheet4|Sheet5")) << out;
  EXPECT_NE(out.find("editor3d sheet=1 "), std::string::npos) << out;
  EXPECT_GE(Boxes().size(), 2u);
}

TEST_F(Graph3DScript, AParametricLineWithAFaultyZstIsNotSelected) {
  const std::string out =
      Run3D(Join({{"click 3124"}, Keys("s"), {"key 13"}, Keys("t"), {"key 13"}, Keys("s+)"), {"key 13", "dump"}}));
  EXPECT_TRUE(Has(out, "line 1 Xst1= 0 633F 0000 s | Yst1= t | Zst1= s+)")) << out;
  EXPECT_FALSE(Boxes().empty());
  EXPECT_EQ(Found(1).selected, 0);
}

TEST_F(Graph3DScript, ClearingYstDeletesTheWholeSurfaceWhileTheTextsStay) {
  SurfaceAttributes a;
  a.kind = graphtable::kSurfaceKindParametric;
  a.selected = 1;
  a.colour = 0x633F;
  for (const char* part : {"Zst1", "Yst1", "Xst1"})
    ASSERT_EQ(graphtable::Store3DFunctionItem(part, part[0] == 'Y' ? "t" : "s", a, nullptr), 0);
  const std::string out =
      Run3D({"key 607", "key 8", "dump", "item system Xst1", "item system Yst1", "item system Zst1"});
  EXPECT_TRUE(Has(out, "line 1 Xst1= 1 633F 0000 s | Yst1:  | Zst1= s")) << out;
  EXPECT_TRUE(Has(out, "item system Xst1 missing")) << out;
  EXPECT_TRUE(Has(out, "item system Yst1 missing")) << out;
  EXPECT_TRUE(Has(out, "item system Zst1 missing")) << out;
}

TEST_F(Graph3DScript, ATextSketchIsPickedUpByThePenAndPlacedWhereItIsReleased) {
  const std::string out = Run3D({"key 120", "key 13", "click 3101", "click 3021", "settext 1 Hi", "click 1002", "dump",
                                 "down 100 200", "dump", "up 100 200", "dump"});
  EXPECT_TRUE(Has(out, "graph3d mode=16 theta=20 phi=70 scale=32 functions=1 current=0")) << out;
  EXPECT_TRUE(Has(out, "readout |||Text||")) << out;
  EXPECT_TRUE(Has(out, "graph3d mode=17 theta=20 phi=70 scale=32 functions=1 current=0")) << out;
  EXPECT_TRUE(Has(out, "graph3d mode=0 theta=20 phi=70 scale=32 functions=1 current=0")) << out;
  EXPECT_TRUE(Has(out, "readout |||||")) << out;
}

int g_polls = 0;
// Break once the computation has gone through a few rows.
uint32_t BreakAfterAFewRows() { return ++g_polls > 100 ? 1 : 0; }

TEST_F(Graph3DScript, BreakDuringTheComputationShowsBreakAndLeavesNoPoints) {
  graphtable::DDDGraphWindow window(PegRect::Make(0, 0, 319, 470), nullptr);
  QVString tokens;
  uint32_t error = 0;
  graphtable::TokeniseToQVString(&tokens, QVString("x*y"), &error);
  window.SetFunctionList({tokens.Text()}, {""}, {""}, {0}, {0x633F}, {0});
  g_polls = 0;
  platform::SetBreakPoll(BreakAfterAFewRows);
  EXPECT_EQ(window.EvaluateFunction(), 1u);
  platform::SetBreakPoll(nullptr);
  EXPECT_EQ(window.LastEvaluationCode(), 1u);
  EXPECT_TRUE(window.Points().empty());
  EXPECT_EQ(window.PatchesDrawn(), 0u);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_NE(Boxes().back().find("Break"), std::string::npos) << Boxes().back();
}

// A window with a computed surface that holds the focus (pen drags turn it).
struct TurnedWindow {
  TurnedWindow() : window(PegRect::Make(0, 0, 319, 470), nullptr) {
    QVString tokens;
    uint32_t error = 0;
    graphtable::TokeniseToQVString(&tokens, QVString("x"), &error);
    window.SetFunctionList({tokens.Text()}, {""}, {""}, {0}, {0x633F}, {0});
    window.EvaluateFunction();
    PegMessage focus(kMsgGainFocus, &window, nullptr);
    window.HandleMessage(focus);
  }
  void Pen(uint16_t type, int16_t x, int16_t y) {
    PegMessage pen(type, &window, nullptr);
    pen.SetPoint(x, y);
    window.HandleMessage(pen);
  }
  void Key(uint16_t code) {
    PegMessage key(kMsgKey, &window, nullptr);
    key.SetKey(code);
    window.HandleMessage(key);
  }
  graphtable::DDDGraphWindow window;
};

TEST_F(Graph3DScript, ThePenTurnsADegreeAPixelOnceItMovedTwo) {
  TurnedWindow t;
  t.window.SetAngles(20, 70);
  t.Pen(kMsgPointerDown, 100, 200);
  t.Pen(kMsgPointerMove, 101, 200);
  EXPECT_EQ(t.window.Theta(), 20);
  t.Pen(kMsgPointerMove, 102, 200);
  EXPECT_EQ(t.window.Theta(), 18);
  t.Pen(kMsgPointerMove, 102, 197);
  EXPECT_EQ(t.window.Phi(), 73);
  // θ −175 dragged 5 to the right wraps to 180, not −180.
  t.window.SetAngles(-175, 70);
  t.Pen(kMsgPointerDown, 100, 200);
  t.Pen(kMsgPointerMove, 105, 200);
  EXPECT_EQ(t.window.Theta(), 180);
}

TEST_F(Graph3DScript, TheCursorKeysTurnTenDegreesAndWrap) {
  TurnedWindow t;
  t.window.SetAngles(20, 355);
  t.Key(606);
  EXPECT_EQ(t.window.Phi(), 5);
  t.Key(607);
  t.Key(607);
  EXPECT_EQ(t.window.Phi(), 345);
  t.window.SetAngles(-175, 70);
  t.Key(609);
  EXPECT_EQ(t.window.Theta(), 175);
  t.Key(608);
  EXPECT_EQ(t.window.Theta(), -175);
}

}  // namespace
