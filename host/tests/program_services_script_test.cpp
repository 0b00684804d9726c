// Program commands and window commands that reach the applications through
// hooks, on a calculator started as the program starts it: ViewWindow,
// SetSketchColor, DrawConics and Define of a graph function from a
// program or Main, the statistics graph window's Calc menu and the sequence
// graph window's stored type.
#include <string>
#include <vector>

#include <cstdio>

#include "apps/graphtable/records/graph_settings_records.h"
#include "framework/framework_shell_hooks.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/windows/peg_progress_window.h"
#include "framework/clipboard/qv_bitmap.h"
#include "host/calculator_run.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/setup/background_picture.h"
#include "system/setup_flags.h"
#include "storage/flash/screens/progress_popup.h"
#include "host/tests/program_start_fixture.h"
#include "plot/graphwindow/variants/stat_graph_services.h"

namespace {

class ProgramServicesScript : public programstart::ProgramStartTest {
 protected:
  // A one-line-a-statement program p in main, run from the Program loader;
  // the status box answered.
  static std::vector<std::string> RunProgram(const std::string& text) {
    return {"store main p 0 " + text, "launch PROGRAM", "signal 3006", "dump", "key 13"};
  }
  static std::vector<std::string> Then(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
  }
};

using programstart::kBlue;
using programstart::kGraphBottom;
using programstart::kGraphTop;
using programstart::kRed;

TEST_F(ProgramServicesScript, ViewWindowWritesTheValuesAndTheDots) {
  const std::string out =
      Run(Then(RunProgram("ViewWindow -1,5,1,-2,3,1"),
               {"launch MAIN", "type {xmin,xmax,xscl,xdot,ymin,ymax,yscl,ydot}", "key 13", "dump"}));
  EXPECT_TRUE(Has(out, "box Status: Done")) << out;
  // The dots are the ranges over the 308 x 184 pixels of the graph.
  EXPECT_TRUE(Has(out, "R 0 {-1,5,1,0.0194805194805195,-2,3,1,0.0271739130434783}")) << out;
}

TEST_F(ProgramServicesScript, ViewWindowWithoutArgumentsIsTheInitialOne) {
  const std::string out = Run(Then(RunProgram("ViewWindow 1,2,1,1,2,1\\x0dViewWindow"),
                                   {"launch MAIN", "type {xmin,xmax,ymin,ymax}", "key 13", "dump"}));
  EXPECT_TRUE(Has(out, "box Status: Done")) << out;
  EXPECT_TRUE(Has(out, "R 0 {-7.7,7.7,-4.6,4.6}")) << out;
}

TEST_F(ProgramServicesScript, ViewWindowRefusesAValueOutOfRange) {
  const std::string out = Run(RunProgram("ViewWindow 1E999"));
  EXPECT_EQ(out.find("box Status: Done"), std::string::npos) << out;
  EXPECT_NE(out.find("box ERROR!"), std::string::npos) << out;
}

TEST_F(ProgramServicesScript, SetSketchColorColoursTheLinesDrawnAfterIt) {
  qvtest::RgbImage image;
  const std::string out = RunWithSnapshot(
      {"store main p 0 ViewWindow -5,5,1,-5,5,1\\x0dSetSketchColor ColorRed\\x0dHorizontal 1\\x0dVertical 2",
       "launch PROGRAM", "signal 3006", "dump"},
      image);
  EXPECT_TRUE(Has(out, "box Status: Done")) << out;
  // Both lines cross the area in red; nothing of them is blue.
  EXPECT_GT(CountColour(image, kRed, 0, kGraphTop, 320, kGraphBottom), 300);
  EXPECT_EQ(CountColour(image, kBlue, 0, kGraphTop, 320, kGraphBottom), 0);
}

TEST_F(ProgramServicesScript, DrawConicsDrawsTheConicsEditorsEquation) {
  qvtest::RgbImage image;
  const std::string out = RunWithSnapshot(
      {"launch CONICS", "type x^2+y^2=4", "key 13", "store main p 0 DrawConics", "launch PROGRAM", "signal 3006",
       "dump", "key 13", "dump"},
      image);
  EXPECT_TRUE(Has(out, "box Status: Done")) << out;
  EXPECT_TRUE(Has(out, "graph kind=3001 state=1 layout=half draw=0 graphs=1")) << out;
  // The circle of radius 2 about the origin, in the first function colour.
  EXPECT_GT(CountColour(image, kBlue, 0, kGraphTop, 320, kGraphBottom), 100);
}

TEST_F(ProgramServicesScript, DrawConicsWithoutAnEquationGivesNoItems) {
  const std::string out = Run(RunProgram("DrawConics"));
  EXPECT_NE(out.find("box ERROR!"), std::string::npos) << out;
}

TEST_F(ProgramServicesScript, DefineOfAGraphFunctionIsGraphAndTablesFunction) {
  const std::string out = Run({"launch MAIN", "type Define y1(x)=x^2", "key 13", "type y1(3)", "key 13", "dump",
                               "launch GRAPH", "dump"});
  EXPECT_TRUE(Has(out, "R 0 9")) << out;
  // Selected, in its number's colour, in the editor's first line.
  EXPECT_TRUE(Has(out, "line 1 y1= 1 0 633F x^(2)")) << out;
}

TEST_F(ProgramServicesScript, DefineInAProgramReplacesTheOtherTypeOfTheNumber) {
  const std::string first = Run(Then(RunProgram("Define x2(y)=3"), {"launch GRAPH", "dump"}));
  EXPECT_TRUE(Has(first, "line 2 x2= 1 0 F986 3")) << first;
  const std::string out =
      Run(Then(RunProgram("Define x2(y)=3\\x0dDefine y2(x)=2x"), {"launch GRAPH", "dump"}));
  EXPECT_TRUE(Has(out, "box Status: Done")) << out;
  EXPECT_TRUE(Has(out, "line 2 y2= 1 0 F986 2·x")) << out;
  EXPECT_EQ(out.find("x2="), std::string::npos) << out;
}

TEST_F(ProgramServicesScript, StatisticsGraphCalcMenuRunsTheRegressionAndDrawsIt) {
  std::vector<std::string> lines{"launch STAT"};
  for (const char* v : {"1", "2", "3"}) lines.insert(lines.end(), {std::string("type ") + v, "key 13"});
  lines.insert(lines.end(), {"key 609", "click 1114"});
  for (const char* v : {"2", "4", "7"}) lines.insert(lines.end(), {std::string("type ") + v, "key 13"});
  // The graph, then its Calc > Linear Reg.
  lines.insert(lines.end(), {"down 20 45", "up 20 45", "tick 5", "click 1311", "dump", "tap 1002", "dump", "key 13",
                             "tick 5", "dump"});
  const std::string out = Run(lines);
  EXPECT_TRUE(Has(out, "dialog Set Calculation")) << out;
  EXPECT_TRUE(Has(out, "row a = 2.5")) << out;
  EXPECT_TRUE(Has(out, "statgraph 0 type=9 on=1 mark=1 colour=633F points=3 label=y=2.5\\xEE\\x92x+-0.66666666666667"))
      << out;
}

TEST_F(ProgramServicesScript, SequenceGraphWindowReadsTheStoredSequenceType) {
  graphtable::SetSequenceDisplayChoice(3);
  EXPECT_EQ(StatServices().sequenceType(), 3);
  graphtable::SetSequenceDisplayChoice(0);
  EXPECT_EQ(StatServices().sequenceType(), 0);
}

}  // namespace

