// The D Trace page's table module and graph view side by side: the range in
// a stored View Window record and its centred cursor, a short table, the
// stored range dropped for another f, Left and Right across the row ends,
// the range dialog's OK telling the graph; the graph's curve sets, Zoom In
// and Out on the step, the View Window's ten dots, the cursor brought back
// into view and a drag that ends where it began.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/dtrace/diffcalc_trace_graph.h"
#include "apps/diffeq/calculus/dtrace/diffcalc_trace_module.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_module.h"
#include "apps/diffeq/calculus/tests/diffcalc_page_fixture.h"
#include "framework/framework_shell_hooks.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/view_window_record.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"

namespace diffcalc {
namespace {

using qvtest::Num;

// A value as short decimal text ("0.5", "-7.5").
std::string Plain(const OBCD& x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", std::strtod(qvtest::Text(x).c_str(), nullptr));
  return text;
}

std::string Stored(const char* folder, const char* name) {
  OBCD value{};
  if (ReadNumberVariable(folder, name, value) != 0) return "missing";
  return Plain(value);
}

class DiffCalcTrace : public DiffCalcPageFixture {
 protected:
  void Open() {
    document = new IADiffCalcDocument(frame);
    document->SetPage(kTracePage);
    int32_t code = -1;
    module = new IADiffCalcDerivativeTraceModule(QVMainFrame::UpperHalf(), nullptr, document, frame, &code);
    ASSERT_EQ(code, 0);
    frame->ShowPrimaryWindow(module, false);
    graph = new IADiffCalcGraphModule(QVMainFrame::LowerHalf(), document, frame, 3, 1, 0);
    frame->ShowSecondaryWindow(graph, false);
    graph->HandleMessage(PegMessage(kMsgShow, graph));
    graph->HandleMessage(PegMessage(kMsgGainFocus, graph));
    run->Flush();
    ASSERT_EQ(graph->StateCode(), 5);
  }
  // The module's range from a View Window record with these x ends.
  void Range(const char* xmin, const char* xmax, const char* step) {
    uint8_t record[kViewRecordSize] = {};
    const OBCD lo = Num(xmin), hi = Num(xmax);
    std::memcpy(record, lo.b, 12);
    std::memcpy(record + 12, hi.b, 12);
    ASSERT_EQ(StoreViewRecordVariable(kWorkFolder, kTraceViewVariable, record), 0);
    ASSERT_EQ(StoreNumberVariable(kSystemFolder, kTracePitchVariable, Num(step)), 0);
    module->RangeChanged();
    module->CenterCursorOnStoredRange();
  }
  void Key(QVModuleWindow* window, uint16_t key) {
    PegMessage message(kMsgKey, window);
    message.SetKey(key);
    window->HandleMessage(message);
    run->Flush();
  }
  std::string RowX(int32_t row) {
    OBCD x{};
    if (module->ReadCell(row, 1, &x) != 0) return "none";
    return Plain(x);
  }
  std::string CursorX() { return Plain(graph->Tool()->Cursor().x); }
  void Command(QVModuleWindow* window, uint16_t command) {
    PegMessage message(PegSignalType(command, kSignalClicked), window);
    message.iData = command;
    window->HandleMessage(message);
    run->Flush();
  }

