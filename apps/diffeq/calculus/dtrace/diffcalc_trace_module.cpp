/*
 * Runs a table page with x in the first column and the chosen curves among f, f' and f'' beside
 * it, and keeps a graph window's cursor on the table's row. The curve set is a bit mask that
 * decides which functions the table holds, while the start, end and step of x live in system
 * variables and the current x in a work-folder variable. A new curve set or range places the
 * cursor, loads the rows, marks the table built, draws it and sends the row to the graph. Keys are
 * checked against the View Window before the cursor moves, then passed on to the graph.
 */
#include "apps/diffeq/calculus/dtrace/diffcalc_trace_module.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "apps/diffeq/calculus/deriv/diffcalc_slope_table.h"
#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/diffcalc_notebook.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/dtrace/diffcalc_trace_range.h"
#include "apps/diffeq/calculus/generated/trace_module_menus.h"
#include "apps/diffeq/calculus/page_modules.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_multi_button.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "numbers/obcd.h"
#include "platform/host_display.h"
#include "plot/graphwindow/view_window_record.h"
#include "plot/table/dialogs/input_range_dialog.h"
#include "plot/table/table_scroll_window.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace diffcalc {

namespace {

constexpr uint16_t kTmCut = 1026, kTmCopy = 1027, kTmPaste = 1028, kTmRange = 3005;

}  // namespace

IADiffCalcDerivativeTraceModule::IADiffCalcDerivativeTraceModule(const PegRect& rect, QVModuleWindow* opener,
                                                                 IADiffCalcDocument* document, QVMainFrame* frame,
                                                                 int32_t* code)
    : IADiffCalcTablePage(rect, opener, document, frame, kTraceModuleKind, kTracePage) {
  // The allocation may yield null, so FillToolbar and HandleMessage test toolbar_ before using it.
  toolbar_.reset(new (std::nothrow) DerivativeTraceToolbar);
  // Comes first because it drops a range that belongs to another function. It also fills
  // functionText_, which the destructor writes back.
  CheckStoredRange();
  // Zero makes SelectCurveSet take its silent path: it ignores the argument, reads the stored
  // choice and loads no rows, since the range is set up only afterwards.
  curveSet_ = 0;
  SelectCurveSet(0);
  SetupRangeFromView();
  const int32_t result = LoadInputList();
  if (code != nullptr) *code = result;
  // Out of memory leaves the page undrawn, and the caller learns of it through code. Another error
  // still draws the cells, but the table is not marked built.
  if (result != kCodeNoMemory) {
    if (result == 0) MarkBuilt();
    ShowCells();
    StoreCurrentX();
  }
}

IADiffCalcDerivativeTraceModule::~IADiffCalcDerivativeTraceModule() {
  toolbar_.reset();
  // Remembers which function the stored range was made for; CheckStoredRange compares against this
  // text when the page is next built.
  StoreTextVariable(kWorkFolder, kTraceFunctionVariable, functionText_);
  graphtable::DeleteStoredTable(Table());
}

void IADiffCalcDerivativeTraceModule::FillToolbar() {
  if (toolbar_ == nullptr || Toolbar() == nullptr) return;
  toolbar_->Fill(Toolbar());
  if (toolbar_->curveSet != nullptr) toolbar_->curveSet->SetIndex(CurveSetIndex(curveSet_));
}

const PegMenuDescription* IADiffCalcDerivativeTraceModule::GetMenuDescription() {
  return kDiffCalcTraceMenusDescription;
}

int32_t IADiffCalcDerivativeTraceModule::CollectFunctions() {
  BuildTraceFunctions(curveSet_);
  return 0;
}