namespace {

class FrameworkServicesScript : public programstart::ProgramStartTest {};

// While Dynamic Graph's sliders are shown, the graph window's floating panel
// is the slider window, which a scroll draws again; without them none.
TEST_F(FrameworkServicesScript, TheGraphWindowsFloatingPanelIsItsSliderWindow) {
  struct Seen {
    bool window = false, panel = false;
  } before, during;
  auto look = [](Seen* seen) {
    QVMainFrame* frame = GetMainFrame();
    QVModuleWindow* graph = frame != nullptr ? frame->FindWindowByKind(204) : nullptr;
    seen->window = graph != nullptr;
    seen->panel = graph != nullptr && FrameworkHooks().FloatingPanelOf(graph) != nullptr;
  };
  // a and b are not defined yet: the drawing's error box is answered.
  const std::vector<std::string> lines = {"graphfn 1 3123 25407 a*x+b", "launch GRAPH", "click 3097", "key 13",
                                          "tick 2", "tick 2", "click 3226", "tick 2"};
  ScriptBranch first;
  first.at = 6;  // before the sliders
  first.tail_snapshots = false;
  first.tail = [&] {
    look(&before);
    return std::vector<std::string>{"click 3226", "tick 2", "tick 1"};
  };
  std::FILE* out = std::tmpfile();
  RunHeadlessScript(lines, "", nullptr, out, &first);
  std::fclose(out);
  EXPECT_TRUE(before.window);
  EXPECT_FALSE(before.panel);
  ScriptBranch second;
  second.at = lines.size() - 1;  // after the sliders came up
  second.tail_snapshots = false;
  second.tail = [&] {
    look(&during);
    return std::vector<std::string>{};
  };
  out = std::tmpfile();
  RunHeadlessScript(lines, "", nullptr, out, &second);
  std::fclose(out);
  EXPECT_TRUE(during.window);
  EXPECT_TRUE(during.panel);
}

// Picture Plot's variable sliders (Dynamic from its Graph Editor) and
// Geometry's measurement slider (a selected segment's Length) are the
// floating panels of their windows, 243 and 206, while they are shown.
TEST_F(FrameworkServicesScript, PicturePlotsAndGeometrysSlidersAreTheirWindowsFloatingPanels) {
  struct Case {
    uint8_t kind;
    std::vector<std::string> lines;  // the line before the last opens the slider
  };
  const Case cases[] = {
      {243,
       {"launch PICTPLOT", "click 2655", "down 40 470", "up 40 470", "click 3015", "click 3143", "key 13",
        "click 2051", "tick 1"}},
      {206,
       {"launch GEOM", "click 2049", "down 66 282", "up 66 282", "down 253 282", "up 253 282", "click 2114",
        "down 160 282", "up 160 282", "click 2302", "tick 1"}},
  };
  for (const Case& c : cases) {
    for (const bool opened : {false, true}) {
      bool window = false, panel = false;
      ScriptBranch branch;
      // The branch runs in place of the lines from `at` on.
      branch.at = opened ? c.lines.size() - 1 : c.lines.size() - 2;
      branch.tail_snapshots = false;
      branch.tail = [&] {
        QVMainFrame* frame = GetMainFrame();
        QVModuleWindow* found = frame != nullptr ? frame->FindWindowByKind(c.kind) : nullptr;
        window = found != nullptr;
        panel = found != nullptr && FrameworkHooks().FloatingPanelOf(found) != nullptr;
        return std::vector<std::string>{};
      };
      std::FILE* out = std::tmpfile();
      RunHeadlessScript(c.lines, "", nullptr, out, &branch);
      std::fclose(out);
      EXPECT_TRUE(window) << int(c.kind) << " opened=" << opened;
      EXPECT_EQ(panel, opened) << int(c.kind);
    }
  }
}

}  // namespace

