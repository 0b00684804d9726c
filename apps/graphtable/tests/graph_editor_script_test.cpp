// The Graph & Table editor driven headless as the user drives it from the
// icon menu: typing into the lines, EXE, the type commands, the sheet tabs,
// Clear All and Built-In; what the editor shows is read from its dump and
// what it stored from main memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/graphtable/editor/graph_editor_window.h"
#include "apps/graphtable/editor/graph_notebook.h"
#include "apps/graphtable/editor/line_control.h"
#include "apps/graphtable/graph_table_application.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "platform/host_display.h"
#include "testing/kit_fixture.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/records/sheet_names.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "host/calculator_run.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"

namespace {

using graphtest::GraphTableScriptTest;
using graphtest::GraphTableTest;

// Each test may first put functions into main memory, then runs a list of script commands against
// the editor and searches the text that comes back. A "dump" command prints the editor's state at
// that moment, so its place in the script decides what is seen, and several dumps end up in one
// output. Stored asks main memory directly, which tells typed text from saved functions. Tests
// that press tabs, check boxes or relations first measure the points on a separate editor, then
// put the coordinates into the script.
class GraphEditorScript : public GraphTableScriptTest {
 protected:
  static bool Stored(const char* name) {
    uint8_t type = 0;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    return McsFindItem("system", name, &type, nullptr, &data, &size) == 0;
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
};

TEST_F(GraphEditorScript, AFunctionTypedIntoY1IsStoredShownAndTheFocusMovesOn) {
  // The codes spell x*x-1 followed by EXE (13).
  const std::string out = Run({"key 120", "key 42", "key 120", "key 45", "key 49", "key 13", "dump"});
  EXPECT_TRUE(Has(out, "editor sheet=1 type=3123")) << out;
  EXPECT_TRUE(Has(out, "tabs Sheet1|Sheet2|Sheet3|Sheet4|Sheet5")) << out;
  // A label ends in its relation once the line holds text and in a colon while it is empty. The
  // first number is the tick, here set by EXE, and the bytes C2 B7 are the UTF-8 middle dot shown
  // for the typed asterisk.
  EXPECT_TRUE(Has(out, "line 1 y1= 1 0 633F x\xc2\xb7x-1")) << out;
  EXPECT_TRUE(Has(out, "line 2 y2: 0 0 F986 ")) << out;
  EXPECT_TRUE(Has(out, "line 20 y20: 0 0 0000 ")) << out;
  EXPECT_TRUE(Has(out, "focus 2 1")) << out;
  EXPECT_TRUE(Has(out, "status Deg Real")) << out;
  EXPECT_TRUE(Stored("y1"));
}

TEST_F(GraphEditorScript, TypingChangesTheLabelWithoutStoring) {
  // Without EXE the label already turns from y1: to y1=, but the tick stays 0 and no item exists.
  const std::string out = Run({"key 120", "dump", "item system y1"});
  EXPECT_TRUE(Has(out, "line 1 y1= 0 0 633F x")) << out;
  EXPECT_TRUE(Has(out, "item system y1 missing")) << out;
}

TEST_F(GraphEditorScript, ClearingAStoredLineDeletesItAndResetsColourAndType) {
  graphtest::Store(1, 3127, "x", 0x0660);
  const std::string out = Run({"dump", "key 609", "key 8", "dump"});
  EXPECT_TRUE(Has(out, "line 1 y1> 1 0 0660 x")) << out;
  EXPECT_TRUE(Has(out, "line 1 y1: 0 0 633F ")) << out;
  EXPECT_FALSE(Stored("y1"));
}

TEST_F(GraphEditorScript, ExeOnAParametricLineGoesFromXtToYtToTheNextLine) {
  const std::string out = Run({"click 3124", "key 116", "key 13", "dump", "key 116", "key 13", "dump"});
  EXPECT_TRUE(Has(out, "focus 1 2")) << out;
  EXPECT_TRUE(Has(out, "line 1 xt1= 1 0 633F t | yt1= t")) << out;
  EXPECT_TRUE(Has(out, "focus 2 1")) << out;
  EXPECT_TRUE(Stored("xt1"));
  EXPECT_TRUE(Stored("yt1"));
}

TEST_F(GraphEditorScript, ExeInLineTwentyLeavesTheFocusWithTheWindow) {
  std::vector<std::string> script(19, "key 607");
  script.insert(script.end(), {"key 120", "key 13", "dump"});
  const std::string out = Run(script);
  EXPECT_TRUE(Has(out, "line 20 y20= 1 0 0000 x")) << out;
  EXPECT_TRUE(Has(out, "focus 0 0")) << out;
}

TEST_F(GraphEditorScript, TheTypeCommandsChangeOnlyEmptyLines) {
  graphtest::Store(1, 3123, "x");
  const std::string out = Run({"click 3125", "dump", "click 3199", "dump"});
  EXPECT_TRUE(Has(out, "editor sheet=1 type=3125")) << out;
  EXPECT_TRUE(Has(out, "line 1 y1= 1 0 633F x")) << out;
  EXPECT_TRUE(Has(out, "line 2 r2: 0 0 F986 ")) << out;
  EXPECT_TRUE(Has(out, "editor sheet=1 type=3199")) << out;
  // The shade type's hint replaces the setup fields until another type.
  EXPECT_TRUE(Has(out, "status  ")) << out;
  // A fresh run enters the type that shows the hint and leaves it again, to show that the setup
  // fields come back.
  const std::string again = Run({"click 3199", "click 3123", "dump"});
  EXPECT_TRUE(Has(again, "status Deg Real")) << again;
}

TEST_F(GraphEditorScript, ASyntaxErrorStopsTheDrawButtonAndKeepsTheLineUnticked) {
  // "x+" does not convert: the box shows, y2 is not stored.
  const std::string out = Run({"key 120", "key 43", "click 3097", "key 607", "key 120", "dump"});
  EXPECT_FALSE(Boxes().empty());
  EXPECT_FALSE(Stored("y1"));
  EXPECT_TRUE(Has(out, "line 1 y1= 0 0 633F x+")) << out;
  // The next test finds this text when the graph window opens, so its absence shows that the
  // failed line stopped the draw command.
  EXPECT_EQ(out.find("graph kind=204"), std::string::npos) << out;
}

TEST_F(GraphEditorScript, TheDrawButtonStoresTheLinesAndOpensTheGraphWindowBelow) {
  // No EXE is sent, so the item found afterwards was stored by the draw command itself.
  const std::string out = Run({"key 120", "click 3097", "dump"});
  EXPECT_TRUE(Stored("y1"));
  EXPECT_NE(out.find("graph kind=204 state=1 layout=half"), std::string::npos) << out;
}

TEST_F(GraphEditorScript, BuiltInInsertsTheTemplateIntoTheFocusedField) {
  const std::string out = Run({"click 3143", "dump"});
  // The tick is still 0: the template is only placed in the field, just like typed text, and is
  // not stored yet.
  EXPECT_TRUE(Has(out, "line 1 y1= 0 0 633F a\xc2\xb7x+b")) << out;
}

TEST_F(GraphEditorScript, ClearAllEndsOnSheetOneWithDefaults) {
  graphtest::Store(1, 3123, "x");
  graphtest::Store(25, 3123, "x");
  // This index counts from 0 while the dump counts sheets from 1. Starting on the second sheet and
  // changing the type make the return to sheet 1 and type 3123 visible.
  graphtable::SetGraphSheetIndex(1);
  const std::string out = Run({"click 3125", "click 1914", "dump"});
  EXPECT_TRUE(Has(out, "editor sheet=1 type=3123")) << out;
  EXPECT_TRUE(Has(out, "line 1 y1: 0 0 633F ")) << out;
  EXPECT_FALSE(Stored("y1"));
  EXPECT_FALSE(Stored("y25"));
  EXPECT_EQ(graphtable::GetGraphSheetIndex(), 0);
}

TEST_F(GraphEditorScript, ALongStoredFunctionSurvivesTheEditorUntouched) {
  // The text grows by two characters from a length of 1, so the loop ends at 601.
  std::string text = "x";
  while (text.size() < 600) text += "+x";
  graphtest::Store(1, 3123, text.c_str());
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("system", "y1", &type, nullptr, &data, &size), 0);
  // The bytes are copied before the run, so the comparison does not rest on a pointer into memory
  // that the script may change; the item is looked up again afterwards.
  const std::vector<uint8_t> before(data, data + size);
  Run({"click 3125", "click 3102", "close"});
  ASSERT_EQ(McsFindItem("system", "y1", &type, nullptr, &data, &size), 0);
  EXPECT_EQ(std::vector<uint8_t>(data, data + size), before);
}

}  // namespace