// Start, end and step survive only while the function text equals the one saved by the last trace
// page. Otherwise all three are deleted, so a new function does not inherit the old range.
void IADiffCalcDerivativeTraceModule::CheckStoredRange() {
  ReadTextVariable(kSystemFolder, kFunctionVariable, functionText_);
  ReadTextVariable(kWorkFolder, kTraceFunctionVariable, rangeFunctionText_);
  if (std::string(functionText_.Text()) == rangeFunctionText_.Text()) return;
  DeleteSystemVariable(kTraceStartVariable);
  DeleteSystemVariable(kTraceEndVariable);
  DeleteSystemVariable(kTracePitchVariable);
}

// The list is cleared first, so repeated calls replace the functions instead of adding them twice.
void IADiffCalcDerivativeTraceModule::BuildTraceFunctions(uint8_t mask) {
  ClearFunctions();
  for (const PlotGraphRecord& entry : TraceFunctionEntries(mask)) AddFunction(entry);
}

void IADiffCalcDerivativeTraceModule::BuildColumnHeaders(int32_t, uint16_t) {
  graphtable::TableScrollWindow* grid = Grid();
  if (grid == nullptr) return;
  const QVString shown = ShownFunctionText();
  // The title line and the two prompts below it name the curves present.
  PegPrompt* prompts[3] = {grid->TitlePrompt(), grid->ExtraPrompt(1), grid->ExtraPrompt(2)};
  const std::string texts[3] = {std::string("y1=") + shown.Text(), "y2=y1'", "y3=y1''"};
  int32_t slot = 0;
  // In landscape the column headers and the first row stand where these
  // lines do, as every table's title line is empty there: they stay empty.
  for (int32_t i = 0; i < 3 && !platform::IsLandscapeScreen(); ++i) {
    // slot advances only for curves present, so the lines close up. With set 6 (bits 1 and 2) f is
    // skipped, y2 goes into the title line, y3 into the second, and the third is blanked below.
    if ((curveSet_ & (1u << i)) == 0 || prompts[slot] == nullptr) continue;
    prompts[slot]->SetColor(1, kTraceCurveColours[i]);
    prompts[slot]->SetText(texts[i].c_str());
    ++slot;
  }
  // Blanks the unused lines, so going from set 7 to set 3 leaves no old y3 line. In landscape slot
  // is still 0 and all three are cleared.
  for (; slot < 3; ++slot)
    if (prompts[slot] != nullptr) prompts[slot]->SetText("");
}

void IADiffCalcDerivativeTraceModule::ShowCells() {
  DrawBracket bracket(this);
  Relayout();
  FormatCell();
  BuildColumnHeaders(0, 0);
}

// An unreadable or non-finite x is not stored, so the last good value remains for PlaceCursor to
// look up.
void IADiffCalcDerivativeTraceModule::StoreCurrentX() {
  OBCD x{};
  if (ReadCell(currentRow_, 1, &x) == 0 && BcdClassify(&x) == kBcdClassFinite)
    StoreNumberVariable(kWorkFolder, kTraceCurrentVariable, x);
}

// second travels in the upper half of word 0, so 1 is sent as 0x00010000 and the lower half stays
// 0. The row goes as a separate 16-bit argument.
void IADiffCalcDerivativeTraceModule::SendRowToGraph(uint16_t second) {
  PegMessage message(PegSignalType(kTraceTableCommandId, kSignalClicked), nullptr, this);
  message.iData = kTraceTableCommandId;
  message.SetWord(0, static_cast<uint32_t>(second) << 16);
  SendToGraphModule(message, this, static_cast<uint16_t>(currentRow_), false);
}