namespace {

class StoragePopupScript : public programstart::ProgramStartTest {};

// Long storage work's progress pop-up opened while an application runs: it
// lies centred on the application frame's client area.
TEST_F(StoragePopupScript, TheProgressPopupIsCentredOnTheFrame) {
  PegRect frameClient{}, popup{};
  bool found = false;
  ScriptBranch branch;
  branch.at = 1;
  branch.tail_snapshots = false;
  branch.tail = [&] {
    QVMainFrame* frame = GetMainFrame();
    PegPresentationManager* manager = PegGetPresentationManager();
    if (frame != nullptr && manager != nullptr) {
      frameClient = frame->client;
      ProgressPopupRef progress;
      progress.Open(NowCalculatingTitle(), OneMomentPleaseText(), nullptr);
      for (PegThing* child = manager->first_child; child != nullptr; child = child->next) {
        if (dynamic_cast<PegProgressWindow*>(child) == nullptr) continue;
        popup = child->outer;
        found = true;
      }
      progress.Close();
    }
    return std::vector<std::string>{};
  };
  std::FILE* out = std::tmpfile();
  RunHeadlessScript({"launch MAIN", "tick 1"}, "", nullptr, out, &branch);
  std::fclose(out);
  ASSERT_TRUE(found);
  EXPECT_EQ(popup.Center().x, frameClient.Center().x);
  EXPECT_EQ(popup.Center().y, frameClient.Center().y);
  // Not where a portrait screen without a frame would put it.
  EXPECT_NE(popup.Center().y, (69 + 528 - 33) / 2);
}

}  // namespace

