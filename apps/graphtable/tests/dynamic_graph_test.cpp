// Dynamic Graph and Modify in the graph window as the user drives them:
// the Dynamic Graph dialog (3089), the stepping and animation of its two
// variables, Modify's nudges of the selected number and the Built-in
// function dialog; what the window shows is read from its dump and what it
// stored from main memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/graphtable/dialogs/builtin_dialog.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "platform/break_poll.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/dynamic/graph_dynamic_stepping.h"
#include "plot/graphwindow/dynamic/graph_modify.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/sliders/slider_records.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/system_settings.h"
#include "testing/kit_fixture.h"

namespace {

// System value names for the two stepped variables, each in the order start, end, step. SetRanges
// and the checks on index 2 depend on this order.
constexpr const char* kW[3] = {"\xE4\x26", "\xE4\x27", "\xE4\x28"};
constexpr const char* kH[3] = {"\xE4\x29", "\xE4\x2A", "\xE4\x2B"};
constexpr const char* kTimes = "\xEE\x92";

OBCD Num(const char* text) {
  OBCD x{};
  EXPECT_TRUE(BcdFromText(text, &x)) << text;
  return x;
}

std::string Text(const OBCD& x) {
  char text[48] = {};
  BcdToText(&x, text, sizeof text);
  return text;
}

// A failed read answers "missing", which no number prints as, so one EXPECT_EQ covers both a wrong
// value and an absent one.
std::string SystemValue(const char* token) {
  OBCD x{};
  if (shell::ReadSystemValue(token, x.b) != 0) return "missing";
  return Text(x);
}

// Reads from whichever folder is current. Tests also expect "missing" here, to prove that a
// refused or cancelled start created no variable.
std::string Variable(const char* name) {
  char folder[9] = {};
  McsGetCurrentFolder(folder, nullptr, nullptr);
  OBCD x{};
  if (McsReadNumberVariable(folder, name, &x) != 0) return "missing";
  return Text(x);
}

void SetRanges(const char* w0, const char* w1, const char* w2, const char* h0, const char* h1, const char* h2) {
  const char* values[6] = {w0, w1, w2, h0, h1, h2};
  for (int i = 0; i < 6; ++i) {
    const OBCD x = Num(values[i]);
    // Indexes 0 to 2 go to kW and 3 to 5 to kH, following the parameter order.
    shell::WriteSystemValue(i < 3 ? kW[i] : kH[i - 3], x.b);
  }
}

class DynamicGraphScript : public graphtest::GraphTableScriptTest {
 protected:
  // y1 = x drawn, the dialog accepted as it stands.
  static std::vector<std::string> Started(std::vector<std::string> more) {
    // Click 3097 draws the sheet, signal 3089 opens the Dynamic Graph dialog and 1020 accepts it,
    // so the steps in more act on a running dynamic graph. Functions and ranges must be stored
    // before this script runs.
    std::vector<std::string> script = {"click 3097", "signal 3089", "click 1020"};
    script.insert(script.end(), more.begin(), more.end());
    return script;
  }
  // Compares the whole box, title and message joined by a bar, and accepts it at any position
  // among the recorded boxes.
  static bool Boxed(const std::string& box) {
    for (const std::string& b : Boxes())
      if (b == box) return true;
    return false;
  }
};

TEST_F(DynamicGraphScript, ManualRightFirstRedrawsThenStepsAndWrapsAtTheEnd) {
  graphtest::Store(1, 3123, "x");
  SetRanges("1", "3", "-1", "0", "1", "1");
  // W runs from 1 to 3 with a stored step of -1, used as 1. The four right keys give 1 (redraw
  // only), 2, 3 and then 1 again.
  const std::string out = Run(Started({"key 609", "dump", "key 609", "dump", "key 609", "key 609", "dump"}));
  // The start took the step's size and wrote it back.
  EXPECT_EQ(SystemValue(kW[2]), "1E+0");
  EXPECT_TRUE(Has(out, "graph kind=204 state=29 layout=half draw=3097 graphs=1")) << out;
  // Each search starts where the previous one matched, so the values must appear in this order. If
  // one is absent, the next search starts at npos and fails too.
  const size_t first = out.find("dynamic W=1E+0 H=0E+0\n");
  const size_t second = out.find("dynamic W=2E+0 H=0E+0\n", first);
  const size_t wrapped = out.find("dynamic W=1E+0 H=0E+0\n", second);
  EXPECT_NE(first, std::string::npos) << out;
  EXPECT_NE(second, std::string::npos) << out;
  EXPECT_NE(wrapped, std::string::npos) << out;
  // The variables themselves hold the values last shown, not just the window.
  EXPECT_EQ(Variable("a"), "1E+0");
  EXPECT_EQ(Variable("b"), "0E+0");
}

TEST_F(DynamicGraphScript, AStepRedrawsTheCurveWithTheNewValue) {
  // y = a*x at x = 1: the row of 1 while a = 1, of 2 once a = 2.
  const OBCD one = ObcdFromInt(1);
  McsCreateNumberVariable("main", "a", &one);
  graphtest::Store(1, 3123, (std::string("a") + kTimes + "x").c_str());
  SetRanges("1", "3", "1", "1", "3", "1");
  // Column 176 is x=1; rows 180 and 160 are y=1 and y=2, at 20 pixels a unit from row 200. The
  // first right key does not step, so two are needed to reach a = 2.
  const std::string out = Run(Started({"dump pixel 0 176 180", "dump pixel 0 176 160", "key 609", "key 609",
                                       "dump pixel 0 176 180", "dump pixel 0 176 160"}));
  // Both pixels are matched as one text, so the curve must be at one height and absent from the
  // other in the same pair of dumps: 0x633F is the curve and 0xFFFF the background.
  const size_t before = out.find("pixel 0 176 180 0x633F\npixel 0 176 160 0xFFFF\n");
  EXPECT_NE(before, std::string::npos) << out;
  EXPECT_NE(out.find("pixel 0 176 180 0xFFFF\npixel 0 176 160 0x633F\n", before), std::string::npos) << out;
}

TEST_F(DynamicGraphScript, AutoUpBouncesAndEndsAtTheEndAutoDownEndsAtTheStart) {
  graphtest::Store(1, 3123, "x");
  SetRanges("1", "3", "1", "1", "3", "1");
  graphtable::SetDynamicGraphAuto(1);
  // Up and down move the second variable: H finishes at its end, 3, for key 606 and at its start,
  // 1, for key 607, while W stays 1. The dump is taken after the animation has finished.
  std::string out = Run(Started({"key 606", "dump"}));
  EXPECT_TRUE(Has(out, "dynamic W=1E+0 H=3E+0")) << out;
  EXPECT_EQ(Variable("b"), "3E+0");
  out = Run(Started({"key 607", "dump"}));
  EXPECT_TRUE(Has(out, "dynamic W=1E+0 H=1E+0")) << out;
  EXPECT_EQ(Variable("b"), "1E+0");
}

TEST_F(DynamicGraphScript, RangesThatCannotRunAreRefusedBeforeAnythingChanges) {
  graphtest::Store(1, 3123, "x");
  for (const char* step : {"1E-10", "0"}) {
    SCOPED_TRACE(step);
    // Boxes collects across runs; without clearing it, the box of the first step value would
    // satisfy the check for the second.
    Boxes().clear();
    SetRanges("1", "3", step, "0", "1", "1");
    const std::string out = Run(Started({"dump"}));
    EXPECT_TRUE(Boxed("ERROR!|Invalid Range Value")) << out;
    EXPECT_EQ(out.find("dynamic W="), std::string::npos) << out;
    // Neither the window nor memory may show a trace of the start: a has not even been created.
    EXPECT_EQ(Variable("a"), "missing");
  }
}

TEST_F(DynamicGraphScript, TheDialogRefusesEqualAndBadNamesAndStoresTheStepsSize) {
  graphtest::Store(1, 3123, "x");
  SetRanges("1", "3", "1", "0", "1", "1");
  // Equal names: the dialog stays open.
  std::string out = Run({"click 3097", "signal 3089", "key 98", "click 1020", "dump", "click 1003"});
  EXPECT_TRUE(Boxed("ERROR!|Invalid Name")) << out;
  EXPECT_TRUE(Has(out, "dynamic mode=manual rows=b|1|3|1|b|0|1|1")) << out;
  // Nine letters: the name field holds eight; a name that is no variable
  // name keeps the focus on the field.
  Boxes().clear();
  out = Run({"click 3097", "signal 3089", "key 99", "key 99", "key 99", "key 99", "key 99", "key 99", "key 99", "key 99",
             "key 99", "dump", "click 1003"});
  EXPECT_TRUE(Has(out, "dynamic mode=manual rows=cccccccc|1|3|1|b|0|1|1")) << out;
  Boxes().clear();
  // Key 49 enters the name 1, which EXE refuses with a box. As the focus stays on the field, the 7
  // typed next lands there too and replaces the 1, and the dump shows 7 as the name.
  out = Run({"click 3097", "signal 3089", "key 49", "key 13", "key 55", "dump", "click 1003"});
  EXPECT_FALSE(Boxes().empty());
  EXPECT_TRUE(Has(out, "dynamic mode=manual rows=7|1|3|1|b|0|1|1")) << out;
  // Step -0.5 stored as 0.5.
  out = Run({"click 3097", "signal 3089", "key 13", "key 13", "key 13", "key 45", "key 48", "key 46", "key 53", "key 13",
             "click 1020", "key 27"});
  EXPECT_EQ(SystemValue(kW[2]), "5E-1");
}

TEST_F(DynamicGraphScript, CancelChangesNothing) {
  graphtest::Store(1, 3123, "x");
  SetRanges("1", "3", "1", "0", "1", "1");
  // Edits the name to x, the start to 9 and the mode, then cancels. The three checks below cover
  // these edits one by one.
  Run({"click 3097", "signal 3089", "key 120", "key 13", "key 57", "key 13", "click 2500", "click 1003"});
  EXPECT_EQ(SystemValue(kW[0]), "1E+0");
  EXPECT_EQ(graphtable::GetDynamicGraphAuto(), 0);
  EXPECT_EQ(Variable("x"), "missing");
}

TEST_F(DynamicGraphScript, TheBuiltinDialogDrawsItsFunction) {
  graphtest::Store(1, 3123, "x");
  const std::string out =
      Run({"click 3097", "signal 3143", "dump", "key 50", "key 13", "key 49", "key 13", "click 1002", "dump"});
  EXPECT_TRUE(Has(out, "builtin index=0 count=2 field=|")) << out;
  EXPECT_TRUE(Has(out, "record 0 0x108 0x633F")) << out;
}

TEST_F(DynamicGraphScript, ModifyPlotsTheChangedCurveOnTheSecondOverlay) {
  // 2x+1 selected whole and nudged to 2x+2: through (0, 2) on layer 6, the
  // stored graph through (0, 1) on layer 0.
  graphtest::Store(1, 3123, (std::string("2") + kTimes + "x+1").c_str());
  // Modify's step dialog is accepted as it stands with 1002, and one right key does the nudge. At
  // 20 pixels a unit from row 200, y=2 is row 160 and y=1 row 180.
  const std::string out = Run({"click 3097", "click 3007", "click 1002", "dump", "key 609", "dump", "dump pixel 6 156 160",
                               "dump pixel 0 156 180", "dump pixel 6 156 180"});
  EXPECT_TRUE(Has(out, "modify 0 6")) << out;
  EXPECT_TRUE(Has(out, "text 2\u00B7x+2")) << out;  // the dump is UTF-8
  EXPECT_TRUE(Has(out, "pixel 6 156 160 0x633F")) << out;
  EXPECT_TRUE(Has(out, "pixel 0 156 180 0x633F")) << out;
  // The overlay must hold the changed curve alone, so the stored graph's point is blank there.
  EXPECT_TRUE(Has(out, "pixel 6 156 180 0xFFFF")) << out;
}

TEST_F(DynamicGraphScript, TheDrawCommandBringsBackSlidersRecordedAsOpen) {
  // A state saved while the sliders ran keeps the window record with its
  // place and the shown flag; the first draw then runs Dynamic Graph and
  // the window goes back to that place. Without the flag it only draws.
  struct Case {
    uint8_t shown;
    const char* graph;
    bool sliders;
  } cases[] = {{1, "graph kind=204 state=38 layout=half draw=3097 graphs=1", true},
               {0, "graph kind=204 state=1 layout=half draw=3097 graphs=1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // The stored rectangle is the one expected back. In the item its fields are two bytes each,
    // high byte first: 0014 is 20, 003C is 60, 00BA is 186, 009D is 157, and the last 01 is the
    // shown flag.
    SliderInfoRecord info;
    info.left = 20;
    info.top = 60;
    info.right = 186;
    info.bottom = 157;
    info.shown = c.shown;
    ASSERT_EQ(WriteSliderInfo(kSliderInfoName, info), 0u);
    // The function uses both a and b, hence two slider rows; the check reads the second one, b
    // with the value 1, the range -10 to 10 and the step 1.
    graphtest::Store(1, 3123, (std::string("a") + kTimes + "x+b").c_str());
    const std::string out = Run({"click 3097", "dump", "item system SLD_INFO"});
    EXPECT_TRUE(Has(out, c.graph)) << out;
    EXPECT_EQ(Has(out, "slider 2 b 1E+0 -1E+1 1E+1 1E+0"), c.sliders) << out;
    // Left 20, top 60, right 186 and bottom 60 + 2 rows of 49 - 1; shown.
    if (c.sliders) {
      EXPECT_NE(out.find("item system SLD_INFO type=78 0014003C00BA009D01"), std::string::npos) << out;
    }
  }
}

class BuiltinText : public graphtest::GraphTableTest {};

TEST_F(BuiltinText, CoefficientsArePutIntoTheTemplate) {
  EXPECT_EQ(graphtable::BuiltinCoefficientCount(0), 2u);
  EXPECT_EQ(graphtable::BuiltinCoefficientCount(1), 3u);
  for (uint32_t index = 2; index <= 10; ++index) EXPECT_EQ(graphtable::BuiltinCoefficientCount(index), 4u);
  struct Case {
    uint32_t index;
    std::vector<const char*> values;
    std::string text;
  } cases[] = {
      {0, {"2", "-1"}, std::string("y=2") + kTimes + "x-1"},
      {0, {"0", "3"}, "y=3"},
      {1, {"0.5", "0", "3"}, "y=x^2/2+3"},
      {4, {"1", "2", "3", "4"}, std::string("y=cos(2") + kTimes + "x+3)+4"},
  };
  for (const Case& c : cases) {
    OBCD values[4]{};
    for (size_t i = 0; i < c.values.size(); ++i) values[i] = Num(c.values[i]);
    std::string text;
    EXPECT_EQ(graphtable::BuildBuiltinFunctionText(c.index, values, static_cast<uint32_t>(c.values.size()), &text), 0);
    EXPECT_EQ(text, c.text) << c.index;
  }
}

// A graph window of its own, where the test places Modify's selection as
// the pen would and answers the Break poll.
class GraphWindowKeys : public graphtest::GraphTableTest {
 protected:
  // The base fixture comes up first and the kit run on top of it; TearDown goes the other way. The
  // frame is handed to the run's manager and not deleted by the test. The step is stored as 1
  // because these tests skip the dialogs that would set it.
  void SetUp() override {
    graphtest::GraphTableTest::SetUp();
    run = std::make_unique<qvtest::KitRun>();
    frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    run->manager().AddChild(frame, false);
    const OBCD one = ObcdFromInt(1);
    shell::WriteSystemValue(kW[2], one.b);
  }
  void TearDown() override {
    run.reset();
    graphtest::GraphTableTest::TearDown();
  }
  // Repeats what the application does: place the window in the lower half, show it, then draw the
  // sheet. Functions must be stored before the call, since the draw reads them.
  GraphWindow* Open() {
    auto* window = new GraphWindow(QVMainFrame::LowerHalf(), frame, 0);
    frame->ShowPrimaryWindow(window, true);
    PegMessage show(kMsgShow, window);
    window->HandleMessage(show);
    window->RunDrawCommand(kCmdDrawSheet);
    return window;
  }
  // Modify as its step dialog's OK starts it (state 30).
  static void StartModifyIn(GraphWindow* window) {
    // A failed ASSERT leaves just this helper, before state 30 is set, and the calling test goes
    // on. A test that depends on the start can check StateCode itself.
    ASSERT_EQ(StartModify(*window->Engine()), 0u);
    window->SetStateCode(30);
  }
  static void Key(GraphWindow* window, uint16_t code) {
    PegMessage key(kMsgKey, window, window);
    key.SetKey(code);
    // Delivered directly, so the key's effect can be read as soon as Key returns.
    window->HandleMessage(key);
  }
  static std::string Line(GraphWindow* window) {
    const char* text = window->TextLine()->DataGet();
    return text != nullptr ? text : "";
  }

  std::unique_ptr<qvtest::KitRun> run;
  QVMainFrame* frame = nullptr;
};

TEST_F(GraphWindowKeys, RightAddsTheStepToTheSelectedNumberAndEscLeavesTheFunctionAsStored) {
  const std::string stored = std::string("2") + kTimes + "x+1";
  graphtest::Store(1, 3123, stored.c_str());
  GraphWindow* window = Open();
  StartModifyIn(window);
  ASSERT_EQ(window->StateCode(), 30);
  EXPECT_EQ(Line(window), stored);
  // Selects the single character 2. The nudge turns it into 3 and must keep the selection on the
  // new digit, or the two left keys that follow would have no number to bring down to 1.
  window->TextLine()->SelectRange(0, 1);
  Key(window, 609);
  EXPECT_EQ(Line(window), std::string("3") + kTimes + "x+1");
  EXPECT_EQ(window->TextLine()->GetSelectionStart(), 0);
  EXPECT_EQ(window->TextLine()->GetSelectionEnd(), 1);
  Key(window, 608);
  Key(window, 608);
  EXPECT_EQ(Line(window), std::string("1") + kTimes + "x+1");
  Key(window, 27);
  EXPECT_NE(window->StateCode(), 30);
  EXPECT_EQ(Line(window), "");
  std::string text;
  // Reads function 1 back from the editor's records: the nudges changed the edit line, not the
  // stored function.
  EXPECT_TRUE(FindGraphFunctionByNumber(1, &text, nullptr, nullptr));
  EXPECT_EQ(GraphDisplayText(reinterpret_cast<const uint8_t*>(text.c_str())), stored);
}

TEST_F(GraphWindowKeys, ANudgeWithoutASelectionShowsNoItemChecked) {
  graphtest::Store(1, 3123, "x+1");
  GraphWindow* window = Open();
  StartModifyIn(window);
  // The text is put in afresh with no range selected afterwards, so the right key has no number to
  // change. Modify then ends instead of waiting in state 30.
  window->TextLine()->SetText("x+1");
  Key(window, 609);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back(), "ERROR!|No Item(s) Checked");
  EXPECT_NE(window->StateCode(), 30);
}

TEST_F(GraphWindowKeys, UpAndDownVisitOnlyFunctionsOfX) {
  graphtest::Store(1, 3123, "x");
  // Function 2 has another type, so down goes from 1 to 3 and then wraps to 1, and up from 1 wraps
  // back to 3.
  graphtest::Store(2, 3126, "y");
  graphtest::Store(3, 3123, "x^2");
  GraphWindow* window = Open();
  StartModifyIn(window);
  EXPECT_EQ(Line(window), "x");
  Key(window, 607);
  EXPECT_EQ(Line(window), "x^2");
  Key(window, 607);
  EXPECT_EQ(Line(window), "x");
  Key(window, 606);
  EXPECT_EQ(Line(window), "x^2");
}

TEST_F(GraphWindowKeys, BreakEndsTheAnimationWithTheValuesKept) {
  graphtest::Store(1, 3123, "x");
  SetRanges("1", "3", "1", "1", "3", "1");
  GraphWindow* window = Open();
  // Starts the dynamic graph without its dialog, so the ranges above are used directly; state 29
  // must be set by hand for the keys to reach the stepping.
  ASSERT_EQ(StartDynamicGraph(*window->Engine(), 204, false), 0u);
  window->SetStateCode(29);
  // The first right key only draws; then Auto with Break pressed: one
  // step, and the animation (or its drawing) ends there.
  Key(window, 609);
  EXPECT_EQ(Variable("a"), "1E+0");
  graphtable::SetDynamicGraphAuto(1);
  // The poll reports Break from the first time it is asked. An animation that ignored it would run
  // on past 2, so the value 2 shows that exactly one step was taken and kept.
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  Key(window, 609);
  // The poll is global and has to be removed, or later tests would find Break pressed.
  platform::SetBreakPoll(nullptr);
  EXPECT_EQ(Variable("a"), "2E+0");
}

}  // namespace