// Has two modes. With curveSet_ still 0 it restores the stored choice and prepares the functions;
// later calls rebuild the whole table and tell the graph.
void IADiffCalcDerivativeTraceModule::SelectCurveSet(uint16_t command) {
  const bool silent = curveSet_ == 0;
  if (silent) {
    int32_t stored = 0;
    ReadIntegerVariableOr(kSystemFolder, kTraceGraphsVariable, stored, 0, true);
    // The stored value is an index from 0 to 2, turned into the matching command: 1 becomes
    // kCurveSetFirst + 1, which selects set 6.
    command = static_cast<uint16_t>(kCurveSetFirst + stored);
  }
  if (command == kCurveSetFirst) curveSet_ = 3;
  else if (command == kCurveSetFirst + 1) curveSet_ = 6;
  else if (command == kCurveSetLast) curveSet_ = 7;
  // A stored index outside 0 to 2 matches no command above and would leave no curves, so f and f'
  // are taken. In a later call an unknown command keeps the present set.
  if (curveSet_ == 0) curveSet_ = 3;
  if (silent) {
    graphtable::DeleteStoredTable(Table());
    BuildTraceFunctions(curveSet_);
    return;
  }
  int32_t result = 0;
  {
    DrawBracket bracket(this);
    DeleteTable();
    BuildTraceFunctions(curveSet_);
    // Centring works from start, end and step alone, so it can run before the rows exist.
    CenterCursorOnStoredRange();
    result = LoadInputList();
    if (result == 0) {
      MarkBuilt();
      ShowCells();
      // PlaceCursor has already tried this, but before the load; now x is read from the new rows.
      StoreCurrentX();
      SendRowToGraph(1);
      return;
    }
    // The failed table is emptied and redrawn, and the bracket's scope ends, before the error box
    // opens.
    DeleteTable();
    ShowCells();
  }
  shell::ShowErrorBox(result, 0);
  // The step reset to ten dots of the View Window and the table tried again.
  ViewWindowRecord view{};
  LoadViewWindowVariables(view);
  if (StoreErrorToMessageCode(StoreNumberVariable(kSystemFolder, kTracePitchVariable, TraceStepOfView(view))) ==
      kCodeNoMemory) {
    ReportErrorAndClosePage(-1);
    return;
  }
  BuildTraceFunctions(curveSet_);
  CenterCursorOnStoredRange();
  result = LoadInputList();
  if (result == kCodeNoMemory) {
    ReportErrorAndClosePage(-1);
    return;
  }
  if (result == 0) MarkBuilt();
  ShowCells();
}

// The step is stored before ComputeTraceRange runs, because that function is given nothing but
// output pointers and must work from stored values.
void IADiffCalcDerivativeTraceModule::SetupRangeFromView() {
  ViewWindowRecord view{};
  StoreTraceViewRecord(&view);
  StoreNumberVariable(kSystemFolder, kTracePitchVariable, TraceStepOfView(view));
  OBCD start{}, end{}, step{};
  ComputeTraceRange(&start, &end, &step);
  PlaceCursor(start, end, step, true);
  SendRowToGraph(0);
}

// Centred placement needs no rows. The other way looks for the stored x among the loaded rows, so
// LoadInputList must have run before it.
void IADiffCalcDerivativeTraceModule::PlaceCursor(const OBCD& start, const OBCD& end, const OBCD& step,
                                                  bool centred) {
  if (centred) {
    const TraceRowPlacement place = CentreTraceRows(start, end, step);
    currentRow_ = place.currentRow;
    topRow = place.firstRow;
    firstColumn = cursorColumn = 1;
    // Three rows or fewer start at row 1: the cursor stays on currentRow.
    cursorRow = currentRow_ - topRow + 1;
    StoreCurrentX();
    return;
  }
  int32_t rows = 0, columns = 0;
  GetTableSize(&rows, &columns);
  OBCD x{};
  ReadNumberVariable(kWorkFolder, kTraceCurrentVariable, x);
  int16_t offset = 0;
  if (FindRowOfX(&offset, x) != 0) {
    const int32_t half = rows / 2;
    // The stored x is no longer in the table, so a row near the middle is taken: 21 rows give half
    // 10 and row 11, 9 rows give half 4 and row 4, and 0 or 1 row gives row 1.
    currentRow_ = half > 4 ? half + 1 : half >= 1 ? half : 1;
    // The chosen row becomes the top one with the cursor on it, which keeps currentRow_ equal to
    // topRow + cursorRow - 1.
    topRow = currentRow_;
    firstColumn = cursorColumn = cursorRow = 1;
  } else {
    MoveCursorRows(offset);
  }
  if (Grid() != nullptr) Grid()->UpdateScrollBars(*this);
}

