// The table window's grid: laying out the header and cell prompts, filling
// them from the stored table, the headers and the title line, and the cell
// cursor on the arrow keys.
#include <algorithm>

#include "algebra/core/output/number_text.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_rect.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "numbers/obcd.h"
#include "numbers/obcd_value_services.h"
#include "platform/host_display.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "plot/table/table_app_services.h"
#include "plot/table/table_ids.h"
#include "plot/table/table_scroll_window.h"
#include "plot/table/table_window.h"
#include "plot/table/table_window_shared.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace graphtable {

namespace {

constexpr uint8_t kTableCellFont = 21;
constexpr uint16_t kTableHeaderStyle = 0x2081;
constexpr uint16_t kTableCellStyle = 0xA021;
constexpr uint16_t kTableCellLeftStyle = 0xA041;
constexpr const char* kTablePrime = "\xed\xe1";
constexpr const char* kTableTheta = "\xed\x6e";

bool IsYKind(uint8_t k) { return k == 1 || k == 5; }
bool IsXKind(uint8_t k) { return k == 2 || k == 6; }
bool IsParametricKind(uint8_t k) { return k == 3 || k == 7 || k == 14 || k == 15; }
bool IsPolarKind(uint8_t k) { return k == 4 || k == 8; }
// Kinds whose header and title carry the function's number, as in y1; kinds 5 to 8 and 15 go
// without one.
bool IsNumberedKind(uint8_t k) { return (k >= 1 && k <= 4) || k == 14; }

}  // namespace

// Finds the function a stored column belongs to, with column 0 the variable. With k = 5, column 7
// gives 6 / 5 = 1, the second function. Column 0 must be sorted out by the caller: -1 / 5
// truncates to 0 and would pass for the first function.
int32_t TableWindow::DisplayToDataColumn(int32_t c) {
  const int32_t k = table_.functions.empty() ? 1 : graphtable::ColumnsPerFunction(table_.functions[0].typeFlags,
                                                                                  table_.derivative);
  return (c - 1) / k;
}

int32_t TableWindow::DataToDisplayColumn(int32_t i) {
  const int32_t k = table_.functions.empty() ? 1 : graphtable::ColumnsPerFunction(table_.functions[0].typeFlags,
                                                                                  table_.derivative);
  return i * k + 1;
}

int32_t TableWindow::ColumnsPerFunction(uint32_t flags, uint32_t derivative) {
  return graphtable::ColumnsPerFunction(flags, derivative);
}

// Refreshes tableRows and tableColumns, which the layout and the cell loops rely on, so it runs
// before them. For a missing table they become 1 and 2, which still gives a grid to draw.
int32_t TableWindow::GetTableSize(int32_t* rows, int32_t* columns) {
  const int32_t code = StoredTableSize(table_, rows, columns);
  tableRows = *rows;
  tableColumns = *columns;
  return code;
}

// Names column c by its place within its function's block, using the first function's kind for
// all, and then appends the number of the function that owns the column. Parametric with
// derivatives, column 7: 7 % 5 = 2 gives yt, and (7 - 1) / 5 = 1 takes the number from the second
// function.
void TableWindow::BuildParametricHeaders(int32_t c, std::string* out) {
  const bool derivative = table_.derivative != 0;
  if (table_.functions.empty()) {
    static const char* const kVariable[] = {"x", "t", kTableTheta, "y"};
    static const char* const kValue[] = {"y", "xt", "r", "x"};
    const uint32_t type = std::min<uint32_t>(shell::GetSetupFlag(kSetupTableType), 3);
    *out = c == 0 ? kVariable[type] : kValue[type];
    return;
  }
  const uint8_t kind = table_.functions[0].typeByte;
  if (c == 0) {
    *out = IsYKind(kind) ? "x" : IsXKind(kind) ? "y" : IsParametricKind(kind) ? "t" : kTableTheta;
    return;
  }
  if (IsYKind(kind) || IsXKind(kind)) {
    *out = IsYKind(kind) ? "y" : "x";
    if (derivative && c % 2 == 0) *out += kTablePrime;
  } else if (IsParametricKind(kind)) {
    if (!derivative) {
      *out = c % 2 == 1 ? "xt" : "yt";
    } else {
      // The block's last column has remainder 0, so its y' heads the array: columns 1 to 5 read
      // xt, yt, xt', yt', y'.
      static const char* const kByColumn[] = {"y\xed\xe1", "xt", "yt", "xt\xed\xe1", "yt\xed\xe1"};
      *out = kByColumn[c % 5];
    }
  } else {
    if (!derivative) *out = "r";
    else *out = c % 3 == 1 ? "r" : c % 3 == 2 ? std::string("r") + kTablePrime : std::string("y") + kTablePrime;
  }
  const int32_t f = DisplayToDataColumn(c);
  if (f >= 0 && f < static_cast<int32_t>(table_.functions.size())) {
    const PlotGraphRecord& record = table_.functions[f];
    if (IsNumberedKind(record.typeByte) && record.number != 0) *out += std::to_string(record.number);
  }
}

