// The table window driven headless as the user drives it from the editor:
// the range dialog and the table button, the cursor keys, the empty table,
// the derivative headers, T-Fact's row commands, a typed variable value,
// the graph's point, dropped functions and Link; its grid's scroll bars
// and brackets; and the range dialog's fields and checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/graphtable/graph_table_application.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "host/calculator_run.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "platform/host_display.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/table/dialogs/dialog_buttons.h"
#include "plot/table/dialogs/input_range_dialog.h"
#include "plot/table/dialogs/line_edit.h"
#include "plot/table/function_table.h"
#include "plot/table/table_scroll_window.h"
#include "plot/table/table_window.h"
#include "storage/memory/element_variables.h"
#include "system/applications.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"
#include "testing/kit_fixture.h"

namespace {

using graphtable::TableWindow;
using graphtest::GraphTableScriptTest;

OBCD TableNumber(const char* text) {
  OBCD x{};
  BcdFromText(text, &x);
  return x;
}

// The range is read when the table is built, so a test calls this before it opens the window or
// makes it rebuild.
void SetTableRange(const char* start, const char* end, const char* step) {
  shell::WriteSystemValue(graphtable::kTableStartName, TableNumber(start).b);
  shell::WriteSystemValue(graphtable::kTableEndName, TableNumber(end).b);
  shell::WriteSystemValue(graphtable::kTableStepName, TableNumber(step).b);
}

bool TableBoxed(const char* text) {
  for (const std::string& box : graphtest::GraphTableTest::Boxes())
    if (box.find(text) != std::string::npos) return true;
  return false;
}

// The application launched, the table window opened by the editor's Table
// command (built), then the body run on it.
template <typename Body>
void WithTable(Body body) {
  // The lambda below captures nothing, so the body reaches it through this static pointer. The
  // body is a parameter of this function and stays alive until the run has returned.
  static Body* run = nullptr;
  run = &body;
  RunHeadlessScript({}, "", [](PegPresentationManager* manager) {
    graphtable::LaunchGraphTableApplication(manager);
    // 3102 is the Table command and builds the table as the window opens. Opening by the window
    // kind 205 instead takes over a stored table.
    auto* window = static_cast<TableWindow*>(shell::CreateModuleWindow(3102, nullptr, true, 0));
    (*run)(*window);
  }, nullptr);
}

int32_t StoredRows() {
  uint16_t rows = 0, columns = 0;
  // A matrix whose size cannot be read counts as 0 rows, so a deleted table and an empty one look
  // the same to the tests.
  return McsGetMatrixSize("system", graphtable::kTableResultName, nullptr, nullptr, nullptr, &rows, &columns) == 0
             ? rows
             : 0;
}

std::string TableCell(int32_t row, int32_t column) {
  OBCD v{};
  graphtable::ReadSystemMatrixElement(graphtable::kTableResultName, row, column, &v);
  char text[48];
  BcdToText(&v, text, sizeof text);
  return text;
}

class TableScript : public GraphTableScriptTest {
 protected:
  void TearDown() override {
    // The host display is reset before the base fixture is taken down, so no window mode or size
    // passes to the next test.
    platform::ResetHostDisplay();
    GraphTableScriptTest::TearDown();
  }
};

TEST_F(TableScript, TheRangeDialogAndTheTableButtonBuildTheTableAndTheCursorKeysMove) {
  // The first five keys type x*x-1 and 13 enters it. After the range dialog opens, the keys enter
  // -1, 1 and 0.5, each ended by 13, and 1002 confirms. From -1 to 1 in steps of 0.5 there are
  // five rows.
  const std::string out = Run({"key 120", "key 42", "key 120", "key 45", "key 49", "key 13", "click 3005", "key 45",
                               "key 49", "key 13", "key 49", "key 13", "key 48", "key 46", "key 53", "key 13",
                               "click 1002", "click 3102", "dump", "key 607", "key 609", "dump"});
  const std::string first =
      "table 205 rows=5 columns=2 top=1 first=1 cursor=1,1 var=1 state=3114\nheader x|y1\nrow 1 -1|0\n"
      "row 2 -0.5|-0.75\nrow 3 0|-1\nrow 4 0.5|-0.75\nrow 5 1|0\nvalue -1\ntitle \n";
  EXPECT_NE(out.find(first), std::string::npos) << out;
  const size_t second = out.find("table 205 rows=5 columns=2 top=1 first=1 cursor=2,2 var=0 state=3114\n");
  ASSERT_NE(second, std::string::npos) << out;
  // Starts at the second dump. There the cursor is on row 2, column 2, where x is -0.5 and the
  // value is 0.25 - 1 = -0.75.
  EXPECT_NE(out.find("value -0.75\ntitle y1=x\xc2\xb7x-1\n", second), std::string::npos) << out;
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TableScript, WithoutASelectedFunctionTheTableShowsOneNullRow) {
  const std::string out = Run({"click 3102", "dump"});
  EXPECT_TRUE(TableBoxed("No Item(s) Checked"));
  EXPECT_TRUE(Has(out, "header x|y")) << out;
  EXPECT_TRUE(Has(out, "row 1 Null|Null")) << out;
  EXPECT_TRUE(Has(out, "value ")) << out;
  EXPECT_TRUE(Has(out, "title ")) << out;
  // The matrix part of the dump is empty, yet one row is drawn and the cursor stays at 1,1, so the
  // cursor keeps a valid place without a function.
  EXPECT_TRUE(Has(out, "table 205 rows=1 columns=2 top=1 first=1 cursor=1,1 var=1 state=0")) << out;
}

TEST_F(TableScript, WithDerivativesTheHeadersCarryThePrimeBeforeTheNumber) {
  graphtest::Store(1, 3123, "x^2");
  graphtest::Store(2, 3123, "2x");
  shell::SetSetupFlag(graphtable::kSetupDerivative, 1);
  shell::SetSetupFlag(graphtable::kSetupTableColumns, 2);
  SetTableRange("0", "1", "1");
  // Four steps right lead from the x column to the fifth column. Four columns fit, so the view
  // scrolls by one while x stays at the left.
  const std::string out = Run({"click 3102", "dump", "key 609", "key 609", "key 609", "key 609", "dump"});
  // The literal is split after the prime, since a hex escape takes in all hex digits that follow,
  // and the 1 would become part of it.
  EXPECT_TRUE(Has(out, "header x|y1|y\xe2\x80\xb2" "1|y2")) << out;
  EXPECT_TRUE(Has(out, "header x|y\xe2\x80\xb2" "1|y2|y\xe2\x80\xb2" "2")) << out;
  // For x = 1 the scrolled row shows the derivative of x², then 2x and its derivative, which are
  // all 2.
  EXPECT_TRUE(Has(out, "row 2 1|1|2|2")) << out;
  EXPECT_TRUE(Has(out, "title dy/dx")) << out;
}

TEST_F(TableScript, ATypedValueOnTheVariableColumnRecomputesThatRow) {
  graphtest::Store(1, 3123, "x^2-1");
  SetTableRange("0", "2", "1");
  // One step down goes to x = 1, where key 51 types a 3 that 1002 confirms. The row becomes 3² - 1
  // = 8, and the next row keeps its 2, so the later values do not follow the step.
  const std::string out = Run({"click 3102", "key 607", "key 51", "click 1002", "dump"});
  EXPECT_TRUE(Has(out, "row 2 3|8")) << out;
  EXPECT_TRUE(Has(out, "row 3 2|3")) << out;
}

TEST_F(TableScript, AddAndInsertCopyTheCursorRowAndDeleteRemovesIt) {
  graphtest::Store(1, 3123, "x^2");
  SetTableRange("1", "3", "1");
  // The x values run 1,2,3, then 1,2,2,3 after Add and 1,2,2,2,3 after Insert. Two deletions at
  // row 3 bring back 1,2,3.
  const std::string out = Run({"click 3102", "key 607", "click 3116", "dump", "click 3117", "dump", "click 3118",
                               "click 3118", "dump"});
  // Add: the copy below, the cursor moves onto it.
  EXPECT_TRUE(Has(out, "table 205 rows=4 columns=2 top=1 first=1 cursor=1,3 var=1 state=3114")) << out;
  EXPECT_TRUE(Has(out, "row 3 2|4")) << out;
  // Insert: a copy before, the cursor stays on the new row.
  EXPECT_TRUE(Has(out, "table 205 rows=5 columns=2 top=1 first=1 cursor=1,3 var=1 state=3114")) << out;
  EXPECT_TRUE(Has(out, "table 205 rows=3 columns=2 top=1 first=1 cursor=1,3 var=1 state=3114")) << out;
  // The cursor is still on row 3 after the deletions, and the original last row has moved up to
  // it.
  EXPECT_TRUE(Has(out, "row 3 3|9")) << out;
}

TEST_F(TableScript, AddOnAFullTableAndDeleteOnOneRowDoNothing) {
  graphtest::Store(1, 3123, "x");
  // Start and end are equal, so the table has one row, and Delete must leave it.
  SetTableRange("1", "1", "1");
  Run({"click 3102", "click 3118"});
  EXPECT_EQ(StoredRows(), 1);
  // A full table, as a stored one found when the window opens.
  static int32_t rows = 0;
  RunHeadlessScript({}, "", [](PegPresentationManager* manager) {
    graphtable::LaunchGraphTableApplication(manager);
    // The matrix is created after the launch and before the window opens, so the window finds it
    // as an existing table of 9999 rows.
    McsCreateMatrix("system", graphtable::kTableResultName, 12, 9999, 2, kElementReal);
    // No change since the table window last looked (a change deletes the table).
    shell::TestAndClearChangeFlag(kTableWindowKind);
    auto* window = static_cast<TableWindow*>(shell::CreateModuleWindow(205, nullptr, true, 0));
    // Add and Insert are called directly on the window. Both its own row count and the stored
    // matrix are checked afterwards, because an edit would have to change the two together.
    window->EditRow(3116);
    window->EditRow(3117);
    rows = window->tableRows;
  }, nullptr);
  EXPECT_EQ(rows, 9999);
  EXPECT_EQ(StoredRows(), 9999);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TableScript, TheGraphsPointIsAppendedAsTheLastRow) {
  graphtest::Store(1, 3123, "x^2");
  SetTableRange("1", "6", "1");
  static int32_t top = 0, cursor = 0;
  WithTable([](TableWindow& t) {
    // The range gives six rows, and the point x = 1.5 becomes row 7 although it lies between the
    // first two values: appended rows are not sorted in.
    t.AddGraphPoint(TableNumber("1.5"), 0x108);
    t.AddGraphPoint(TableNumber("9"), 0x409);  // another family: refused
    top = t.topRow;
    cursor = t.cursorRow;
  });
  EXPECT_EQ(StoredRows(), 7);
  EXPECT_EQ(TableCell(7, 1), "1.5E+0");
  EXPECT_EQ(TableCell(7, 2), "2.25E+0");
  // cursorRow counts from 1 within the visible part, so topRow + cursorRow - 1 is the row in the
  // table. The cursor has followed the new point.
  EXPECT_EQ(top + cursor - 1, 7);
}

TEST_F(TableScript, DropsAreRefusedOnParametricTablesAndFromThirtyFunctionsAndLinkWantsNumbers) {
  graphtest::Store(1, 3123, "x");
  SetTableRange("1", "2", "1");
  static size_t count = 0;
  static bool graphOpened = true;
  // Link asks the factory for the graph window with the link cursor.
  shell::RegisterModuleWindow(3009, [](uint16_t, QVMainFrame*, bool, intptr_t) -> QVModuleWindow* {
    graphOpened = true;
    return nullptr;
  });
  WithTable([](TableWindow& t) {
    // The table already holds the stored function, so the limit of 30 is reached with the 29th
    // drop and the last two add nothing.
    for (int i = 0; i < 31; ++i) t.DropFunction("x");
    count = t.Table().functions.size();
    // Cleared just before the Link command, so a true value afterwards can come from that command
    // alone.
    graphOpened = false;
    t.HandleMessage(PegMessage(PegSignalType(3009, kSignalClicked), &t));
  });
  EXPECT_EQ(count, 30u);
  EXPECT_FALSE(graphOpened);
  // Type 1 makes the table parametric, with one pair of expressions stored as its single function.
  // The dropped x must leave the count at 1.
  shell::SetSetupFlag(graphtable::kSetupTableType, 1);
  graphtest::Store(2, 3124, "t", 0x633F, "t^2");
  WithTable([](TableWindow& t) {
    t.DropFunction("x");
    count = t.Table().functions.size();
    graphOpened = false;
    t.HandleMessage(PegMessage(PegSignalType(3009, kSignalClicked), &t));
  });
  EXPECT_EQ(count, 1u);
  EXPECT_TRUE(graphOpened);
}

TEST_F(TableScript, OneStepOfTheVerticalBarKeepsTheCursorOnItsRow) {
  graphtest::Store(1, 3123, "x");
  SetTableRange("1", "10", "1");
  static int32_t before = 0, after = 0, top = 0;
  WithTable([](TableWindow& t) {
    t.HandleMessage([&] {
      PegMessage down(kMsgKey, &t);
      down.SetKey(607);
      return down;
    }());
    t.HandleMessage([&] {
      PegMessage down(kMsgKey, &t);
      down.SetKey(607);
      return down;
    }());
    // The row in the table and not the row on the screen is compared: two steps down from row 1
    // give 3.
    before = t.topRow + t.cursorRow - 1;
    PegScrollInfo info = t.Grid()->VBar()->ScrollInfo();
    // The scroll info is a copy, so the raised position has to be set back into the bar before the
    // grid is told of the click.
    info.current = static_cast<int16_t>(info.current + 1);
    t.Grid()->VBar()->SetScrollInfo(info);
    t.Grid()->HandleMessage(PegMessage(PegSignalType(graphtable::kTableVScrollId, kSignalClicked), t.Grid()));
    after = t.topRow + t.cursorRow - 1;
    top = t.topRow;
  });
  EXPECT_EQ(before, 3);
  EXPECT_EQ(after, 3);
  // The view starts one row lower and the table row is still 3, so the cursor has moved up one row
  // on the screen.
  EXPECT_EQ(top, 2);
}

TEST_F(TableScript, AShortTableDrawsClosedBracketsWithTheLowerTicksUnderItsLastRow) {
  graphtest::Store(1, 3123, "x");
  SetTableRange("1", "3", "1");
  static uint16_t upright = 0, tick = 0, below = 0, right = 0;
  static int32_t shown = 0;
  WithTable([](TableWindow& t) {
    PegScreen* screen = PegGetScreen();
    const int32_t L = t.Grid()->outer.left, T = t.Grid()->outer.top;
    // The lower end of the brackets: with three rows from row 1 this is 3 - 1 + 2 = 4 cell
    // heights, the header and the rows, below the 25 pixels at the top of the grid.
    const int32_t yb = (t.tableRows - t.topRow + 2) * t.cellHeight + 25 + T - 1;
    // The right edge after the two columns, x and y1; the pixel one to its right belongs to the
    // right bracket.
    const int32_t x = L + 4 + t.cellWidth * 2;
    shown = t.shownRows;
    upright = screen->GetPixelRaw(static_cast<int16_t>(L + 2), static_cast<int16_t>(yb - 4));
    tick = screen->GetPixelRaw(static_cast<int16_t>(L + 5), static_cast<int16_t>(yb));
    // Four pixels below the ticks the bracket colour must be gone. A bracket running on to the
    // bottom of the grid would still show it here.
    below = screen->GetPixelRaw(static_cast<int16_t>(L + 2), static_cast<int16_t>(yb + 4));
    right = screen->GetPixelRaw(static_cast<int16_t>(x + 1), static_cast<int16_t>(yb));
  });
  // More rows fit than the three the table has, so its end lies inside the grid. Without that the
  // check below the ticks would mean nothing.
  EXPECT_GE(shown, 5);
  EXPECT_EQ(upright, 0x633F);
  EXPECT_EQ(tick, 0x633F);
  EXPECT_EQ(right, 0x633F);
  EXPECT_NE(below, 0x633F);
}

TEST_F(TableScript, GConnectShowsTheGraphWindowBesideTheTable) {
  graphtest::Store(1, 3123, "x");
  SetTableRange("1", "2", "1");
  static bool both = false;
  WithTable([](TableWindow& t) {
    t.HandleMessage(PegMessage(PegSignalType(3109, kSignalClicked), &t));
    QVMainFrame* frame = GetMainFrame();
    // The pointer is compared as well as looked up: the table window must be the same object and
    // not one opened again.
    both = frame->FindWindowByKind(kGraphWindowKind) != nullptr && frame->FindWindowByKind(205) == &t;
  });
  EXPECT_TRUE(both);
}

TEST_F(TableScript, TableToListStoresNumbersAndUndefinedAsItsExpressionImage) {
  graphtest::Store(1, 3123, "1/x");
  SetTableRange("-1", "1", "1");
  static int32_t code = -1;
  WithTable([](TableWindow& t) {
    PegMessage right(kMsgKey, &t);
    right.SetKey(609);
    // The cursor moves from x to y1 first, as the column to be stored is the one under the cursor.
    t.HandleMessage(right);
    // The target list is made beforehand with one element for each table row, and the store then
    // fills it.
    McsCreateList("main", "tl", 12, static_cast<uint32_t>(t.tableRows), kElementReal);
    code = t.StoreColumnToList("main", "tl");
  });
  EXPECT_EQ(code, 0);
  uint8_t type = 0;
  OBCD first{};
  ASSERT_EQ(McsReadListElement("main", "tl", 12, 0, &type, first.b), 0);
  EXPECT_EQ(type, kElementReal);
  char text[48];
  BcdToText(&first, text, sizeof text);
  EXPECT_STREQ(text, "-1E+0");
  uint32_t size = 0;
  uint8_t* data = nullptr;
  // Index 1 is the second element, for x = 0, where 1/x is undefined. It is stored as an
  // expression image, so the list mixes numbers with another element type.
  ASSERT_EQ(McsGetListElement("main", "tl", 1, &size, &data, &type), 0);
  EXPECT_EQ(type, kElementImage);
  EXPECT_EQ(size % 4, 0u);
  EXPECT_GT(size, 0u);
}

TEST_F(TableScript, AFailedRebuildOnResizeEmptiesTheTableAndIsShown) {
  graphtest::Store(1, 3123, "x");
  SetTableRange("1", "3", "1");
  // Both statics start at 1, so the zeros expected below must have been written by the body.
  static uint32_t state = 1;
  static size_t functions = 1;
  WithTable([](TableWindow& t) {
    // The derivative setting changes and the range goes bad before the resize.
    shell::SetSetupFlag(graphtable::kSetupDerivative, 1);
    // A step of 0 cannot lead from 1 to 3. The derivative setting changed above makes the resize
    // rebuild the table, and the rebuild then meets this bad range.
    shell::WriteSystemValue(graphtable::kTableStepName, TableNumber("0").b);
    PegRect r = t.outer;
    // The rectangle is a copy of the outer one made ten pixels shorter, so Resize gets a real
    // change of size.
    r.bottom = static_cast<int16_t>(r.bottom - 10);
    t.Resize(r);
    state = t.TableState();
    functions = t.Table().functions.size();
  });
  EXPECT_EQ(state, 0u);
  EXPECT_EQ(functions, 0u);
  EXPECT_EQ(StoredRows(), 0);
  EXPECT_TRUE(TableBoxed("Invalid Table Input Value"));
}

class TableGridTest : public graphtest::GraphTableTest {
 protected:
  void SetUp() override {
    GraphTableTest::SetUp();
    kit_ = std::make_unique<qvtest::KitRun>();
  }
  void TearDown() override {
    kit_.reset();
    platform::ResetHostDisplay();
    GraphTableTest::TearDown();
  }
  std::unique_ptr<qvtest::KitRun> kit_;
};

TEST_F(TableGridTest, InSmallLandscapeTheHorizontalBarGoes) {
  platform::SetWindowMode(2);
  platform::LcdWidth() = 528;
  platform::LcdHeight() = 320;
  // The two heights lie on either side of the limit: at 174 the horizontal bar is gone, at 175 it
  // is shown.
  for (int height : {174, 175}) {
    graphtable::TableScrollWindow grid(PegRect::Make(0, 0, 400, 200), 1, graphtable::TableVariant::kFunctions);
    grid.Resize(PegRect::Make(0, 0, 400, static_cast<int16_t>(200)));
    // The border is measured on the grid itself, because Resize takes the outer size while the
    // limit counts the client height.
    const int16_t inset = static_cast<int16_t>(grid.client.top - grid.outer.top);
    // The edges are inclusive, hence the minus 1. With a border of 1 and a height of 174 the outer
    // bottom is 175, and the client runs from 1 to 174.
    grid.Resize(PegRect::Make(0, 0, 400, static_cast<int16_t>(height - 1 + 2 * inset)));
    ASSERT_EQ(grid.client.bottom - grid.client.top + 1, height);
    EXPECT_EQ(grid.HBarShown(), height == 175) << height;
    // The vertical bar ends 23 pixels above the client bottom to leave room for the horizontal
    // one. Without it, the bar reaches 2 pixels past the bottom.
    EXPECT_EQ(grid.VBar()->outer.bottom, height == 175 ? grid.client.bottom - 23 : grid.client.bottom + 2);
  }
}

class RangeDialogTest : public TableGridTest {
 protected:
  static PegMessage Signal(PegThing* to, uint16_t id, uint8_t signal) { return PegMessage(PegSignalType(id, signal), to); }
  static std::string Stored(const char* name) {
    OBCD v{};
    shell::ReadSystemValue(name, v.b);
    char text[48];
    BcdToText(&v, text, sizeof text);
    return text;
  }
};

TEST_F(RangeDialogTest, OkWithAnEmptiedFieldKeepsItsValueAndExeShowsTheNumber) {
  SetTableRange("1", "5", "1");
  auto* dialog = new graphtable::InputRangeDialog(graphtable::kTableStartName, graphtable::kTableEndName,
                                                  graphtable::kTableStepName);
  kit_->manager().AddChild(dialog, false);
  PegSetFocus(dialog->Field(graphtable::kRangeStartId));
  dialog->Field(graphtable::kRangeStartId)->SetText("1/2");
  // Signal 13 on a field replaces 1/2 by its value and moves on to the end field, which may pass
  // the focus to a child.
  dialog->HandleMessage(Signal(dialog, graphtable::kRangeStartId, 13));
  EXPECT_STREQ(dialog->Field(graphtable::kRangeStartId)->DataGet(), "0.5");
  PegThing* focus = kit_->manager().GetFocus();
  EXPECT_TRUE(focus == dialog->Field(graphtable::kRangeEndId) ||
              dialog->Field(graphtable::kRangeEndId)->IsAncestorOf(focus));
  PegSetFocus(dialog->Field(graphtable::kRangeStepId));
  // The step is the last field, so the focus must leave it instead of staying there.
  dialog->HandleMessage(Signal(dialog, graphtable::kRangeStepId, 13));
  focus = kit_->manager().GetFocus();
  EXPECT_FALSE(focus == dialog->Field(graphtable::kRangeStepId) ||
               dialog->Field(graphtable::kRangeStepId)->IsAncestorOf(focus));
  dialog->Field(graphtable::kRangeEndId)->SetText("");
  // The start was evaluated above and is stored as 0.5. The emptied end is no error: OK keeps its
  // old value 5 and shows no box.
  dialog->HandleMessage(Signal(dialog, kButtonOk, kSignalClicked));
  kit_->Flush();
  EXPECT_EQ(Stored(graphtable::kTableStartName), "5E-1");
  EXPECT_EQ(Stored(graphtable::kTableEndName), "5E+0");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(RangeDialogTest, TheCheckedFormKeepsTheRangeInsideTheViewWindow) {
  // The Initial View Window: x from -7.7 to 7.7.
  const struct {
    // A null box marks the case that must be accepted. The window is 15.4 wide, so a start of -8
    // and a step of 16 do not fit in it.
    const char *start, *end, *step, *box;
  } cases[] = {{"-8", "1", "1", "Domain"},
               {"0", "1", "0", "Invalid Table Input Value"},
               {"0", "1", "16", "Domain"},
               {"0", "1", "0.5", nullptr}};
  for (const auto& c : cases) {
    Boxes().clear();
    auto* dialog = new graphtable::InputRangeDialog("iadctist", "iadctied", "iadctipt", 1, 1, 0);
    kit_->manager().AddChild(dialog, false);
    dialog->Field(graphtable::kRangeStartId)->SetText(c.start);
    dialog->Field(graphtable::kRangeEndId)->SetText(c.end);
    dialog->Field(graphtable::kRangeStepId)->SetText(c.step);
    dialog->HandleMessage(Signal(dialog, kButtonOk, kSignalClicked));
    if (c.box != nullptr) {
      EXPECT_TRUE(TableBoxed(c.box)) << c.start << " " << c.step;
      OBCD v{};
      // The read must fail because the variable does not exist yet. That holds while the accepted
      // case comes last, since it creates the variable.
      EXPECT_NE(shell::ReadSystemValue("iadctipt", v.b), 0u) << "nothing is written";
      // A refused dialog stays open, so the test destroys it itself. An accepted one has closed,
      // and the flush below finishes both ways.
      kit_->manager().Destroy(dialog);
    } else {
      EXPECT_TRUE(Boxes().empty());
      EXPECT_EQ(Stored("iadctipt"), "5E-1");
    }
    kit_->Flush();
  }
}

}  // namespace