void IADiffCalcDerivativeTraceModule::CenterCursorOnStoredRange() {
  OBCD start{}, end{}, step{};
  ReadNumberVariable(kSystemFolder, kTraceStartVariable, start);
  ReadNumberVariable(kSystemFolder, kTraceEndVariable, end);
  ReadNumberVariable(kSystemFolder, kTracePitchVariable, step);
  PlaceCursor(start, end, step, true);
}

// Copies the row state for the placement functions, which work on a plain struct. TakeRowView
// writes back the three cursor fields; the row counts are input only.
TraceRowView IADiffCalcDerivativeTraceModule::RowView() {
  int32_t rows = 0, columns = 0;
  GetTableSize(&rows, &columns);
  TraceRowView view;
  view.rows = rows;
  view.shownRows = shownRows;
  view.topRow = topRow;
  view.cursorRow = cursorRow;
  view.currentRow = currentRow_;
  return view;
}

void IADiffCalcDerivativeTraceModule::TakeRowView(const TraceRowView& view) {
  topRow = view.topRow;
  cursorRow = view.cursorRow;
  currentRow_ = view.currentRow;
}

int32_t IADiffCalcDerivativeTraceModule::FindRowOfX(int16_t* offset, const OBCD& x) {
  TraceRowView view = RowView();
  // The lambda captures nothing and gets the page through the context pointer, so it can serve as
  // a plain function callback.
  const auto read = [](void* context, int32_t row, OBCD* out) {
    return static_cast<IADiffCalcDerivativeTraceModule*>(context)->ReadCell(row, 1, out);
  };
  const int32_t code = FindTraceRow(view, x, read, this, offset);
  TakeRowView(view);
  return code;
}

// Returns the delta that MoveTraceRows hands back, which may differ from the one asked for.
int32_t IADiffCalcDerivativeTraceModule::MoveCursorRows(int32_t delta) {
  TraceRowView view = RowView();
  delta = MoveTraceRows(view, delta);
  TakeRowView(view);
  return delta;
}

// Returns false when the row is already at that end of the table. Keys other than Up and Down
// return true without a move, and topRow and cursorRow are left alone.
bool IADiffCalcDerivativeTraceModule::StepCurrentRow(uint16_t key) {
  if (key == kKeyUp) {
    if (currentRow_ == 1) return false;
    --currentRow_;
    return true;
  }
  if (key == kKeyDown) {
    int32_t rows = 0, columns = 0;
    GetTableSize(&rows, &columns);
    if (currentRow_ == rows) return false;
    ++currentRow_;
    return true;
  }
  return true;
}

int32_t IADiffCalcDerivativeTraceModule::FocusCellAndShow(const PegMessage& key) {
  const int32_t result = FocusCell(key);
  FormatCell();
  return result;
}

void IADiffCalcDerivativeTraceModule::OpenRangeDialog() {
  OBCD saved[3] = {}, defaults[3] = {};
  const char* names[3] = {kTraceStartVariable, kTraceEndVariable, kTracePitchVariable};
  BcdFromInt32(-7, &defaults[0]);
  BcdFromInt32(7, &defaults[1]);
  BcdSetHalf(&defaults[2]);
  // The values are read before the dialog runs, so ApplyRange can put them back if the new range
  // fails. The defaults -7, 7 and one half stand in for missing variables.
  for (int32_t i = 0; i < 3; ++i) ReadNumberVariableOr(kSystemFolder, names[i], saved[i], defaults[i], true);
  auto* dialog = new graphtable::InputRangeDialog(names[0], names[1], names[2], 1, 2, 0);
  ModalRunner runner;
  runner.Attach(dialog);
  const uint16_t answer = runner.Run();
  runner.Dispose();
  if (answer == kDialogOk) ApplyRange(saved);
}

