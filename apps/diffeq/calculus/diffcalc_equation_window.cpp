/*
 * Keeps three editable rows in step with their stored text variables and decides whether the page
 * may be left. LoadRows fills the rows and remembers their text in keptText_, which StoreRows
 * later compares to skip untouched rows. CanLeavePage checks and stores row by row and records the
 * outcome in errorCode_; ReportLeaveRefusal then turns that into a box and OnLeaveRefused puts the
 * focus on the row at fault, so they belong after it in that order. currentRow_ follows keys and
 * focus changes, and decides which editor gets the focus when the window does.
 */
#include "apps/diffeq/calculus/diffcalc_equation_window.h"

#include "apps/diffeq/calculus/diffcalc_checks.h"
#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/diffcalc_edit_box.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "framework/draw_bracket.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_window.h"
#include "matheditor/rows/field_focus.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "system/messages.h"

namespace diffcalc {

namespace {

constexpr int16_t kRowHeight = 54;
constexpr int16_t kRowGap = 4;
constexpr int16_t kRightMargin = 26;
// Marks in errorCode_ that row 0 is empty; 0 there means no error, and other values go to the
// error box as codes.
constexpr int16_t kNoFunction = -1;
constexpr int32_t kDefineFunctionMessage = 2806;

struct RowSpec {
  int32_t titleMessage;
  const char* titleFallback;
  uint16_t colour;
  const char* variable;
  uint16_t editorId;
};

// The order matters: index 0 is the function itself, the row that must be filled and whose change
// deletes the dependent variables.
constexpr RowSpec kRows[kEquationRows] = {
    {3175, "Function", 0x633F, kFunctionVariable, 3317},
    {2804, "Predicted Function", 0xF986, kPredictedVariable, 3318},
    {2805, "Regression Function", 0xFD40, kRegressionVariable, 3319},
};

EditBoxLayout RowLayout(const RowSpec& spec) {
  EditBoxLayout layout;
  layout.id = 1;
  layout.titleFixed = 1;
  layout.title = {4, 4, shell::MessageTextOr(spec.titleMessage, spec.titleFallback), spec.colour, 0xFFFF};
  layout.prompt = {14, 29, "y", spec.colour, 0xFFFF};
  layout.separator = {28, 29, ":", spec.colour, 0xFFFF};
  layout.editorId = spec.editorId;
  layout.editorX = 42;
  layout.editorY = 24;
  layout.editorColour = spec.colour;
  layout.editorBackground = 0xFFFF;
  return layout;
}

bool SameText(const QVString& a, const std::string& b) { return std::string(a.Text()) == b; }

}  // namespace

IADiffCalcEquationWindow::IADiffCalcEquationWindow(const PegRect& rect, IADiffCalcDocument* document, uint16_t style)
    : IADiffCalcBaseWindow(rect, style), document_(document) {
  int16_t top = rect.top;
  for (int i = 0; i < kEquationRows; ++i) {
    const PegRect r = PegRect::Make(rect.left, top, static_cast<int16_t>(rect.right - kRightMargin),
                                    static_cast<int16_t>(top + kRowHeight - 1));
    rows_[i] = new IADiffCalc2DEditBox(r, RowLayout(kRows[i]));
    rows_[i]->SetVariable(kSystemFolder, kRows[i].variable);
    AddChild(rows_[i], false);
    // The next top comes from the row's actual bottom, not from kRowHeight. A row kept at tops 0
    // to 53 puts the next one at 53 + 1 + 4 = 58.
    top = static_cast<int16_t>(rows_[i]->outer.bottom + 1 + kRowGap);
  }
  SetReportRefusal(1);
  LoadRows();
}

IADiffCalcEquationWindow::~IADiffCalcEquationWindow() {
  // The end of the application: the rows are kept (failures ignored) and
  // the trace range goes.
  StoreRows();
  DeleteTraceRange();
}

void IADiffCalcEquationWindow::Resize(const PegRect& rect) {
  IADiffCalcBaseWindow::Resize(rect);
  for (IADiffCalc2DEditBox* row : rows_) {
    // Just the left and right edges follow the window; top and bottom are kept, so a row that has
    // grown with its expression keeps its height.
    PegRect r = row->outer;
    r.left = client.left;
    r.right = static_cast<int16_t>(client.right - kRightMargin);
    row->Resize(r);
  }
  RestackRows(nullptr);
}

PegThing* IADiffCalcEquationWindow::GetFocusTarget() {
  PegThing* editor = rows_[currentRow_]->GetEditorObject();
  return editor != nullptr ? editor : this;
}

void IADiffCalcEquationWindow::LoadRows() {
  for (int i = 0; i < kEquationRows; ++i) {
    QVString text;
    ReadTextVariable(kSystemFolder, kRows[i].variable, text);
    rows_[i]->SetText(text);
    // The text is taken back from the row, not from the variable, so a difference made by the
    // editor itself does not count as a user's change.
    keptText_[i] = rows_[i]->Text();
  }
}

int32_t IADiffCalcEquationWindow::StoreRows() {
  QVString old;
  // The stored function has to be read before the loop below overwrites it, or a change could not
  // be detected. An empty stored function also deletes the dependents, whatever row 0 holds.
  ReadTextVariable(kSystemFolder, kFunctionVariable, old);
  if (old.Text()[0] == 0 || !SameText(old, rows_[0]->Text())) DeleteFunctionDependents();
  int32_t first = 0;
  for (int i = 0; i < kEquationRows; ++i) {
    // A row the user left as it was read is not stored: another page may
    // have written its variable since (the Deriv page's Predicted Function).
    if (rows_[i]->Text() == keptText_[i]) continue;
    QVString text;
    rows_[i]->GetText(text);
    const int32_t code = StoreTextVariable(kSystemFolder, kRows[i].variable, text);
    // A failed store leaves keptText_ as it was, so the row still counts as changed and the next
    // call tries it again. The loop goes on to the remaining rows after a failure.
    if (code == 0) keptText_[i] = rows_[i]->Text();
    if (code != 0 && first == 0) first = StoreErrorToMessageCode(code);
  }
  return first;
}

void IADiffCalcEquationWindow::GetFunctionText(QVString& out) const { rows_[0]->GetText(out); }

void IADiffCalcEquationWindow::ClearRows() {
  for (IADiffCalc2DEditBox* row : rows_) row->Clear();
}

bool IADiffCalcEquationWindow::AnyRowFilled() const {
  for (IADiffCalc2DEditBox* row : rows_)
    if (!row->Text().empty()) return true;
  return false;
}

// Rows are stored as soon as they pass, so a refusal at row 2 leaves rows 0 and 1 already written.
// An empty row 0 refuses at once with kNoFunction still in errorCode_; an empty row 1 or 2 is
// passed over. On refusal, row names the row to focus.
bool IADiffCalcEquationWindow::CanLeavePage(int16_t& row) {
  row = 0;
  QVString old;
  ReadTextVariable(kSystemFolder, kFunctionVariable, old);
  errorCode_ = kNoFunction;
  for (int i = 0; i < kEquationRows; ++i) {
    QVString text;
    rows_[i]->GetText(text);
    if (text.Text()[0] == 0) {
      if (i == 0) return false;
      continue;
    }
    // A check runs just while code is 0, so the first failure is the one reported and the store is
    // reached after all checks have passed.
    int32_t code = rows_[i]->ValidateEntry();
    if (code == 0) code = CheckNumericValue(text);
    if (code == 0) code = CheckFunctionOfX(text);
    if (code == 0) code = CheckEvaluatesAtOne(text, "x");
    if (code == 0) code = StoreErrorToMessageCode(StoreTextVariable(kSystemFolder, kRows[i].variable, text));
    if (code == 0) keptText_[i] = rows_[i]->Text();
    errorCode_ = static_cast<int16_t>(code);
    if (code != 0) {
      row = static_cast<int16_t>(i);
      return false;
    }
    // The variable already holds the new text here, hence the comparison with old, read before the
    // loop.
    if (i == 0 && !SameText(old, text.Text())) DeleteFunctionDependents();
  }
  return true;
}

uint16_t IADiffCalcEquationWindow::ReportLeaveRefusal() {
  if (reportRefusal_ == 0) return 0;
  if (errorCode_ == kNoFunction)
    return static_cast<uint16_t>(shell::ShowMessageBox(shell::MessageTextOr(kErrorTitleMessage, "ERROR!"),
                                                       shell::MessageTextOr(kDefineFunctionMessage,
                                                                            "Define a function."),
                                                       kRefusalBoxStyle));
  if (errorCode_ != 0) return static_cast<uint16_t>(shell::ShowErrorBox(errorCode_, 0));
  return 0;
}

void IADiffCalcEquationWindow::OnLeaveRefused(int16_t row) {
  if (row >= 0 && row < kEquationRows) {
    currentRow_ = row;
    rows_[row]->FocusEditor(true);
  }
}

// Matches the editor or its inner object exactly and ignores other descendants; FocusedRow is the
// wider test, which accepts anything inside the row.
int IADiffCalcEquationWindow::RowOfEditor(const PegThing* thing) const {
  if (thing == nullptr) return -1;
  for (int i = 0; i < kEquationRows; ++i)
    if (rows_[i]->GetEditorObject() == thing || rows_[i]->GetEditor() == thing) return i;
  return -1;
}

int IADiffCalcEquationWindow::FocusedRow() const {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  for (int i = 0; focus != nullptr && i < kEquationRows; ++i)
    if (rows_[i]->IsAncestorOf(focus) || rows_[i] == focus) return i;
  return -1;
}

// Row 0 never moves, and a null argument restacks the rows after it. If row 0 grows from bottom 53
// to 73, row 1 goes from top 58 to 78, a shift of 20, and row 2 is then placed from row 1's new
// bottom. A thing that is not one of the rows moves nothing.
void IADiffCalcEquationWindow::RestackRows(const PegThing* changed) {
  DrawBracket bracket(this);
  bool below = changed == nullptr;
  for (int i = 0; i < kEquationRows; ++i) {
    if (below && i > 0) {
      const int16_t top = static_cast<int16_t>(rows_[i - 1]->outer.bottom + 1 + kRowGap);
      // Moved as a resize, not a bare shift: a shown row's clip and screen
      // viewports follow it, or the row keeps drawing only where it was.
      rows_[i]->Relocate(0, static_cast<int16_t>(top - rows_[i]->outer.top));
    }
    // Set after the move above, so the changed row itself stays and the shifting starts with the
    // next one.
    if (rows_[i] == changed) below = true;
  }
  CheckAutoScroll();
  Invalidate();
  if (IsVisible()) Draw();
}

void IADiffCalcEquationWindow::ClearAll() {
  // With no text in any row the confirmation is not asked and nothing is reset.
  if (!AnyRowFilled() || !shell::AnswerConfirms(shell::ConfirmClearAll())) return;
  ClearRows();
  ResetViewWindowToInitial();
  // The rows' own variables are not written here; the emptied rows differ from keptText_ and are
  // stored by StoreRows.
  DeleteFunctionDependents();
}

int32_t IADiffCalcEquationWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    // Closing stores the rows. Hiding does not: the notebook hides the page
    // when another tab is chosen, and leaving keeps what CanLeavePage kept.
    case kMsgClose:
    case kMsgCloseRequest:
      StoreRows();
      break;
    case kMsgGainFocus:
      // Clearing the flag makes the reload happen once; otherwise each later focus gain would
      // overwrite what the user has typed since.
      if (document_ != nullptr && document_->GetReloadEquations() != 0) {
        LoadRows();
        document_->SetReloadEquations(0);
      }
      // This is the focus message forwarded by the module, which names itself as source. The row
      // is focused after the base has handled the message, without asking who holds the focus.
      if (message.target == this && parent != nullptr && message.source == parent->parent) {
        const int32_t result = IADiffCalcBaseWindow::HandleMessage(message);
        rows_[currentRow_]->FocusEditor(false);
        return result;
      }
      if (message.target == this) {
        // The notebook showed the page and focused the window itself: the
        // focus goes on to the current row, as the user left it.
        const int32_t result = IADiffCalcBaseWindow::HandleMessage(message);
        PegPresentationManager* manager = PegGetPresentationManager();
        // If the base's handling moved the focus elsewhere, it is left there.
        if (manager != nullptr && manager->GetFocus() == this) rows_[currentRow_]->FocusEditor(false);
        return result;
      }
      break;
    case kMsgKey: {
      const int row = RowOfEditor(message.source);
      if (row >= 0) currentRow_ = static_cast<int16_t>(row);
      // A key from a source outside the rows gives row -1 and fails both tests. Down in row 1
      // moves to row 2; Up in row 0 and Down in row 2 stay put.
      if (message.iData == kKeyUp && row >= 1) {
        currentRow_ = static_cast<int16_t>(row - 1);
        rows_[currentRow_]->FocusEditor(true);
      } else if (message.iData == kKeyDown && row >= 0 && row + 1 < kEquationRows) {
        currentRow_ = static_cast<int16_t>(row + 1);
        rows_[currentRow_]->FocusEditor(true);
      }
      return 0;
    }
    case kMsgMayGainFocus:
      if (message.target != nullptr && message.target->type_code == kTypeMathWindow) {
        // Remembers the row whose editor is about to take the focus, so GetFocusTarget leads back
        // to it later.
        if (const int row = RowOfEditor(message.target); row >= 0) currentRow_ = static_cast<int16_t>(row);
      }
      break;
    case kMsgMathSizeChanged:
      RestackRows(message.source);
      break;
    default:
      if (message.type == PegSignalType(kClearAllCommand, kSignalClicked)) {
        ClearAll();
        return 0;
      }
      break;
  }
  return IADiffCalcBaseWindow::HandleMessage(message);
}

}  // namespace diffcalc
