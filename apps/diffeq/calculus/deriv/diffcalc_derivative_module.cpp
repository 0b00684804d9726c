/*
 * Keeps the slope table in step with the collected points and sorts the page's commands between
 * three receivers. The system lists are the shared state: RebuildTable sets the single function
 * f', reads the lists into the table and then shows it, while the clear and delete methods change
 * the lists directly. HandleMessage tries the shared page handling first, then hands a clicked
 * command to the toolbar, the graph view or the table window. The graph view is looked up afresh
 * through the main frame when a point is deleted, so no pointer to it is kept here.
 */
#include "apps/diffeq/calculus/deriv/diffcalc_derivative_module.h"

#include <new>
#include <string>

#include "apps/diffeq/calculus/deriv/diffcalc_derivative_graph.h"
#include "apps/diffeq/calculus/deriv/diffcalc_slope_table.h"
#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/diffcalc_notebook.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/generated/derivative_module_menus.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_module.h"
#include "apps/diffeq/calculus/page_modules.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "plot/table/table_scroll_window.h"
#include "storage/memory/element_variables.h"
#include "system/busy_state.h"
#include "system/setup_flags.h"

namespace diffcalc {

namespace {

constexpr uint16_t kDmCut = 1026, kDmCopy = 1027, kDmPaste = 1028, kDmSelectAll = 1030, kDmDelete = 3118,
                   kDmClearAll = 1914, kDmPredictedEditor = 3309, kDmClearRegression = 3310, kDmClearPredicted = 3311;

// The set is not a range: 1303 to 1307 and 1310 are not in it.
bool DmIsRegressionCommand(uint16_t c) { return c == 1302 || c == 1308 || c == 1309 || c == 1311; }

// Null without a main frame, without a second window, or when that window is not a graph view;
// dynamic_cast passes a null pointer through as null, so callers need a single test.
IADiffCalcGraphModule* DmGraphBeside(QVModuleWindow* window) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* other = frame != nullptr ? frame->GetOtherWindow(window) : nullptr;
  return dynamic_cast<IADiffCalcGraphModule*>(other);
}

}  // namespace

// The allocation does not throw, so toolbar_ may stay null and the page then runs without its
// tools. Every use of toolbar_ has to test it, and Controller() can return null.
IADiffCalcDerivativeModule::IADiffCalcDerivativeModule(const PegRect& rect, QVModuleWindow* opener,
                                                       IADiffCalcDocument* document, QVMainFrame* frame)
    : IADiffCalcTablePage(rect, opener, document, frame, kDerivativeModuleKind, kDerivativePage) {
  toolbar_.reset(new (std::nothrow) DerivativeToolbar);
  ClearFunctions();
}

IADiffCalcDerivativeModule::~IADiffCalcDerivativeModule() { toolbar_.reset(); }

void IADiffCalcDerivativeModule::FillToolbar() {
  if (toolbar_ != nullptr && Toolbar() != nullptr) toolbar_->Fill(Toolbar());
}

const PegMenuDescription* IADiffCalcDerivativeModule::GetMenuDescription() {
  return kDiffCalcDerivativeMenusDescription;
}

int32_t IADiffCalcDerivativeModule::CollectFunctions() {
  BuildDerivativeFunction();
  return 0;
}

// Clearing first keeps the list at exactly one function however often this runs; CollectFunctions
// and RebuildTable both come through here.
void IADiffCalcDerivativeModule::BuildDerivativeFunction() {
  ClearFunctions();
  AddFunction(DerivativeEntry());
}

int32_t IADiffCalcDerivativeModule::LoadInputList() { return BuildSlopeTable(MutableTable()); }

// Both parameters are ignored, since the title is a single line for the whole table. With f shown
// as x+1 it reads "y=x+1". Without a grid or a title prompt nothing happens.
void IADiffCalcDerivativeModule::BuildColumnHeaders(int32_t, uint16_t) {
  const QVString shown = ShownFunctionText();
  PegPrompt* title = Grid() != nullptr ? Grid()->TitlePrompt() : nullptr;
  if (title == nullptr) return;
  title->SetColor(1, kDerivativeHeaderColour);
  title->SetText((std::string("y=") + shown.Text()).c_str());
}

// count must not be null. It is zeroed before the look-up, so a failed look-up that leaves it
// alone reads as no points.
int32_t IADiffCalcDerivativeModule::GetCollectedPointCount(uint16_t* count) const {
  *count = 0;
  return McsGetListSize(kSystemFolder, kSlopeXVariable, nullptr, nullptr, nullptr, count);
}

