// The cell clipboard and the paste into a sheet.
#include "sheet/grid/spreadsheet_clipboard.h"

#include <string>
#include <vector>

#include "algebra/core/tree/opcodes.h"
#include "framework/clipboard/qv_win_clipboard.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/linear_math_object.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/string_math_object.h"
#include "sheet/grid/grid_clipboard_hooks.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/cell_math_object.h"
#include "sheet/model/formula_text.h"
#include "sheet/model/ranges/range_visitors.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/documents/sheet_text_import.h"
#include "storage/hooks/heap_check.h"
#include "storage/objects/calc_text.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr uint8_t kLmoKindSystemOfEquations = kLmoKindSimEq;

// Asked again before each costly step of a conversion, since the objects built so far use up the
// same heap. When it fails, the converters give empty text for what is left and do not stop
// halfway.
bool ClipHeapAvailable() { return CheckHeapAvailable(kSheetClipHeap); }

LMORef EmptyText() { return LMORef(new StringMathObject(QVString(""))); }

// A missing cell gives an empty text object and not null, so that a matrix built from a block with
// gaps keeps its full number of elements.
LMORef CellMath(const QVSpreadSheetDocument& sheet, int32_t row, int32_t column) {
  const SheetDataCell* cell = sheet.DataCellAt(row, column);
  return cell != nullptr ? CellValueMathObject(*cell) : EmptyText();
}

std::string LinearText(const LMORef& object) {
  QVString text;
  if (object.Raw() != nullptr) object->GetLinearText(text);
  return text.Text();
}

// The calculator's exponent character as the letter E.
std::string WithExponentLetter(const std::string& text) {
  std::string out;
  // Stepping by whole characters keeps the second byte of one character from being taken for the
  // start of the exponent character.
  for (const char* p = text.c_str(); *p != 0; p += CalcCharSize(p)) {
    if (p[0] == kExponentCharacter[0] && p[1] == kExponentCharacter[1])
      out += 'E';
    else
      out.append(p, static_cast<size_t>(CalcCharSize(p)));
  }
  return out;
}

int32_t CellCount(const SheetRange& r) { return RangeRowCount(r) * RangeColumnCount(r); }

// A pasted text refused whole because values of it would fall past the
// sheet's last row or column: "Data outside range".
void ShowTextOutsideSheet() { shell::ShowErrorText(kDataOutsideRange, "Data outside range"); }

// Pastes copied cells in one of two ways. A single cell fills the whole destination range; a
// larger block is pasted once at the target cell, whatever the size of the destination. The
// outcome carries a start and a size only for the block, so a fill leaves the selection as it was.
SheetPasteOutcome PasteCells(QVSpreadSheetDocument* sheet, const QVClipboard& clipboard, CellAddress target,
                             const SheetRange& destination, int16_t hostRows) {
  SheetPasteOutcome outcome;
  QVSpreadSheetSelection selection;
  clipboard.GetData(&selection, kClipSheetCells);
  const QVSpreadSheetDocument* copy = selection.Sheet();
  // A clipboard without sheet cells leaves the selection empty, and the outcome goes back as not
  // ok.
  if (copy == nullptr) return outcome;
  SheetRange source = selection.GetRange();
  SheetRange to = SheetRangeNormalize(destination);
  if (hostRows > 0) {
    // Picture Plot's table: two columns and its row limit.
    to.col2 = std::min<int16_t>(to.col2, 2);
    // Keeps the range in order after the cut: a destination of columns 3 to 4 becomes column 2 to
    // 2.
    to.col1 = std::min(to.col1, to.col2);
    if (RangeIsWholeColumns(to)) to.row2 = std::min(to.row2, hostRows);
    // Whole rows of the sheet are cut to the table's two columns, which also limits the block's
    // width further down.
    if (source.col2 == kSheetColumns) source.col1 = 1, source.col2 = 2;
  }
  // Set before the size check, so that a fill refused as too large still counts as dealt with and
  // the caller does not go on to paste the clipboard as text.
  outcome.ok = true;
  if (CellCount(source) == 1 && CellCount(to) > 1) {
    if (CellCount(to) > kSheetFillCellLimit) {
      outcome.tooLarge = true;
      return outcome;
    }
    // The copy holds its cells from row 1, column 1 on, wherever they came from. An empty source
    // cell is replaced by a new cell, so the fill has a template in either case.
    const SheetCell* first = copy->CellAt(1, 1);
    CellRef templateCell(first != nullptr ? first->Clone() : sheet->NewCellAt(to.row1, to.col1));
    templateCell->SetStatus(kCellDirty);
    // How far the cell moves from where it was copied: from row 2, column 2 to row 5, column 4 is
    // 3 rows and 2 columns.
    const CellAddress distance{static_cast<int16_t>(to.row1 - source.row1), static_cast<int16_t>(to.col1 - source.col1)};
    sheet->FillRange(to, templateCell, distance, true);
    return outcome;
  }
  CellAddress at = target;
  // Whole columns fit only from row 1 and whole rows only from column 1, so the target gives just
  // the other coordinate.
  if (RangeIsWholeColumns(source)) at.row = 1;
  if (RangeIsWholeRows(source)) at.column = 1;
  SheetRange block = selection.RangeAtOrigin();
  // Whole lines paste what the copy holds.
  if (RangeIsWholeColumns(source)) block.row2 = static_cast<int16_t>(std::max(1, copy->RowExtent()));
  if (RangeIsWholeRows(source)) block.col2 = static_cast<int16_t>(std::max(1, copy->ColumnExtent()));
  if (hostRows > 0) block.col2 = std::min<int16_t>(block.col2, static_cast<int16_t>(source.col2 - source.col1 + 1));
  // The block is read from the copy's origin, so the place it was first taken from has to be
  // passed along separately.
  const CellAddress copiedFrom{source.row1, source.col1};
  sheet->Paste(*copy, {1, 1}, block, at, &copiedFrom);
  outcome.start = at;
  outcome.rows = RangeRowCount(block);
  outcome.columns = RangeColumnCount(block);
  return outcome;
}

}  // namespace