// Fills the title line with the formula of column c or, on a derivative column, with the rate's
// name. The text stays empty on the variable column, in landscape and without a matching function.
// The remainders must match the column order in BuildParametricHeaders.
void TableWindow::BuildColumnHeaders(int32_t c, uint16_t colour) {
  PegPrompt* title = scrollWindow_->TitlePrompt();
  std::string text;
  uint16_t ink = colour;
  const int32_t f = c == 0 ? -1 : DisplayToDataColumn(c);
  if (c != 0 && onVariableColumn == 0 && !platform::IsLandscapeScreen() && f >= 0 &&
      f < static_cast<int32_t>(table_.functions.size())) {
    const PlotGraphRecord& record = table_.functions[f];
    const uint8_t kind = record.typeByte;
    const bool d = table_.derivative != 0;
    const char* rate = nullptr;
    if (d && (IsYKind(kind) && c % 2 == 0)) rate = "dy/dx";
    else if (d && IsXKind(kind) && c % 2 == 0) rate = "dx/dy";
    else if (d && IsPolarKind(kind) && c % 3 == 0) rate = "dy/dx";
    else if (d && IsPolarKind(kind) && c % 3 == 2) rate = "dr/d\xed\x6e";
    else if (d && IsParametricKind(kind) && c % 5 == 0) rate = "dy/dx";
    else if (d && IsParametricKind(kind) && c % 5 == 3) rate = "dx/dt";
    else if (d && IsParametricKind(kind) && c % 5 == 4) rate = "dy/dt";
    if (rate != nullptr) {
      text = rate;
      ink = 0;
    } else {
      text = IsYKind(kind) ? "y" : IsXKind(kind) ? "x" : IsParametricKind(kind) ? "f" : "r";
      if (IsNumberedKind(kind) && record.number != 0) text += std::to_string(record.number);
      QVString shown;
      DetokeniseToQVString(&shown, reinterpret_cast<const uint8_t*>(record.text.c_str()));
      text += "=";
      text += shown.Text();
      if (IsParametricKind(kind)) {
        DetokeniseToQVString(&shown, reinterpret_cast<const uint8_t*>(record.second.c_str()));
        text += ",";
        text += shown.Text();
      }
    }
  }
  title->SetColor(1, ink);
  title->SetText(text.c_str());
}