// Does nothing while all rows fit. Otherwise the last row lands on the bottom line: with 10 rows
// and 6 shown, topRow becomes 5 and cursorRow 6, and topRow + cursorRow - 1 gives row 10 again,
// the same sum the delete command uses.
void IADiffCalcDerivativeModule::ScrollToLastRow() {
  if (tableRows <= shownRows) return;
  topRow = tableRows - shownRows + 1;
  cursorColumn = 1;
  cursorRow = shownRows;
}

int32_t IADiffCalcDerivativeModule::ClearCollectedPoints() {
  shell::BusyBegin();
  DeleteSystemVariable(kSlopeXVariable);
  DeleteSystemVariable(kSlopeYVariable);
  DeleteSystemVariable(kSlopeTableVariable);
  DeleteTable();
  return 0;
}

// The same index goes to both lists so that each x keeps its own slope; removing from one alone
// would shift every later pair. The index counts from 0, and the graph view drops its point only
// when it is the window beside this one.
int32_t IADiffCalcDerivativeModule::DeleteCollectedPoint(int32_t index) {
  shell::BusyBegin();
  McsDeleteListElement(kSystemFolder, kSlopeXVariable, static_cast<uint32_t>(index));
  McsDeleteListElement(kSystemFolder, kSlopeYVariable, static_cast<uint32_t>(index));
  if (IADiffCalcGraphModule* graph = DmGraphBeside(this)) DropCollectedPoint(graph, index);
  return 0;
}

// On failure the matrix may be missing or partial, so the table is emptied and MarkBuilt is not
// reached. The bracket spans both outcomes and closes on either return; ShowTable opens a second
// one inside it.
int32_t IADiffCalcDerivativeModule::RebuildTable() {
  BuildDerivativeFunction();
  const int32_t code = LoadInputList();
  DrawBracket bracket(this);
  if (code != 0) {
    DeleteTable();
    return code;
  }
  MarkBuilt();
  ShowTable();
  return 0;
}

void IADiffCalcDerivativeModule::ShowTable() {
  DrawBracket bracket(this);
  Relayout();
  FormatCell();
  // The line above the table names f (the layout emptied it).
  BuildColumnHeaders(0, 0);
}

int32_t IADiffCalcDerivativeModule::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  // These messages end here, after the document has been told to reload its equations.
  if (type == kMsgClose || type == kMsgHide || type == kMsgCloseRequest) {
    if (document_ != nullptr) document_->SetReloadEquations(1);
    return 0;
  }
  // No return here: the title is refreshed and the focus message goes on through the handling
  // below.
  if (type == kMsgGainFocus) BuildColumnHeaders(0, 0);
  int32_t result = 0;
  if (HandleSharedMessage(message, toolbar_ != nullptr ? &toolbar_->tools : nullptr, &result)) return result;
  const uint16_t command = CommandOf(message);
  // Anything other than a clicked command belongs to the table window, so the comparisons below
  // can rely on a real command number.
  if (command == 0 || SignalOf(message) != kSignalClicked) return graphtable::TableWindow::HandleMessage(message);
  if (command == kDmCut || command == kDmCopy || command == kDmPaste || command == kDmSelectAll)
    return graphtable::TableWindow::HandleMessage(message);
  // Sent directly to the module window's handler, bypassing the table window's.
  if (command == kViewWindowCommand) return QVModuleWindow::HandleMessage(message);
  if (toolbar_ != nullptr && DmIsRegressionCommand(command)) {
    toolbar_->OnRegressionCommand(message, this);
    return 0;
  }
  if (command == kDmClearAll || command == kDmPredictedEditor || command == kDmClearRegression ||
      command == kDmClearPredicted) {
    SendToGraphModule(message, this, 65535, true);
    return 0;
  }
  if (command == kDmDelete) {
    // Row and function test are taken before the table window handles the command, because that
    // call may move the cursor or change the table. With topRow 5 and cursorRow 6 the row is 10,
    // and list element 9 is deleted.
    const int32_t row = topRow + cursorRow - 1;
    const bool any = !Table().functions.empty();
    const int32_t result = graphtable::TableWindow::HandleMessage(message);
    if (any) DeleteCollectedPoint(row - 1);
    return result;
  }
  return graphtable::TableWindow::HandleMessage(message);
}

// Null without a main frame, without a window of this kind, or when the window found is of another
// class.
IADiffCalcDerivativeModule* FindDerivativeModule() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* window = frame != nullptr ? frame->FindWindowByKind(kDerivativeModuleKind) : nullptr;
  return dynamic_cast<IADiffCalcDerivativeModule*>(window);
}

// Null when memory runs out, so the caller must test the result. The module is made without an
// opener.
QVModuleWindow* CreateDerivativeModule(const PegRect& rect, IADiffCalcDocument* document, QVMainFrame* frame) {
  return new (std::nothrow) IADiffCalcDerivativeModule(rect, nullptr, document, frame);
}

}  // namespace diffcalc