// ---- the selection ------------------------------------------------------------

void QVSpreadSheetSelection::Init(QVSpreadSheetDocument* document, const SheetRange& range) {
  Assign(document);
  range_ = SheetRangeNormalize(range);
}

// Replaces the shared sheet with a private copy of the range. The range keeps its original
// address, which pasting needs for the distance, while the copy's cells start at 1,1;
// RangeAtOrigin translates between the two. When copying fails the selection ends up without a
// sheet, so users of Sheet have to test for null.
bool QVSpreadSheetSelection::Detach() {
  QVSpreadSheetDocument* from = Sheet();
  if (from == nullptr) return false;
  auto* copy = new QVSpreadSheetDocument(0, 0);
  if (!copy->CopyRangeFrom(*from, range_)) {
    delete copy;
    Assign(static_cast<QVDocument*>(nullptr));
    return false;
  }
  // The copy's own cells: a recalculation of the sheet updates the values
  // of the cells it holds, and the copy must not follow.
  for (int32_t column = 1; column <= copy->ColumnExtent(); ++column)
    for (int32_t row = 1; row <= copy->RowExtent(); ++row)
      if (const SheetCell* cell = copy->CellAt(row, column)) copy->SetCellAt(row, column, cell->Clone());
  Assign(copy);
  return true;
}

void QVSpreadSheetSelection::AssignSelection(const QVSpreadSheetSelection& other) {
  Assign(other);
  range_ = other.range_;
}

// Rows 3 to 7 of columns 2 to 4 become rows 1 to 5 of columns 1 to 3. The mode is kept, so whole
// rows and columns can still be told apart from plain blocks.
SheetRange QVSpreadSheetSelection::RangeAtOrigin() const {
  return {1, 1, static_cast<int16_t>(RangeRowCount(range_)), static_cast<int16_t>(RangeColumnCount(range_)),
          range_.mode, range_.modeArgument};
}

QVSpreadSheetDocument* QVSpreadSheetSelection::Sheet() const { return static_cast<QVSpreadSheetDocument*>(Get()); }

// ---- the clipboard ------------------------------------------------------------

QVSpreadSheetClipboard::QVSpreadSheetClipboard(QVSpreadSheetDocument* document, const SheetRange& range) {
  // The sheet is held only until Detach has copied the range. If that fails, HasFormat answers
  // false to every format, because there is no sheet.
  Init(document, range);
  Detach();
}