namespace {

// The centre of a sheet's tab ("X Y"), as the editor lays out its notebook.
std::string TabPoint(int page) {
  qvtest::KitRun kit;
  auto* frame = new graphtable::GraphTableAplWindow(PegRect::Make(0, 0, 319, 527));
  kit.manager().AddChild(frame, false);
  kit.Flush();
  graphtable::GraphNoteBook* book = frame->Editor()->Notebook();
  // Half a tab width is added to reach the middle: page 0 gives left + width / 2 and page 1 gives
  // left + width + width / 2. The height lies halfway between the top of the notebook and the top
  // of its page area.
  const int x = book->outer.left + book->TabWidth() * page + book->TabWidth() / 2;
  const int y = (book->outer.top + book->PageArea().top) / 2;
  // The book belongs to the frame, so its rectangles must be read before this call.
  kit.manager().Destroy(frame, false);
  return std::to_string(x) + " " + std::to_string(y);
}

TEST_F(GraphEditorScript, TabsSwitchSheetsAndTheCurrentTabRenames) {
  const std::string second = TabPoint(1), first = TabPoint(0);
  graphtest::Store(21, 3123, "x");
  // Sheet 2 shows y21; typing on it and going back to sheet 1 stores y22.
  const std::string out = Run({"down " + second, "up " + second, "dump", "key 607", "key 120", "down " + first,
                               "up " + first, "dump", "down " + first, "up " + first, "dump"});
  EXPECT_TRUE(Has(out, "editor sheet=2 type=3123")) << out;
  EXPECT_TRUE(Has(out, "line 1 y21= 1 0 633F x")) << out;
  EXPECT_TRUE(Stored("y22"));
  EXPECT_TRUE(Has(out, "editor sheet=1 type=3123")) << out;
  EXPECT_EQ(graphtable::GetGraphSheetIndex(), 0);
  // The press and release on the current tab opened the rename dialog.
  EXPECT_NE(out.find("field 3002"), std::string::npos) << out;
}

TEST_F(GraphEditorScript, ALineThatDoesNotConvertKeepsTheSheet) {
  const std::string second = TabPoint(1);
  // "x+" cannot be stored, and leaving a sheet stores its lines first, so the press brings up a
  // box and sheet 1 stays.
  const std::string out = Run({"key 120", "key 43", "down " + second, "up " + second, "dump"});
  EXPECT_FALSE(Boxes().empty());
  EXPECT_TRUE(Has(out, "editor sheet=1 type=3123")) << out;
}

TEST_F(GraphEditorScript, ARenamedSheetKeepsItsNameAndDefaultNameRestoresIt) {
  const std::string first = TabPoint(0);
  // The first dump follows the rename, so the line with "Sheet1" can come only from the second
  // dump, after command 3154. The typed letters replace the old name instead of being added to it.
  const std::string out = Run({"down " + first, "up " + first, "key 65", "key 66", "click 1002", "dump", "click 3154",
                               "dump"});
  EXPECT_TRUE(Has(out, "tabs AB|Sheet2|Sheet3|Sheet4|Sheet5")) << out;
  EXPECT_TRUE(Has(out, "tabs Sheet1|Sheet2|Sheet3|Sheet4|Sheet5")) << out;
}

TEST_F(GraphEditorScript, DefaultSetupResetsTheTypeToYAndRebuildsTheSheet) {
  // The polar type is chosen first because the editor starts with 3123; otherwise the reset would
  // change nothing that the dump shows.
  const std::string out = Run({"click 3125", "command 1907", "dump"});
  EXPECT_TRUE(Has(out, "editor sheet=1 type=3123")) << out;
  EXPECT_TRUE(Has(out, "line 2 y2: 0 0 F986 ")) << out;
}

// Points of line k's check box and relation strip ("X Y"), as the editor
// lays out the current sheet.
struct LinePoints {
  std::string checkBox;
  std::string relation;
};

LinePoints LinePointsOf(int k) {
  qvtest::KitRun kit;
  auto* frame = new graphtable::GraphTableAplWindow(PegRect::Make(0, 0, 319, 527));
  kit.manager().AddChild(frame, false);
  kit.Flush();
  // k counts from 1 and the list from 0, so k = 2 reads entry 1; k must name an existing line.
  graphtable::LineControl* line = frame->Editor()->Notebook()->Lines()[static_cast<size_t>(k - 1)];
  const int y = (line->outer.top + line->outer.bottom) / 2;
  // The check box is hit 8 pixels inside the line's left edge and the relation 6 pixels left of
  // the first field, both at half the line's height.
  LinePoints points{std::to_string(line->outer.left + 8) + " " + std::to_string(y),
                    std::to_string(line->FirstField()->outer.left - 6) + " " + std::to_string(y)};
  kit.manager().Destroy(frame, false);
  return points;
}

TEST_F(GraphEditorScript, TheCheckBoxTicksOnlyALineThatConverts) {
  graphtest::Store(1, 3123, "x");
  const LinePoints one = LinePointsOf(1), two = LinePointsOf(2);
  const std::string out = Run({"down " + one.checkBox, "up " + one.checkBox, "down " + two.checkBox,
                               "up " + two.checkBox, "dump", "item system y1"});
  EXPECT_TRUE(Has(out, "line 1 y1= 0 0 633F x")) << out;
  EXPECT_TRUE(Has(out, "line 2 y2: 0 0 F986 ")) << out;
}

TEST_F(GraphEditorScript, TheRelationOpensTheTypeDialogOnlyOnYAndXLines) {
  graphtest::Store(1, 3123, "x");
  graphtest::Store(2, 3125, "1");
  // The points are measured after both functions are stored, because the relation's place depends
  // on where the line's first field begins.
  const LinePoints one = LinePointsOf(1), two = LinePointsOf(2);
  const std::string polar = Run({"down " + two.relation, "up " + two.relation, "dump"});
  EXPECT_TRUE(Has(polar, "line 2 r2= 1 0 633F 1")) << polar;
  // On y1= the dialog opens; choosing y> and OK changes the line's type.
  const std::string out = Run({"down " + one.relation, "up " + one.relation, "dump", "tap 3127", "tap 1002",
                               "dump"});
  EXPECT_TRUE(Has(out, "line 1 y1> 1 5 633F x")) << out;
}

TEST_F(GraphEditorScript, ClearSheetDeletesTheSheetsFunctionsOnly) {
  graphtest::Store(1, 3123, "x");
  graphtest::Store(21, 3123, "x");
  // Function 21 belongs to the second sheet, so clearing the current first sheet must leave it in
  // memory.
  const std::string out = Run({"click 3156", "dump"});
  EXPECT_TRUE(Has(out, "line 1 y1: 0 0 633F ")) << out;
  EXPECT_FALSE(Stored("y1"));
  EXPECT_TRUE(Stored("y21"));
}

TEST_F(GraphEditorScript, ParamTypeAddsSecondFieldsToEmptyLinesOnly) {
  graphtest::Store(1, 3123, "x");
  const std::string out = Run({"click 3124", "dump"});
  EXPECT_TRUE(Has(out, "line 1 y1= 1 0 633F x")) << out;
  EXPECT_TRUE(Has(out, "line 2 xt2: 0 0 F986  | yt2: ")) << out;
}

TEST_F(GraphEditorScript, BuiltInWithTheFocusOutsideTheFieldsInsertsNothing) {
  std::vector<std::string> script(19, "key 607");
  script.insert(script.end(), {"key 13", "click 3143", "dump"});
  const std::string out = Run(script);
  EXPECT_TRUE(Has(out, "focus 0 0")) << out;
  EXPECT_EQ(out.find("a\xc2\xb7x+b"), std::string::npos) << out;
}

TEST_F(GraphEditorScript, SaveAndOpenGraphMemoryThroughTheFileMenu) {
  graphtest::Store(1, 3123, "x");
  Run({"click 3142", "type GM", "tap 1002"});
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("main", "GM", &type, nullptr, &data, &size), 0);
  EXPECT_EQ(type, 80);
  // With the functions gone, the y1 shown after opening can come only from the saved GM item.
  graphtable::DeleteAllGraphFunctions();
  // OK is tapped without choosing a name, so the dialog must already offer GM.
  const std::string out = Run({"click 3141", "tap 1002", "dump"});
  EXPECT_TRUE(Has(out, "line 1 y1= 1 0 633F x")) << out;
}