  IADiffCalcDocument* document = nullptr;
  IADiffCalcDerivativeTraceModule* module = nullptr;
  IADiffCalcGraphModule* graph = nullptr;
};

TEST_F(DiffCalcTrace, TheFirstTableRunsOverTheViewWindowByTenDotsWithTheCursorOnZero) {
  Open();
  // The initial View Window: x from -7.7 to 7.7, a dot 0.05.
  EXPECT_EQ(Stored(kSystemFolder, kTracePitchVariable), "0.5");
  EXPECT_EQ(Stored(kSystemFolder, kTraceStartVariable), "-7.5");
  EXPECT_EQ(Stored(kSystemFolder, kTraceEndVariable), "7.5");
  EXPECT_EQ(module->tableRows, 31);
  EXPECT_EQ(module->CurrentRow(), 16);
  EXPECT_EQ(module->topRow, 16);
  EXPECT_EQ(module->cursorRow, 1);
  EXPECT_EQ(module->CurveSet(), 3);
  EXPECT_EQ(Stored(kWorkFolder, kTraceCurrentVariable), "0");
  EXPECT_EQ(shell::GetSetupFlag(22), 0);
  EXPECT_EQ(CursorX(), "0");
}

TEST_F(DiffCalcTrace, TheRangeIsRoundedInwardToWholeStepsAndTheCursorCentred) {
  Open();
  struct Case {
    const char *xmin, *xmax, *step, *start, *end;
    int32_t rows, current, top;
  };
  const Case cases[] = {
      {"-6.3", "6.3", "0.5", "-6", "6", 25, 13, 13},
      {"-1", "1", "1", "-1", "1", 3, 2, 1},  // three rows: the first shown row is 1
      {"-1.5", "2", "0.5", "-1.5", "2", 8, 4, 4},  // ends on multiples of the step stay
      {"0.2", "0.9", "0.5", "0.5", "0.5", 1, 1, 1},
  };
  for (const Case& c : cases) {
    Range(c.xmin, c.xmax, c.step);
    EXPECT_EQ(Stored(kSystemFolder, kTraceStartVariable), c.start) << c.xmin;
    EXPECT_EQ(Stored(kSystemFolder, kTraceEndVariable), c.end) << c.xmin;
    EXPECT_EQ(module->tableRows, c.rows) << c.xmin;
    EXPECT_EQ(module->CurrentRow(), c.current) << c.xmin;
    EXPECT_EQ(module->topRow, c.top) << c.xmin;
    // The cursor sits on the current row.
    EXPECT_EQ(module->topRow + module->cursorRow - 1, c.current) << c.xmin;
  }
}

TEST_F(DiffCalcTrace, AnotherFunctionDropsTheStoredRange) {
  Open();
  ASSERT_EQ(StoreTextVariable(kWorkFolder, kTraceFunctionVariable, QVString("x^2")), 0);
  ASSERT_EQ(StoreNumberVariable(kSystemFolder, kTraceStartVariable, Num("-3")), 0);
  module->CheckStoredRange();
  EXPECT_EQ(Stored(kSystemFolder, kTraceStartVariable), "-3");
  ASSERT_EQ(StoreTextVariable(kSystemFolder, kFunctionVariable, QVString("x^3")), 0);
  module->CheckStoredRange();
  for (const char* name : {kTraceStartVariable, kTraceEndVariable, kTracePitchVariable})
    EXPECT_EQ(Stored(kSystemFolder, name), "missing") << name;
  // Leaving the page remembers f for the next visit.
  frame->CloseModuleWindow(module);
  QVString remembered;
  ReadTextVariable(kWorkFolder, kTraceFunctionVariable, remembered);
  EXPECT_STREQ(remembered.Text(), "x^3");
}

TEST_F(DiffCalcTrace, LeftAndRightAtTheRowEndsMoveARowAndTheGraphFollows) {
  Open();
  PegSetFocus(module);
  run->Flush();
  module->cursorColumn = 3;
  Key(module, 609);
  EXPECT_EQ(module->CurrentRow(), 17);
  EXPECT_EQ(CursorX(), "0.5");
  module->cursorColumn = 1;
  Key(module, 608);
  Key(module, 608);
  EXPECT_EQ(module->CurrentRow(), 15);
  EXPECT_EQ(CursorX(), "-0.5");
  EXPECT_EQ(Stored(kWorkFolder, kTraceCurrentVariable), "-0.5");
}

TEST_F(DiffCalcTrace, AKeyToARowOutsideTheViewWindowMovesNothing) {
  Open();
  Range("-1", "1", "0.5");
  // The table's last row 1 lies inside; a View Window cut to [-0.77, 0.77]
  // leaves it outside.
  ViewWindowRecord view{};
  LoadViewWindowVariables(view);
  module->MoveCursorRows(1);
  EXPECT_EQ(module->CurrentRow(), 4);
  view.xmin = Num("-0.77");
  view.xmax = Num("0.77");
  view.xdot = Num("0.005");
  StoreViewWindowVariables(view);
  LoadViewWindowVariables(view);
  ASSERT_EQ(Plain(view.xmax), "0.77");
  PegSetFocus(module);
  Key(module, 607);
  EXPECT_EQ(module->CurrentRow(), 4);
}

TEST_F(DiffCalcTrace, TheRangeDialogsOkRebuildsAndTellsTheGraph) {
  Open();
  OBCD saved[3] = {Num("-7.5"), Num("7.5"), Num("0.5")};
  ASSERT_EQ(StoreNumberVariable(kSystemFolder, kTracePitchVariable, Num("1")), 0);
  graph->trace.tableCommandData = 0;
  module->ApplyRange(saved);
  run->Flush();
  EXPECT_EQ(Stored(kSystemFolder, kTraceStartVariable), "-7");
  EXPECT_EQ(Stored(kSystemFolder, kTraceEndVariable), "7");
  EXPECT_EQ(module->tableRows, 15);
  EXPECT_EQ(module->CurrentRow(), 8);
  EXPECT_EQ(graph->trace.tableCommandData, 8);
  EXPECT_EQ(CursorX(), "0");
}

TEST_F(DiffCalcTrace, ARangeTooLongForTheTablePutsTheOldOneBackAndEndsThePage) {
  Open();
  OBCD saved[3] = {Num("-7.5"), Num("7.5"), Num("0.5")};
  ASSERT_EQ(StoreNumberVariable(kSystemFolder, kTracePitchVariable, Num("0.001")), 0);
  Boxes().clear();
  module->ApplyRange(saved);
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Stored(kSystemFolder, kTracePitchVariable), "0.5");
  EXPECT_EQ(Stored(kSystemFolder, kTraceStartVariable), "-7.5");
  EXPECT_EQ(module->tableRows, 31);
}

TEST_F(DiffCalcTrace, RowLookupsAndMovesClampAtTheTableEnds) {
  Open();
  int16_t offset = 0;
  EXPECT_EQ(module->FindRowOfX(&offset, Num("1")), 0);
  EXPECT_EQ(offset, 2);
  EXPECT_EQ(module->FindRowOfX(&offset, Num("0.25")), -2);
  EXPECT_EQ(module->FindRowOfX(&offset, Num("8")), -2);
  OBCD undefined{};
  BcdSetUndefined(&undefined);
  EXPECT_EQ(module->FindRowOfX(&offset, undefined), -1);
  EXPECT_EQ(module->MoveCursorRows(100), 15);
  EXPECT_EQ(module->CurrentRow(), 31);
  EXPECT_EQ(module->topRow + module->cursorRow - 1, 31);
  EXPECT_EQ(module->MoveCursorRows(-100), -30);
  EXPECT_EQ(module->CurrentRow(), 1);
  EXPECT_EQ(module->topRow, 1);
}

// ---- the graph ----

TEST_F(DiffCalcTrace, TheCurveSetChoosesTheGraphsAndTheColumns) {
  Open();
  Command(graph, 3314);
  EXPECT_TRUE(graph->Tool()->GraphHidden(0));
  EXPECT_TRUE(graph->Tool()->HasGraph(2));
  EXPECT_EQ(graph->DisplayBits(), 6u);
  Command(module, 3315);
  EXPECT_EQ(module->CurveSet(), 7);
  EXPECT_EQ(module->tableColumns, 4);
  // Row 17: x 0.5, f 0.25, f' 1, f'' 2.
  OBCD v{};
  module->ReadCell(17, 4, &v);
  EXPECT_EQ(Plain(v), "2");
  Command(graph, 3313);
  EXPECT_FALSE(graph->Tool()->GraphHidden(0));
  EXPECT_FALSE(graph->Tool()->HasGraph(2));
}

TEST_F(DiffCalcTrace, ZoomHalvesAndDoublesTheStepAndKeepsTheCursorInView) {
  Open();
  graph->trace.tableCommandData = 0;
  ASSERT_EQ(ZoomDerivativeTrace(graph, true), 0);
  EXPECT_EQ(Stored(kSystemFolder, kTracePitchVariable), "0.25");
  ASSERT_EQ(ZoomDerivativeTrace(graph, false), 0);
  ASSERT_EQ(ZoomDerivativeTrace(graph, false), 0);
  EXPECT_EQ(Stored(kSystemFolder, kTracePitchVariable), "1");
  // The table follows the new step and View Window.
  EXPECT_EQ(Stored(kSystemFolder, kTraceStartVariable).front(), '-');
  EXPECT_EQ(CursorX(), RowX(module->CurrentRow()));
}

TEST_F(DiffCalcTrace, ACursorLeftOutsideMovesToTheTableXNearestTheMiddle) {
  Open();
  // Move the cursor to x = 5, then narrow the View Window to [-2, 2].
  module->MoveCursorRows(10);
  FollowTraceTableRow(graph);
  ASSERT_EQ(CursorX(), "5");
  ViewWindowRecord view{};
  LoadViewWindowVariables(view);
  view.xmin = Num("-1.3");
  view.xmax = Num("2.55");
  view.xdot = Num("0.0125");
  StoreViewWindowVariables(view);
  graph->Tool()->ResetTraceStep();
  PlaceDerivativeTraceInView(graph);
  // The middle of the view is 0.625: the nearest table x is 0.5.
  EXPECT_EQ(CursorX(), "0.5");
  EXPECT_EQ(RowX(module->CurrentRow()), "0.5");
}

uint16_t AcceptViewWindow(PegThing*) { return kButtonOk; }

TEST_F(DiffCalcTrace, TheViewWindowsOkMakesTheStepTenDots) {
  Open();
  ASSERT_EQ(StoreNumberVariable(kSystemFolder, kTracePitchVariable, Num("2")), 0);
  FrameworkShellHooks& hooks = FrameworkHooks();
  const auto saved = hooks.RunViewWindowDialog;
  hooks.RunViewWindowDialog = AcceptViewWindow;
  Command(graph, 1905);
  hooks.RunViewWindowDialog = saved;
  EXPECT_EQ(Stored(kSystemFolder, kTracePitchVariable), "0.5");
  EXPECT_EQ(module->tableRows, 31);
}

TEST_F(DiffCalcTrace, ADragEndingWhereItBeganMovesNothingAndALongerOneWholeSteps) {
  Open();
  const int32_t left = graph->BitmapWindow() != nullptr ? graph->BitmapWindow()->outer.left : graph->outer.left;
  const int16_t x = static_cast<int16_t>(graph->Tool()->Cursor().column + left);
  const int16_t y = static_cast<int16_t>((graph->outer.top + graph->outer.bottom) / 2);
  auto pointer = [&](uint16_t type, int16_t px) {
    PegMessage message(type, graph);
    message.SetPoint(px, y);
    graph->HandleMessage(message);
    run->Flush();
  };
  pointer(kMsgPointerDown, x);
  pointer(kMsgPointerUp, x);
  EXPECT_EQ(module->CurrentRow(), 16);
  EXPECT_EQ(CursorX(), "0");
  // 44 dots right, less the grip's 4: 40 dots of 0.05, four steps of 0.5.
  pointer(kMsgPointerDown, x);
  pointer(kMsgPointerUp, static_cast<int16_t>(x + 44));
  EXPECT_EQ(module->CurrentRow(), 20);
  EXPECT_EQ(CursorX(), "2");
}

// The trace's "Enter Value": the number typed, as the dialog answers it.
const char* g_typedX = "0";
uint16_t g_firstKey = 0;

uint32_t AnswerTypedX(const char*, const char*, OBCD* value, const char*, OBCD*, uint32_t, uint32_t, uint16_t key) {
  g_firstKey = key;
  *value = Num(g_typedX);
  return 1002;
}

TEST_F(DiffCalcTrace, ATypedXIsTakenOnlyWhenItIsATableX) {
  GraphAppServices services;
  services.inputNumbers = AnswerTypedX;
  SetGraphAppServices(services);
  Open();
  ASSERT_EQ(module->CurrentRow(), 16);
  // "1" is row 18's x: the table and the cursor go there.
  g_typedX = "1";
  Key(graph, '1');
  EXPECT_EQ(g_firstKey, '1');
  EXPECT_EQ(module->CurrentRow(), 18);
  EXPECT_EQ(CursorX(), "1");
  EXPECT_EQ(Stored(kWorkFolder, kTraceCurrentVariable), "1");
  EXPECT_TRUE(Boxes().empty());
  // Between two rows, or past the table: dropped, with "Domain".
  for (const char* x : {"0.3", "9"}) {
    g_typedX = x;
    Key(graph, '0');
    EXPECT_EQ(module->CurrentRow(), 18) << x;
    EXPECT_EQ(CursorX(), "1") << x;
  }
  EXPECT_EQ(Boxes().size(), 2u);
  // A negative x starts with its sign key.
  g_typedX = "-2";
  Key(graph, '-');
  EXPECT_EQ(g_firstKey, '-');
  EXPECT_EQ(module->CurrentRow(), 12);
  EXPECT_EQ(CursorX(), "-2");
  ResetGraphAppServices();
}

}  // namespace
}  // namespace diffcalc