namespace {

class BackgroundPictureScript : public programstart::ProgramStartTest {
 protected:
  // A 10 x 6 picture item main\pic with its left half set, named by the
  // StupPict list of "system".
  static void StorePicture() {
    QVBitmap picture;
    ASSERT_TRUE(picture.Create(10, 6));
    for (int32_t y = 0; y < 6; ++y)
      for (int32_t x = 0; x < 10; ++x) picture.SetPixel(x, y, x < 5);
    ASSERT_TRUE(picture.SaveToItem("pic", "main"));
  }
  static void StorePictureAndName() {
    StorePicture();
    McsDeleteItem("system", "StupPict");
    ASSERT_EQ(McsCreateList("system", "StupPict", 12, 2, kElementString), 0);
    char folder[12] = "main", name[12] = "pic";
    ASSERT_EQ(McsWriteListElement("system", "StupPict", 12, 0, kElementString, folder), 0);
    ASSERT_EQ(McsWriteListElement("system", "StupPict", 12, 1, kElementString, name), 0);
  }
  static std::string DrawGraph() {
    return Run({"graphfn 1 3123 25407 x", "launch GRAPH", "click 3097", "tick 2", "dump pixel 0 2 2",
                "dump pixel 0 7 2", "dump pixel 0 2 8"});
  }
};

TEST_F(BackgroundPictureScript, StupPictIsDrawnBehindTheGraphWhenTheBackgroundIsOn) {
  StorePictureAndName();
  shell::SetSetupFlag(19, 1);
  shell::SetSetupFlag(20, 1);
  const std::string out = DrawGraph();
  shell::SetSetupFlag(19, 0);
  shell::SetSetupFlag(20, 0);
  // Its set bits in black from the top-left corner; nothing beside or below.
  EXPECT_TRUE(Has(out, "pixel 0 2 2 0x0000")) << out;
  EXPECT_TRUE(Has(out, "pixel 0 7 2 0xFFFF")) << out;
  EXPECT_TRUE(Has(out, "pixel 0 2 8 0xFFFF")) << out;
}

TEST_F(BackgroundPictureScript, StupPictIsNotDrawnWithTheBackgroundOff) {
  StorePictureAndName();
  const std::string out = DrawGraph();
  EXPECT_TRUE(Has(out, "pixel 0 2 2 0xFFFF")) << out;
}

// Graph Format's Background row (control 1209) offers "Off" and the picture
// items of main memory: choosing one names it in StupPict and shows it,
// "Off" hides it again.
TEST_F(BackgroundPictureScript, GraphFormatChoosesThePictureBehindTheGraph) {
  StorePicture();
  const std::string chosen = Run({"launch GRAPH", "click 1910", "select 1209 1", "dump", "click 1002"});
  EXPECT_TRUE(Has(chosen, "field Background main\\pic")) << chosen;
  shell::PictureItemName named;
  ASSERT_TRUE(shell::ReadBackgroundPicture(&named));
  EXPECT_EQ(named.folder + "/" + named.name, "main/pic");
  EXPECT_EQ(shell::GetSetupFlag(19), 1);
  EXPECT_EQ(shell::GetSetupFlag(20), 1);
  EXPECT_TRUE(Has(DrawGraph(), "pixel 0 2 2 0x0000"));
  const std::string reopened = Run({"launch GRAPH", "click 1910", "dump", "select 1209 0", "click 1002"});
  EXPECT_TRUE(Has(reopened, "field Background main\\pic")) << reopened;
  EXPECT_EQ(shell::GetSetupFlag(19), 0);
  EXPECT_TRUE(Has(DrawGraph(), "pixel 0 2 2 0xFFFF"));
  shell::SetSetupFlag(20, 0);
}

}  // namespace