QVSpreadSheetClipboard::QVSpreadSheetClipboard(const QVSpreadSheetSelection& other) { AssignSelection(other); }

// The selected size cut to what the copy really holds: a whole column with 12 filled rows counts
// as 12 by 1, so the converters do not walk through the empty rest. Without a sheet, or with
// nothing in the copy, a size is 0.
void QVSpreadSheetClipboard::BlockSize(int32_t* rows, int32_t* columns) const {
  const QVSpreadSheetDocument* copy = Sheet();
  *rows = *columns = 0;
  if (copy == nullptr) return;
  const SheetRange block = RangeAtOrigin();
  *rows = std::min(RangeRowCount(block), copy->RowExtent());
  *columns = std::min(RangeColumnCount(block), copy->ColumnExtent());
}

bool QVSpreadSheetClipboard::HasFormat(int format) const {
  if (Sheet() == nullptr) return false;
  if (format == kClipSheetCells) return true;
  int32_t rows = 0, columns = 0;
  BlockSize(&rows, &columns);
  // Both limits are exclusive, and the answer also depends on the free heap, so it can change
  // between two calls.
  if (format == kClipText) return rows * columns < kSheetClipTextCells && ClipHeapAvailable();
  if (format == kClipMathInput) return rows * columns < kSheetClipMathCells && ClipHeapAvailable();
  return QVClipboard::HasFormat(format);
}

void QVSpreadSheetClipboard::GetData(void* out, int format) const {
  if (format == kClipSheetCells) {
    // The cast is unchecked: for this format the caller has to pass a QVSpreadSheetSelection.
    if (Sheet() != nullptr && out != nullptr) static_cast<QVSpreadSheetSelection*>(out)->AssignSelection(*this);
    return;
  }
  QVClipboard::GetData(out, format);
}

// A single cell gives its own math object and a larger block gives a matrix. A block that is empty
// or too large, or a lack of heap, gives empty text and not null.
void QVSpreadSheetClipboard::GetMathInput(QVCountedRef& out) const {
  int32_t rows = 0, columns = 0;
  BlockSize(&rows, &columns);
  if (rows * columns >= kSheetClipMathCells || rows == 0 || columns == 0 || !ClipHeapAvailable()) {
    out = EmptyText();
    return;
  }
  // Sheet cannot be null here, because BlockSize then gives 0 rows and the method has already
  // returned.
  const QVSpreadSheetDocument& copy = *Sheet();
  if (rows == 1 && columns == 1) {
    out = CellMath(copy, 1, 1);
    return;
  }
  std::vector<LMORef> cells;
  cells.reserve(static_cast<size_t>(rows * columns));
  // Elements are added row by row, and one is added even when the heap runs low, since the array
  // is built for exactly rows times columns of them.
  for (int32_t r = 1; r <= rows; ++r)
    for (int32_t c = 1; c <= columns; ++c) cells.push_back(ClipHeapAvailable() ? CellMath(copy, r, c) : EmptyText());
  out = LMORef(new MatrixMathObject(
      LMORef(new SMathInputArray(std::move(cells), static_cast<uint16_t>(rows), static_cast<uint16_t>(columns)))));
}

// The text is the linear form of what GetMathInput builds, so a block comes out as a matrix and
// not as tabbed lines. When the heap is short, before or after that step, the caller's string is
// left as it was.
void QVSpreadSheetClipboard::GetText(QVString& out) const {
  if (!ClipHeapAvailable()) return;
  QVCountedRef math;
  GetMathInput(math);
  if (!ClipHeapAvailable() || math.Raw() == nullptr) return;
  static_cast<LinearMathObject*>(math.Raw())->GetLinearText(out);
}

void QVSpreadSheetClipboard::ToTabbedText(QVString& out) const {
  // A large block takes a while: the busy mark shows.
  shell::BusyBegin();
  out = QVString("");
  const QVSpreadSheetDocument* copy = Sheet();
  if (copy == nullptr) return;
  int32_t rows = 0, columns = 0;
  BlockSize(&rows, &columns);
  std::string text;
  // Tabs separate cells and a carriage return separates rows, with none after the last: two rows
  // of two give 1, tab, 2, return, 3, tab, 4. A cell skipped for lack of heap keeps its
  // separators, so the later ones stay in their columns.
  for (int32_t r = 1; r <= rows; ++r) {
    if (r > 1) text += '\r';
    for (int32_t c = 1; c <= columns; ++c) {
      if (c > 1) text += '\t';
      if (ClipHeapAvailable()) text += CellClipboardText(*copy, r, c);
    }
  }
  out = QVString(text.c_str());
}

