// The Deriv page's table module and graph view side by side: the table
// built from the collected x values, the derivative text with a condition,
// a deleted row, the setup byte kept, the 30-point limit, a repeated x, the
// regressions and Clear All; and the Predicted Function dialog's OK.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/diffeq/calculus/deriv/diffcalc_derivative_graph.h"
#include "apps/diffeq/calculus/deriv/diffcalc_derivative_module.h"
#include "apps/diffeq/calculus/deriv/diffcalc_predicted_dialog.h"
#include "apps/diffeq/calculus/deriv/diffcalc_slope_table.h"
#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_module.h"
#include "apps/diffeq/calculus/tests/diffcalc_page_fixture.h"
#include "framework/framework_shell_hooks.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_screen.h"
#include "matheditor/rows/equation_line_control.h"
#include "matheditor/rows/labeled_math_window.h"
#include "numbers/arithmetic.h"
#include "numbers/obcd.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/tests/graph_fixture.h"
#include "plot/table/function_table.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace diffcalc {
namespace {

using qvtest::Num;

// The list's elements as qvtest texts with one space between them, so a test can compare a whole
// list in one line, such as "0E+0 1E-1". "missing" stands for a list whose size can't be read,
// which keeps it apart from a list with no elements.
std::string ListText(const char* name) {
  uint16_t count = 0;
  if (McsGetListSize(kSystemFolder, name, nullptr, nullptr, nullptr, &count) != 0) return "missing";
  std::string text;
  for (uint16_t i = 0; i < count; ++i) {
    OBCD value{};
    uint8_t type = 0;
    McsReadListElement(kSystemFolder, name, 12, i, &type, value.b);
    text += (i > 0 ? " " : "") + qvtest::Text(value);
  }
  return text;
}

bool Exists(const char* name) {
  return McsFindItem(kSystemFolder, name, nullptr, nullptr, nullptr, nullptr) == kMcsOk;
}

class DiffCalcDeriv : public DiffCalcPageFixture {
 protected:
  // The page number is set before either window is built, and the table module goes in before the
  // graph view. The show and focus messages are sent by hand. State 5 (Trace) is checked last,
  // because the key tests below need a trace cursor. A failed ASSERT here leaves only this helper,
  // not the calling test.
  void Open() {
    document = new IADiffCalcDocument(frame);
    document->SetPage(kDerivativePage);
    module = new IADiffCalcDerivativeModule(QVMainFrame::UpperHalf(), nullptr, document, frame);
    frame->ShowPrimaryWindow(module, false);
    graph = new IADiffCalcGraphModule(QVMainFrame::LowerHalf(), document, frame, 2, 1, 0);
    frame->ShowSecondaryWindow(graph, false);
    graph->HandleMessage(PegMessage(kMsgShow, graph));
    graph->HandleMessage(PegMessage(kMsgGainFocus, graph));
    run->Flush();
    ASSERT_EQ(graph->StateCode(), 5);
  }
  // The x values as the collected list, the table built from it.
  void Collected(int32_t count, const char* step) {
    // Both lists start again empty on each call, also when the test has already collected points:
    // 29 values followed by one EXE give 30 points below.
    ASSERT_EQ(McsCreateList(kSystemFolder, kSlopeXVariable, 12, 0, 1), 0);
    ASSERT_EQ(McsCreateList(kSystemFolder, kSlopeYVariable, 12, 0, 1), 0);
    for (int32_t i = 0; i < count; ++i) {
      OBCD x = Num(step), n{};
      // x is step * (i - 10), so step 0.5 gives -5, -4.5, -4 and so on. BcdMultiply puts the
      // product in its first operand, so x must be finished before it is copied into slope, which
      // then becomes 2x.
      BcdFromInt32(i - 10, &n);
      BcdMultiply(&x, &n);
      OBCD slope = x;
      OBCD two{};
      BcdFromInt32(2, &two);
      BcdMultiply(&slope, &two);
      for (auto [name, value] : {std::pair{kSlopeXVariable, x}, std::pair{kSlopeYVariable, slope}}) {
        // A list has to get its new element i before the value can be written there; i equals the
        // current length, so the lists grow at the end and stay the same length.
        ASSERT_EQ(McsInsertListElement(kSystemFolder, name, 12, static_cast<uint32_t>(i), 1), 0);
        ASSERT_EQ(McsWriteListElement(kSystemFolder, name, 12, static_cast<uint32_t>(i), 1, value.b), 0);
      }
    }
    // The table is made from the lists first, then the graph view's picture, from which Points()
    // counts.
    ASSERT_EQ(module->RebuildTable(), 0);
    RedrawDerivativePicture(graph, false, true);
  }
  // The key goes straight to the graph view's handler; Flush then delivers what the handler
  // posted, so the lists, points and boxes can be checked right after the call. In these tests 609
  // moves the trace cursor right and 13 is EXE.
  int32_t Key(uint16_t code) {
    PegMessage key(kMsgKey, graph);
    key.SetKey(code);
    const int32_t result = graph->HandleMessage(key);
    run->Flush();
    return result;
  }
  void Command(uint16_t command) {
    graph->HandleMessage(PegMessage(PegSignalType(command, kSignalClicked), graph, nullptr));
    run->Flush();
  }
  size_t Points() const { return graph->derivative.points.size(); }