// Rebuilds the header and cell prompts for the current table size, setup and scroll position. It
// leaves the cells blank; FormatCell fills them. Each column is a vector of prompts with the
// header at index 0, so that index r is shown row r.
void TableWindow::Relayout() {
  builtWithDerivative_ = shell::GetSetupFlag(kSetupDerivative) == 1 ? 1 : 0;
  DrawBracket bracket(this);
  shownColumns = std::min<int32_t>(shell::GetSetupFlag(kSetupTableColumns), 2) + 2;
  if (variant_ == TableVariant::kDerivative) shownColumns = 3;
  if (variant_ == TableVariant::kTrace) shownColumns = 4;
  // The digits follow the column count before landscape adds two: setting 2 gives 4 columns and 4
  // digits, and in landscape 6 columns, still with 4 digits.
  cellDigits_ = shownColumns == 2 ? 9 : shownColumns == 3 ? 6 : 4;
  if (platform::IsLandscapeScreen()) shownColumns += 2;
  const PegRect grid = scrollWindow_->outer;
  cellWidth = (grid.right - grid.left + 1 - 37) / shownColumns;
  int32_t rows = 1, columns = 2;
  GetTableSize(&rows, &columns);
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue != nullptr) queue->PurgeObject(scrollWindow_);
  SetFocusTarget(nullptr);
  // A cell holding the focus means the table holds it, though the table
  // itself was not told so when a box in front gave the focus back to the
  // cell (Clear All's question, whose answer builds the table anew): the
  // new cursor cell takes the focus the old one goes with (FormatCell).
  if (PegPresentationManager* manager = PegGetPresentationManager()) {
    PegThing* focus = manager->PeekFocus();
    if (focus != nullptr && focus->parent == scrollWindow_) unfocused_ = 0;
  }
  for (auto& column : columns_)
    for (PegPrompt* prompt : column) {
      // Messages still queued for a prompt would otherwise be delivered after it is destroyed.
      if (queue != nullptr) queue->PurgeObject(prompt);
      scrollWindow_->Destroy(prompt, false);
    }
  columns_.clear();
  const int32_t m = platform::IsLandscapeScreen() ? 3 : variant_ == TableVariant::kTrace ? 50 : 25;
  int32_t left = grid.left + 8, right = grid.left + 2 + cellWidth;
  const int32_t firstTop = grid.top + m - 3;
  const PegFont* font = PegGetFont(kTableCellFont);
  // Column c = 0 is the fixed variable column and the others start at firstColumn. With 4 table
  // columns and firstColumn 2, c runs to 2 and shows stored columns 0, 2 and 3.
  for (int32_t c = 0; c < tableColumns - firstColumn + 1 && c < shownColumns; ++c) {
    std::vector<PegPrompt*> column;
    int32_t top = firstTop;
    auto* header = new ScrollPegPrompt(PegRect::Make(I16(left), I16(top), I16(right), I16(top + cellHeight)), "", 0,
                                       kTableHeaderStyle);
    header->SetFont(font);
    header->text_shadow = 0;
    scrollWindow_->AddChild(header, false);
    column.push_back(header);
    top += cellHeight + 3;
    for (int32_t r = 1; r <= shownRows && r <= tableRows - topRow + 1; ++r) {
      auto* cell = new ScrollPegPrompt(PegRect::Make(I16(left), I16(top), I16(right), I16(top + cellHeight)), "",
                                       static_cast<uint16_t>(kTableCellIdBase + c), kTableCellStyle);
      cell->SetFont(font);
      cell->text_shadow = 0;
      cell->signal_mask = static_cast<uint16_t>(cell->signal_mask | (1u << kSignalClicked));
      scrollWindow_->AddChild(cell, false);
      column.push_back(cell);
      top += cellHeight;
    }
    columns_.push_back(std::move(column));
    left += cellWidth;
    right += cellWidth;
  }
  valueLine_->SetText("");
  scrollWindow_->TitlePrompt()->SetText("");
  scrollWindow_->UpdateScrollBars(*this);
  if (queue != nullptr) queue->PurgeObject(scrollWindow_);
}

// Formats one cell, with row and column counted from 1. The cast is needed because ReadCell is not
// const. The left flag tells FormatCell to use the left style, which only "Error" gets.
std::string TableWindow::CellText(int32_t row, int32_t column, bool* left) const {
  *left = false;
  OBCD v{};
  const_cast<TableWindow*>(this)->ReadCell(row, column, &v);
  if (BcdClassify(&v) != kBcdClassFinite) {
    *left = true;
    return "Error";
  }
  const uint8_t format = shell::GetSetupFlag(0), digits = shell::GetSetupFlag(1);
  int16_t mode = 3;
  uint32_t shownDigits = digits;
  if (format == 1) {
    mode = 0;
    // With a setting of 9 and 4 cell digits this gives min(9, 2) = 2. cellDigits_ is 4 or more
    // once Relayout has run, so the unsigned subtraction cannot wrap.
    shownDigits = std::min<uint32_t>(digits, cellDigits_ - 2u);
  } else if (format == 2) {
    mode = 1;
  } else if (digits == 1) {
    mode = 2;
  }
  char text[kNumberTextSize] = {};
  FormatNumberToWidth(v, text, cellDigits_, mode, shownDigits);
  return text;
}