bool QVSpreadSheetClipboard::ExportTabbedText() const {
  QVString text;
  ToTabbedText(text);
  return CopyTextToWindowsClipboard(text.Text());
}

std::string CellClipboardText(const QVSpreadSheetDocument& sheet, int32_t row, int32_t column) {
  return WithExponentLetter(LinearText(CellMath(sheet, row, column)));
}

// Decides whether text is spread over several cells. Whole characters are stepped over, so a
// second byte that equals a tab or return does not count; null gives false.
bool IsTabularText(const char* text) {
  for (const char* p = text; p != nullptr && *p != 0; p += CalcCharSize(p))
    if (*p == '\r' || *p == '\t') return true;
  return false;
}

// ---- pasting ------------------------------------------------------------------

bool PasteTextIntoSheet(QVSpreadSheetDocument* sheet, const char* text, CellAddress at) {
  return ImportSheetText(sheet, text, at);
}

// Tries the forms from the richest to the plainest and stops at the first that applies: sheet
// cells, a math object with an array, tabbed text, a list or matrix written as an expression, and
// last plain cell input, if allowed. The order matters, as a clipboard may offer several forms and
// the later ones lose formulas or structure.
SheetPasteOutcome PasteIntoSheet(QVSpreadSheetDocument* sheet, const QVClipboard& clipboard, CellAddress target,
                                 const SheetRange& destination, bool allowText, int16_t hostRows) {
  if (clipboard.HasFormat(kClipSheetCells)) return PasteCells(sheet, clipboard, target, destination, hostRows);
  SheetPasteOutcome outcome;
  if (clipboard.HasFormat(kClipMathInput)) {
    QVCountedRef math;
    clipboard.GetMathInput(math);
    auto* object = static_cast<LinearMathObject*>(math.Raw());
    const uint8_t kind = object != nullptr ? object->GetKind() : 0;
    LinearMathObject* grid = object != nullptr ? object->GetArray() : nullptr;
    // Systems of equations and piecewise objects are passed over here even when they have an
    // array, and go on to the text forms.
    if (object != nullptr && kind != kLmoKindSystemOfEquations && kind != kLmoKindPieceWise && grid != nullptr) {
      ImportSheetMatrix(sheet, object, target);
      const auto* cells = static_cast<const MathInputArray*>(grid);
      outcome = {true, target, cells->Rows, static_cast<int32_t>(cells->Columns), false};
      return outcome;
    }
  }
  if (!clipboard.HasFormat(kClipText)) return outcome;
  QVString pasted;
  clipboard.GetText(pasted);
  if (IsTabularText(pasted.Text())) {
    // Text that would leave the sheet still gives ok, with the refusal reported in outsideSheet,
    // so the caller shows the message and does not try again.
    outcome.outsideSheet = !PasteTextIntoSheet(sheet, pasted.Text(), target);
    outcome.ok = true;
    return outcome;
  }
  std::string text = pasted.Text();
  ConvertTextForCellInput(&text);
  uint32_t position = 0;
  int32_t kind = 0;
  QVExpression holder;
  ClassifyInput(text.c_str(), &position, &kind, &holder, false);
  const CasAppNode* tree = holder.GetTree();
  // Only a list or matrix without cell references is spread over cells as values. One with
  // references stays text, to be entered as a formula.
  if (kind == kCellExpression && tree != nullptr && (tree->flags & kFormulaHasReferences) == 0 &&
      (tree->opcode == kOpList || tree->opcode == kOpMatrix)) {
    StoreSheetValue(sheet, tree, target);
    // A matrix node counts its rows and its first child counts the columns, while a list goes down
    // a single column: a list of three gives 3 by 1, a matrix of two rows with three elements 2 by
    // 3.
    const auto* firstRow = static_cast<const CasAppNode*>(tree->payload);
    const int32_t columns = tree->opcode == kOpMatrix && firstRow != nullptr ? firstRow->count : 1;
    outcome = {true, target, static_cast<int32_t>(tree->count), columns, false};
    sheet->MarkChanged();
    return outcome;
  }
  // Not ok tells PasteClipboard that nothing was stored, and it then types the text into the entry
  // line.
  if (!allowText) return outcome;
  sheet->SetTextAt(text.c_str(), target.row, target.column, 1);
  sheet->MarkChanged();
  outcome.ok = true;
  return outcome;
}