void IADiffCalcDerivativeTraceModule::ApplyRange(const OBCD saved[3]) {
  const char* names[3] = {kTraceStartVariable, kTraceEndVariable, kTracePitchVariable};
  ViewWindowRecord view{};
  if (StoreErrorToMessageCode(StoreTraceViewRecord(&view)) == kCodeNoMemory) {
    ReportErrorAndClosePage(kCodeNoMemory);
    return;
  }
  OBCD start{}, end{}, step{};
  if (ComputeTraceRange(&start, &end, &step) == kCodeNoMemory) ReportErrorAndClosePage(kCodeNoMemory);
  PlaceCursor(start, end, step, true);
  // The rows are computed from the function list, so an empty list is refilled from the curve set
  // first.
  if (Table().functions.empty()) BuildTraceFunctions(curveSet_);
  const int32_t result = LoadInputList();
  if (result != 0) {
    // Any load error brings back the old range, cursor and rows. The code reported afterwards is
    // that of the first load, not of the reload.
    for (int32_t i = 0; i < 3; ++i) StoreNumberVariable(kSystemFolder, names[i], saved[i]);
    CenterCursorOnStoredRange();
    LoadInputList();
    ReportErrorAndClosePage(result);
    return;
  }
  MarkBuilt();
  Resize(outer);
  ShowCells();
  StoreCurrentX();
  SendRowToGraph(1);
}

// Recomputes the rows after a change of values or settings while trying to keep the user on the
// same x. A range error other than out of memory leaves the table as it was.
void IADiffCalcDerivativeTraceModule::RangeChanged() {
  OBCD start{}, end{}, step{};
  const int32_t code = ComputeTraceRange(&start, &end, &step);
  if (code == kCodeNoMemory) {
    ReportErrorAndClosePage(kCodeNoMemory);
    return;
  }
  if (code != 0) return;
  int32_t result = 0;
  {
    DrawBracket bracket(this);
    result = LoadInputList();
    if (result != kCodeNoMemory) {
      if (result == 0) MarkBuilt();
      // Placed after the load, unlike the centred calls, because the search for the stored x reads
      // the new cells.
      PlaceCursor(start, end, step, false);
      ShowCells();
      return;
    }
  }
  ReportErrorAndClosePage(kCodeNoMemory);
}

int32_t IADiffCalcDerivativeTraceModule::HandleKey(const PegMessage& message) {
  uint16_t key = message.iData;
  // The base class moves topRow and cursorRow, so the absolute row is derived again: top row 5 and
  // cursor row 3 give row 7.
  currentRow_ = topRow + cursorRow - 1;
  int32_t rows = 0, columns = 0;
  GetTableSize(&rows, &columns);
  if (key < kKeyUp || key > kKeyRight) {
    SendToGraphModule(message, this, 65535, false);
    return 0;
  }
  int32_t row = currentRow_;
  // At the table's side edges Left and Right turn into Up and Down. With 3 columns of which 2 are
  // shown, Right in column 2 already moves down a row.
  if (key == kKeyLeft && cursorColumn == 1) key = kKeyUp;
  if (key == kKeyRight && cursorColumn >= std::min<int32_t>(columns, shownColumns)) key = kKeyDown;
  if (key == kKeyUp && row > 1) --row;
  else if (key == kKeyDown && row < rows) ++row;
  OBCD x{};
  // The target row is tested before anything moves. If its x is unreadable, not finite or outside
  // the View Window, the key is swallowed and both cursors stay put. At the first or last row the
  // target is the current row itself.
  if (ReadCell(row, 1, &x) != 0 || BcdClassify(&x) != kBcdClassFinite || !IsXInViewWindow(x)) return 0;
  PegMessage moved = message;
  // The table and the graph both get the converted key, so a Left that became Up moves them alike.
  moved.iData = key;
  FocusCellAndShow(moved);
  currentRow_ = topRow + cursorRow - 1;
  PostToGraphModule(moved, this, 65535, false);
  return 0;
}