// Brings texts, colours, highlight, value line and title in step with the table and the cursor. If
// a prompt column is missing or has the wrong length, it lays the grid out anew and starts over;
// Relayout uses the same limits, so the second pass fits and the recursion ends.
void TableWindow::FormatCell() {
  int32_t rows = 1, columns = 2;
  GetTableSize(&rows, &columns);
  const bool any = HasFunctions();
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  const bool lineFocused = focus != nullptr && valueLine_->IsAncestorOf(focus);
  const int32_t pixelWidth = (scrollWindow_->outer.right - scrollWindow_->outer.left + 1 - 37) / shownColumns;
  bool cursorShown = false;
  for (int32_t c = 0; c < shownColumns; ++c) {
    // Here c counts shown columns and d stored columns, both from 0; ReadCell and CellText take d
    // + 1.
    const int32_t d = c == 0 ? 0 : firstColumn + c - 1;
    if (c >= static_cast<int32_t>(columns_.size()) ||
        static_cast<int32_t>(columns_[c].size()) != 1 + std::max(0, std::min(shownRows, tableRows - topRow + 1))) {
      if (d >= tableColumns) break;
      Relayout();
      FormatCell();
      return;
    }
    std::string header;
    BuildParametricHeaders(d, &header);
    uint16_t colour = 0;
    if (any && d != 0) {
      const int32_t f = DisplayToDataColumn(d);
      if (f >= 0 && f < static_cast<int32_t>(table_.functions.size()) && table_.functions[f].number != 0)
        colour = TableFunctionColour(shell::GetSetupFlag(kSetupTableType), table_.functions[f].number);
    }
    if (variant_ == TableVariant::kDerivative) colour = 0;
    PegPrompt* head = columns_[c][0];
    head->SetColor(1, colour);
    head->SetText(header.c_str());
    for (int32_t r = 1; r <= shownRows && r <= tableRows - topRow + 1; ++r) {
      PegPrompt* cell = columns_[c][r];
      cell->SetColor(1, colour);
      bool left = false;
      const std::string text = any ? CellText(topRow + r - 1, d + 1, &left) : "Null";
      cell->SetStyle(left ? kTableCellLeftStyle : kTableCellStyle);
      cell->SetText(FitTextToWidth(text, pixelWidth, kTableCellFont).c_str());
      // cursorColumn counts shown columns from 1. The variable column holds the cursor only while
      // onVariableColumn is set; a cursorColumn of 1 without it stands for a stored column
      // scrolled out to the left.
      const bool isCursor = cursorColumn == c + 1 && cursorRow == r && (c != 0 || onVariableColumn != 0);
      cell->RemoveStatus(kStatusCurrent);
      if (!isCursor) continue;
      cursorShown = true;
      cell->AddStatus(kStatusCurrent);
      if (unfocused_ == 0 && !lineFocused) {
        SetFocusTarget(cell);
        FocusCursorCell(cell);
      }
      if (!any) {
        scrollWindow_->TitlePrompt()->SetText("");
        if (!lineFocused) valueLine_->SetText("");
        continue;
      }
      // While the user edits in the value line, its text is left alone.
      if (!lineFocused) {
        OBCD v{};
        ReadCell(topRow + r - 1, d + 1, &v);
        valueLine_->SetText(BcdClassify(&v) == kBcdClassFinite ? ObcdFullText(v).c_str() : "Error");
      }
      if (variant_ != TableVariant::kDerivative && variant_ != TableVariant::kTrace) BuildColumnHeaders(d, colour);
    }
    if (d >= tableColumns - 1) break;
  }
  if (!cursorShown && !any) scrollWindow_->TitlePrompt()->SetText("");
  DrawBracket bracket(this);
  scrollWindow_->Invalidate();
  scrollWindow_->Draw();
  if (valueLine_->IsVisible()) {
    valueLine_->Invalidate();
    valueLine_->Draw();
  }
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(scrollWindow_);
  if (const int32_t code = pendingError_) {
    // Cleared before the box opens, so that another pass while it is up does not show the error
    // again.
    pendingError_ = 0;
    shell::ShowErrorBox(static_cast<uint32_t>(code), 0);
  }
}

// The cursor cell takes the input focus while the table holds it: the
// window itself, a cell or a bar of its grid, or nothing once the cell that
// held it was laid out anew, the table being the active window (the value
// line keeps it while the user edits there). The keys go to the cell the
// user sees highlighted and pass from it to FocusCell. A press held on a
// bar keeps the focus until its release. (The highlight marks the cell
// current, so the window's own hand-over to its remembered child, which
// skips a current one, never moved the focus there.)
void TableWindow::FocusCursorCell(PegPrompt* cell) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr || manager->CaptureTop() != nullptr || !cell->IsVisible()) return;
  PegThing* focus = manager->PeekFocus();
  if (focus == cell) return;
  QVMainFrame* frame = GetMainFrame();
  const bool holds = focus == this || (focus != nullptr && scrollWindow_->IsAncestorOf(focus)) ||
                     (focus == nullptr && frame != nullptr && frame->ActiveWindow() == this);
  if (!holds) return;
  // The highlight marked the cell current: cleared, the cell's gain of the
  // focus reaches the grid and the window (which then count as focused and
  // hand the focus back to the cell when a box in front closes).
  cell->RemoveStatus(kStatusCurrent);
  PegSetFocus(cell);
  if (manager->PeekFocus() != cell) cell->AddStatus(kStatusCurrent);
}