  IADiffCalcDocument* document = nullptr;
  IADiffCalcDerivativeModule* module = nullptr;
  IADiffCalcGraphModule* graph = nullptr;
};

// Only the part before the bar is wrapped in diff(); the condition follows it unchanged. Without a
// bar the whole text is wrapped.
TEST_F(DiffCalcDeriv, TheConditionStaysOutsideTheDerivative) {
  EXPECT_STREQ(DerivativeText(QVString("x^2|x>0")).Text(), "diff(x^2)|x>0");
  EXPECT_STREQ(DerivativeText(QVString("sin(x)")).Text(), "diff(sin(x))");
}

TEST_F(DiffCalcDeriv, TheTableNeedsTheListAndHoldsXAndTheSlope) {
  Open();
  // With the x list gone, loading the input answers 33. The derivative function is built
  // beforehand, so the missing list is what the load reports.
  DeleteSystemVariable(kSlopeXVariable);
  module->BuildDerivativeFunction();
  EXPECT_EQ(module->LoadInputList(), 33);
  Collected(3, "0.5");
  OBCD x{}, slope{};
  // Rows and columns count from 1, with x in column 1 and the slope in column 2. Row 3 is the
  // value for i = 2: 0.5 * (2 - 10) = -4, and its slope is -8.
  ASSERT_EQ(graphtable::ReadSystemMatrixElement(kSlopeTableVariable, 3, 1, &x), 0);
  ASSERT_EQ(graphtable::ReadSystemMatrixElement(kSlopeTableVariable, 3, 2, &slope), 0);
  EXPECT_EQ(T(x), "-4E+0");
  EXPECT_EQ(T(slope), "-8E+0");
  EXPECT_EQ(Points(), 3u);
  uint16_t count = 0;
  EXPECT_EQ(module->GetCollectedPointCount(&count), 0);
  EXPECT_EQ(count, 3);
}

TEST_F(DiffCalcDeriv, DeletingTheThirdRowRemovesElementTwoOfBothListsAndItsPoint) {
  Open();
  Collected(4, "1");
  // The collected x are -10, -9, -8, -7. Row 3 is list element 2, counted from 0, so -8 goes
  // together with its slope -16. The point of -7 then moves up to index 2 in the graph view, and
  // the table shrinks to 3 rows.
  module->topRow = 1;
  module->cursorRow = 3;
  module->HandleMessage(PegMessage(PegSignalType(3118, kSignalClicked), module, nullptr));
  run->Flush();
  EXPECT_EQ(ListText(kSlopeXVariable), "-1E+1 -9E+0 -7E+0");
  EXPECT_EQ(ListText(kSlopeYVariable), "-2E+1 -1.8E+1 -1.4E+1");
  ASSERT_EQ(Points(), 3u);
  EXPECT_EQ(T(graph->derivative.points[2].first), "-7E+0");
  int32_t rows = 0, columns = 0;
  module->GetTableSize(&rows, &columns);
  EXPECT_EQ(rows, 3);
}

TEST_F(DiffCalcDeriv, TheDerivativeSettingIsZeroWhileOpenAndComesBack) {
  // The flag is set to 1 before the page opens, since a flag that was 0 already would not show
  // that the page clears it and later puts the old value back.
  shell::SetSetupFlag(22, 1);
  Open();
  EXPECT_EQ(shell::GetSetupFlag(22), 0);
  frame->CloseModuleWindow(module);
  run->Flush();
  EXPECT_EQ(shell::GetSetupFlag(22), 1);
}

TEST_F(DiffCalcDeriv, ExeCollectsOnceAnXAndAtMostThirtyPoints) {
  Open();
  // Both EXE presses fall on x = 0, so the second adds nothing and shows no box. One step right
  // gives x = 0.1, and the stored slopes 0 and 0.2 are 2x.
  Key(13);
  Key(13);
  EXPECT_EQ(Points(), 1u);
  EXPECT_EQ(ListText(kSlopeXVariable), "0E+0");
  EXPECT_EQ(ListText(kSlopeYVariable), "0E+0");
  Key(609);
  Key(13);
  EXPECT_EQ(ListText(kSlopeXVariable), "0E+0 1E-1");
  EXPECT_EQ(ListText(kSlopeYVariable), "0E+0 2E-1");
  EXPECT_TRUE(Boxes().empty());
  // The 30th point is taken, the 31st refused with nothing changed.
  Collected(29, "0.25");
  // The 29 collected values are multiples of 0.25. Cursor positions such as 0.1, 0.2 and 0.3 are
  // not among them, so the limit decides here and not the rule about a repeated x.
  Key(609);
  Key(13);
  EXPECT_EQ(Points(), 30u);
  EXPECT_TRUE(Boxes().empty());
  const std::string before = ListText(kSlopeXVariable);
  Key(609);
  // The trace key function is called directly to see its own code, 149, for the refused point. The
  // list is compared with its text from before, so a point added to the list but not to the
  // picture would show as well.
  EXPECT_EQ(DerivativeTraceKey(graph, 13, true), 149);
  EXPECT_EQ(Points(), 30u);
  EXPECT_EQ(ListText(kSlopeXVariable), before);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Maximum number of plots exceeded."), std::string::npos) << Boxes()[0];
}

TEST_F(DiffCalcDeriv, ARegressionNeedsFourPointsAndFitsTheCollectedSlopes) {
  Open();
  // A regression text is stored first to show that the refused command with three points leaves it
  // as it was. Command 3309 is refused in the same way, and its box is the second in the count.
  ASSERT_EQ(StoreTextVariable(kSystemFolder, kRegressionVariable, QVString("3")), 0);
  Collected(3, "1");
  Command(1311);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Plot at least four points."), std::string::npos) << Boxes()[0];
  QVString kept;
  ReadTextVariable(kSystemFolder, kRegressionVariable, kept);
  EXPECT_STREQ(kept.Text(), "3");
  Command(3309);
  EXPECT_EQ(Boxes().size(), 2u);
  Collected(5, "1");
  Command(1311);
  ReadTextVariable(kSystemFolder, kRegressionVariable, kept);
  // The slopes are 2x at each collected x, so the fit is 2 times x. The hex escape ends before the
  // x because x is not a hex digit; a following a to f would be read as part of it.
  EXPECT_STREQ(kept.Text(), "2\xee\x92x") << kept.Text();
  EXPECT_EQ(graph->Tool()->GraphLabel(1), std::string("y=") + kept.Text());
  Command(3310);
  EXPECT_FALSE(Exists(kRegressionVariable));
}

TEST_F(DiffCalcDeriv, ZoomingKeepsTheTracedXInViewOrMovesItToTheMiddle) {
  Open();
  // Five steps of 0.1 from 0 put the cursor on 0.5, which is still in view after the zoom, so the
  // cursor stays there.
  for (int i = 0; i < 5; ++i) Key(609);
  EXPECT_EQ(T(DerivativeCursorX(graph)), "5E-1");
  Command(3037);
  EXPECT_EQ(graph->StateCode(), 5);
  EXPECT_EQ(T(DerivativeCursorX(graph)), "5E-1");
  // Far right, then Zoom In about the centre leaves it outside.
  for (int i = 0; i < 30; ++i) Key(609);
  const OBCD far = DerivativeCursorX(graph);
  Command(3037);
  const OBCD now = DerivativeCursorX(graph);
  // The checks ask for an x that is in view and differs from the old one, without fixing the exact
  // middle.
  EXPECT_TRUE(IsXInViewWindow(now)) << T(now);
  EXPECT_NE(T(now), T(far));
}

TEST_F(DiffCalcDeriv, ClearAllDeletesThePointsOfBothPagesAndThePageFunctions) {
  Open();
  // The Tangent page's points are stored here as well, although only the Deriv page is open,
  // because Clear All sent to the table module must delete them too. Afterwards the graph view is
  // still in state 5.
  ASSERT_EQ(StoreNumberVariable(kSystemFolder, kPointDxVariable, Num("1")), 0);
  ASSERT_EQ(StoreNumberVariable(kSystemFolder, kPointExVariable, Num("2")), 0);
  ASSERT_EQ(StoreTextVariable(kSystemFolder, kPredictedVariable, QVString("2x")), 0);
  ASSERT_EQ(StoreTextVariable(kSystemFolder, kRegressionVariable, QVString("x")), 0);
  Collected(4, "1");
  module->HandleMessage(PegMessage(PegSignalType(1914, kSignalClicked), module, nullptr));
  run->Flush();
  for (const char* name : {kPointDxVariable, kPointExVariable, kSlopeXVariable, kSlopeYVariable, kSlopeTableVariable,
                           kPredictedVariable, kRegressionVariable})
    EXPECT_FALSE(Exists(name)) << name;
  EXPECT_EQ(Points(), 0u);
  EXPECT_EQ(graph->StateCode(), 5);
}

// The hook is set to a plain function, which can't carry a test's data, so the owner it was given
// is kept in this static.
PegThing*& ViewWindowOwner() {
  static PegThing* owner = nullptr;
  return owner;
}

// Stands in for the dialog: it notes the owner and answers as if the user had cancelled.
uint16_t RecordViewWindow(PegThing* owner) {
  ViewWindowOwner() = owner;
  return kButtonCancel;
}

TEST_F(DiffCalcDeriv, ViewWindowFromTheTableOpensTheDialogThere) {
  Open();
  FrameworkShellHooks& hooks = FrameworkHooks();
  const auto saved = hooks.RunViewWindowDialog;
  // The hooks are shared by the whole program, so the old one is put back before the check. The
  // owner is cleared first, so a value from an earlier run can't satisfy the test.
  hooks.RunViewWindowDialog = RecordViewWindow;
  ViewWindowOwner() = nullptr;
  module->HandleMessage(PegMessage(PegSignalType(1905, kSignalClicked), module, nullptr));
  run->Flush();
  hooks.RunViewWindowDialog = saved;
  EXPECT_EQ(ViewWindowOwner(), module);
}

// ---- the Predicted Function dialog ----

class DiffCalcPredictedDialog : public DiffCalcDeriv {
 protected:
  // The dialog is only added to the manager and not run modally, so the tests call Confirm()
  // themselves. A variable that it should show must be stored before Make().
  IADiffCalcGraphDialog* Make() {
    dialog = new IADiffCalcGraphDialog();
    run->manager().AddChild(dialog, false);
    return dialog;
  }
  void Type(const char* text) { dialog->row->SetField(0, "y", "", text, true, false); }
  void TearDown() override {
    // The dialog is destroyed through the run's manager, so this must come before the base fixture
    // is taken down.
    if (dialog != nullptr) run->manager().Destroy(dialog);
    DiffCalcDeriv::TearDown();
  }
  IADiffCalcGraphDialog* dialog = nullptr;
};

TEST_F(DiffCalcPredictedDialog, OkStoresTheGuessAndAnEmptyOne) {
  // Confirmed without typing, the dialog still creates the variable; the second OK then replaces
  // that text with the typed guess.
  Make();
  EXPECT_EQ(dialog->Confirm(), 0);
  EXPECT_TRUE(Exists(kPredictedVariable));
  QVString guess;
  ReadTextVariable(kSystemFolder, kPredictedVariable, guess);
  EXPECT_STREQ(guess.Text(), "");
  Type("2*x");
  EXPECT_EQ(dialog->Confirm(), 0);
  ReadTextVariable(kSystemFolder, kPredictedVariable, guess);
  EXPECT_STREQ(guess.Text(), "2\xee\x92x");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DiffCalcPredictedDialog, AListIsRefusedAndTheOldGuessStays) {
  ASSERT_EQ(StoreTextVariable(kSystemFolder, kPredictedVariable, QVString("3x")), 0);
  Make();
  QVString shown;
  rows::GetFieldLinearText(dialog->row->GetField(0), shown);
  // The field shows the stored guess (the multiplication made explicit).
  EXPECT_STREQ(shown.Text(), "3\xee\x92x");
  Type("{1,2}");
  // A list is not a function of x: OK answers 32, shows one box and leaves the variable unchanged.
  EXPECT_EQ(dialog->Confirm(), 32);
  QVString guess;
  ReadTextVariable(kSystemFolder, kPredictedVariable, guess);
  EXPECT_STREQ(guess.Text(), "3x");
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(DiffCalcPredictedDialog, AStoreThatFindsNoMemoryKeepsTheOldGuess) {
  ASSERT_EQ(StoreTextVariable(kSystemFolder, kPredictedVariable, QVString("3x")), 0);
  Make();
  // The guess has 1 + 150 * 2 = 301 characters, more than the space left by the filler item below.
  std::string guess = "x";
  for (int i = 0; i < 150; ++i) guess += "+x";
  Type(guess.c_str());
  // About 200 bytes left: the long guess does not fit.
  const uint32_t free = McsGetFreeBytes(nullptr);
  // More than 300 free bytes keep the unsigned free - 232 from wrapping round. The mask rounds the
  // filler down to a multiple of 4: 10001 free bytes would give 9769 and then 9768. The filler is
  // stored after typing, so OK is what meets the full memory.
  ASSERT_GT(free, 300u);
  ASSERT_EQ(McsStoreItem("main", "zzfill", 78, (free - 232) & ~3u, nullptr), 0);
  EXPECT_EQ(dialog->Confirm(), 4);
  QVString kept;
  // Error 4 must leave the old text readable, so a failed store may not cost the user the previous
  // guess.
  ReadTextVariable(kSystemFolder, kPredictedVariable, kept);
  EXPECT_STREQ(kept.Text(), "3x");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Insufficient Memory"), std::string::npos) << Boxes()[0];
}

}  // namespace
}  // namespace diffcalc