QVClipboard* CopySelection(SpreadSheetWindow& grid) {
  if (grid.Document() == nullptr) return nullptr;
  return new QVSpreadSheetClipboard(grid.Document(), grid.GetSelectionRange());
}

// True means that the request is finished, not that cells have changed: a busy host and a failed
// undo snapshot return it too, which keeps PasteClipboard from falling back to text. False is left
// for input that could not be used.
bool PasteFrom(SpreadSheetWindow& grid, QVClipboard* clipboard, bool allowText) {
  SheetGridHost* host = grid.PictureHost();
  if (host != nullptr && host->GridHostBusy()) return true;
  if (clipboard == nullptr || grid.Document() == nullptr) return false;
  // Has to come before the paste, which changes the document directly.
  if (!grid.TakeUndoSnapshot()) return true;
  if (clipboard->HasFormat(kClipSheetCells)) grid.RefreshEditLine();
  const SheetPasteOutcome outcome = PasteIntoSheet(grid.Document(), *clipboard, grid.GetTargetCell(),
                                                   grid.GetSelectionRange(), allowText,
                                                   host != nullptr ? host->GridRowLimit() : 0);
  if (outcome.tooLarge) grid.ShowRangeTooLarge();
  if (outcome.outsideSheet) ShowTextOutsideSheet();
  // Only outcomes that carry a size move the selection onto the pasted block.
  if (outcome.rows > 0) grid.SelectBlock(outcome.start, outcome.rows, outcome.columns);
  return outcome.ok;
}

// Returns true after a refusal as well, because the user has already been told; only a grid
// without a document gives false.
bool PasteText(SpreadSheetWindow& grid, const QVString& text) {
  if (grid.Document() == nullptr) return false;
  if (!PasteTextIntoSheet(grid.Document(), text.Text(), grid.GetTargetCell())) {
    ShowTextOutsideSheet();
    return true;
  }
  if (grid.parent != nullptr) grid.PostSelectionNotice();
  return true;
}

// Pastes into the sheet first, with plain text not allowed there, so that a single line of text
// goes through EchoText and can still be edited before it is stored.
bool PasteClipboard(SpreadSheetWindow& grid, QVClipboard* clipboard) {
  bool ok = PasteFrom(grid, clipboard, false);
  if (!ok && clipboard != nullptr && clipboard->HasFormat(kClipText)) {
    if (grid.GetSelectionRange().mode == kRangeModeEndpoints) grid.DropSecondLine();
    QVString text;
    clipboard->GetText(text);
    if (IsTabularText(text.Text())) {
      ok = PasteText(grid, text);
    } else {
      std::string input = text.Text();
      ConvertTextForCellInput(&input);
      ok = grid.EchoText(QVString(input.c_str()));
    }
  } else if (ok && grid.parent != nullptr) {
    grid.PostSelectionNotice();
  }
  if (ok) grid.Refresh(false);
  return ok;
}

// Fills the hooks the grid's drag and drop calls, so it has to run before the first drag that
// should carry cells.
void InstallSheetClipboard() {
  SheetGridClipboardServices& hooks = SheetGridClipboardHooks();
  hooks.copySelection = CopySelection;
  hooks.copyClipboard = [](const QVClipboard& cells) -> QVClipboard* {
    const auto* sheetCells = dynamic_cast<const QVSpreadSheetClipboard*>(&cells);
    // The cast selects the constructor that takes a selection; without it overload resolution
    // would choose the copy constructor. A clipboard of another class gives null.
    return sheetCells != nullptr ? new QVSpreadSheetClipboard(static_cast<const QVSpreadSheetSelection&>(*sheetCells)) : nullptr;
  };
  hooks.pasteFrom = [](SpreadSheetWindow& grid, QVClipboard& clipboard, bool allowText) {
    return PasteFrom(grid, &clipboard, allowText);
  };
}