// The prompt under the cursor, or nullptr when the cursor is outside the laid-out grid. Row 0 is
// refused because index 0 is the header.
PegPrompt* TableWindow::CursorCell() const {
  const int32_t c = cursorColumn - 1;
  if (c < 0 || c >= static_cast<int32_t>(columns_.size()) || (c == 0 && onVariableColumn == 0) || cursorRow < 1 ||
      cursorRow >= static_cast<int32_t>(columns_[c].size()))
    return nullptr;
  return columns_[c][cursorRow];
}

// Moves the cursor by one cell for an arrow key, scrolling at the edges. The table row is topRow +
// cursorRow - 1 and the stored column firstColumn + cursorColumn - 2, and both hold even when the
// cursor lies outside the shown part. onVariableColumn marks stored column 0, for which the second
// formula does not apply. Only the position and the scroll bars change here; the cells show the
// new place once FormatCell runs.
void TableWindow::MoveCursor(uint16_t key, int32_t rows, int32_t columns) {
  const int32_t row = topRow + cursorRow - 1;
  switch (key) {
    case kTableKeyUp:
      if (cursorRow > 1) --cursorRow;
      else if (topRow > 1) --topRow;
      break;
    case kTableKeyDown:
      if (row >= rows) break;
      if (cursorRow < shownRows) ++cursorRow;
      else ++topRow;
      break;
    case kTableKeyLeft:
      if (cursorColumn == 2 && firstColumn == 1) {
        cursorColumn = 1;
        onVariableColumn = 1;
      } else if (cursorColumn == 2) {
        --firstColumn;
      } else if (cursorColumn == 1 && onVariableColumn != 0) {
        // From the variable column, left goes to the last column of the row above; in row 1 the
        // cursor stays.
        if (row <= 1) break;
        if (cursorRow > 1) --cursorRow;
        else --topRow;
        onVariableColumn = 0;
        if (columns < shownColumns) {
          cursorColumn = columns;
        } else {
          // With 6 columns and 4 shown, firstColumn becomes 3 and cursorColumn 4, and 3 + 4 - 2 =
          // 5 is the last stored column.
          firstColumn = columns - shownColumns + 1;
          cursorColumn = shownColumns;
        }
      } else if (cursorColumn == 1) {
        if (firstColumn == 2) {
          firstColumn = 1;
          onVariableColumn = 1;
        } else {
          // A position out of view that the end of the method corrects: firstColumn 5 with
          // cursorColumn 0 becomes firstColumn 3 with cursorColumn 2, one stored column left of
          // where it was.
          cursorColumn = 0;
        }
      } else if (cursorColumn < 1 && cursorColumn + firstColumn == 3) {
        firstColumn = cursorColumn = onVariableColumn = 1;
      } else {
        --cursorColumn;
      }
      break;
    case kTableKeyRight:
      if (cursorColumn < shownColumns && cursorColumn < columns) {
        ++cursorColumn;
        onVariableColumn = 0;
      } else if (firstColumn + shownColumns - 1 < columns) {
        ++firstColumn;
      } else if (row < rows) {
        // Past the last column the cursor goes on to the variable column of the next row; in the
        // last row it stays.
        cursorColumn = firstColumn = onVariableColumn = 1;
        if (cursorRow < shownRows) ++cursorRow;
        else ++topRow;
      }
      break;
    default:
      break;
  }
  // Brings an outlying cursor back into view without changing its table row: topRow 1 and
  // cursorRow 10 with 8 rows shown become 3 and 8, both row 10.
  if (cursorRow > shownRows) {
    topRow += cursorRow - shownRows;
    cursorRow = shownRows;
  } else if (cursorRow < 1) {
    topRow = std::max(1, topRow + cursorRow - 1);
    cursorRow = 1;
  }
  if (cursorColumn > shownColumns) {
    firstColumn += cursorColumn - shownColumns;
    cursorColumn = shownColumns;
  } else if (cursorColumn < 2 && onVariableColumn == 0) {
    // The same for a column hidden to the left; the cursor lands in shown column 2, the first that
    // scrolls, since 1 is the fixed variable column.
    firstColumn = std::max(1, firstColumn + cursorColumn - 2);
    cursorColumn = 2;
  }
  scrollWindow_->UpdateScrollBars(*this);
}

}  // namespace graphtable