TEST_F(GraphEditorScript, DefaultSheetNamesFollowTheLanguageTypedNamesStay) {
  // Names written while another language's base word was current.
  ASSERT_EQ(graphtable::WriteSheetElement(graphtable::kSheetRecord, 0, "Blatt1"), 0);
  ASSERT_EQ(graphtable::WriteSheetElement(graphtable::kSheetRecord, 1, "Mine"), 0);
  ASSERT_EQ(graphtable::WriteSheetElement(graphtable::kSheetRecord, 2, "Blatt3"), 0);
  ASSERT_EQ(graphtable::WriteSheetElement(graphtable::kSheetRecord, graphtable::kSheetBaseWordIndex, "Blatt"), 0);
  // Opening the editor is enough to replace the names built on the old word; no command is sent
  // for it.
  const std::string out = Run({"dump"});
  EXPECT_TRUE(Has(out, "tabs Sheet1|Mine|Sheet3|Sheet4|Sheet5")) << out;
}

// Message 66 turns the screen with a drawing bracket left open until the
// redraw after the turn; the editor keeps its lines.
TEST_F(GraphEditorScript, TheTurnToLandscapeEndsAtTheNextRedraw) {
  // The callback captures nothing, so it hands its results back through static locals.
  static uint16_t nestingBefore, nestingDuring, nestingAfter;
  static bool landscape, portraitAgain;
  RunHeadlessScript({}, "", [](PegPresentationManager* manager) {
    graphtable::LaunchGraphTableApplication(manager);
    QVModuleWindow* editor = GetMainFrame()->ActiveWindow();
    PegScreen* screen = PegGetScreen();
    // The nesting is measured relative to this value, so brackets that are already open do not
    // disturb the check.
    nestingBefore = screen->DrawNesting();
    editor->HandleMessage(PegMessage(kMsgRotationError, editor));
    nestingDuring = screen->DrawNesting();
    landscape = platform::LcdWidth() > platform::LcdHeight();
    editor->HandleMessage(PegMessage(kMsgRedraw, editor));
    nestingAfter = screen->DrawNesting();
    // Turning back checks the way to portrait and also keeps a landscape display from being left
    // to later tests.
    editor->HandleMessage(PegMessage(kMsgOrientationB, editor));
    portraitAgain = platform::LcdWidth() < platform::LcdHeight();
  }, nullptr);
  EXPECT_EQ(nestingDuring, nestingBefore + 1);
  EXPECT_TRUE(landscape);
  EXPECT_EQ(nestingAfter, nestingBefore);
  EXPECT_TRUE(portraitAgain);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