int32_t IADiffCalcDerivativeTraceModule::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == kMsgHide) {
    // The choice the curve-set button shows: the frame may have dropped the
    // button already, so it is taken from the table's curve set.
    DeleteSystemVariable(kTraceGraphsVariable);
    StoreIntegerVariable(kSystemFolder, kTraceGraphsVariable, CurveSetIndex(curveSet_));
    return QVModuleWindow::HandleMessage(message);
  }
  if (type == kMsgShow) {
    // The stored choice, which the curve set already follows, shows when
    // the button is made (FillToolbar).
    if (toolbar_ != nullptr) toolbar_->TakeStoredCurveSet();
    return QVModuleWindow::HandleMessage(message);
  }
  if (type == kMsgKey) return HandleKey(message);
  // The settings changed (the angle unit among them): the rows computed
  // again before the graph is refreshed.
  if (type == kMsgCommand && TableState() != 0) RangeChanged();
  int32_t result = 0;
  if (HandleSharedMessage(message, toolbar_ != nullptr ? &toolbar_->tools : nullptr, &result)) return result;
  const uint16_t command = CommandOf(message);
  // The base class handles these commands first; the row is then derived from its cursor and sent
  // to the graph.
  if (command >= 1100 && command <= 1104) {
    const int32_t result = graphtable::TableWindow::HandleMessage(message);
    currentRow_ = topRow + cursorRow - 1;
    SendRowToGraph(1);
    return result;
  }
  if (command == kValuesChangedId) {
    RangeChanged();
    return 0;
  }
  if (command == 0 || SignalOf(message) != kSignalClicked) return graphtable::TableWindow::HandleMessage(message);
  // These commands go to the other window of the frame when there is one, and otherwise to the
  // base window's handling.
  if (command == kTmCut || command == kTmCopy || command == kTmPaste || command == kViewWindowCommand) {
    QVMainFrame* frame = GetMainFrame();
    QVModuleWindow* other = frame != nullptr ? frame->GetOtherWindow(this) : nullptr;
    if (other != nullptr) return SendToGraphModule(message, this, 65535, false);
    return QVModuleWindow::HandleMessage(message);
  }
  if (command == kTmRange) {
    OpenRangeDialog();
    return 0;
  }
  if (command >= kCurveSetFirst && command <= kCurveSetLast) {
    if (toolbar_ != nullptr) toolbar_->OnCurveSetCommand(message, this);
    SelectCurveSet(command);
    return 0;
  }
  return graphtable::TableWindow::HandleMessage(message);
}

// The inverse of the mapping in SelectCurveSet: 3 gives 0, 6 gives 1, 7 gives 2, and anything else
// gives 0. The two must change together, as this index is what gets stored and read back.
int32_t CurveSetIndex(uint32_t bits) { return bits == 6 ? 1 : bits == 7 ? 2 : 0; }

IADiffCalcDerivativeTraceModule* FindDerivativeTraceModule() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* window = frame != nullptr ? frame->FindWindowByKind(kTraceModuleKind) : nullptr;
  // The cast of a null window is null, so the result is null without a frame, without such a
  // window, or for a window of another class.
  return dynamic_cast<IADiffCalcDerivativeTraceModule*>(window);
}

QVModuleWindow* CreateDerivativeTraceModule(const PegRect& rect, IADiffCalcDocument* document, QVMainFrame* frame,
                                            int32_t* code) {
  // When the allocation fails the constructor does not run and code is not written, so the pointer
  // has to be tested before code is read.
  return new (std::nothrow) IADiffCalcDerivativeTraceModule(rect, nullptr, document, frame, code);
}

}  // namespace diffcalc
