/*
 * Shows the lists as a scrolling table and moves its cursor, held in column_ and row_: row 0 is
 * the name, kFormulaRow the formula, the rows between are elements. A fixed pool of prompts is
 * placed by Layout and filled by RefreshCell; which column and row a prompt stands for follows
 * from the current values of the two scroll bars. Clicks and keys enter at HandleMessage, which
 * brackets a cursor move between the notices 103 and 104 to the parent, so that the parent can act
 * on the entry line before and after it. The "being edited" state is kept in the prompt itself, as
 * the marker text, so refreshing code has to step around that cell. Dropped matrix text takes a
 * separate path, through a stored work matrix into the system lists.
 */
#include "apps/statistics/listeditor/list_editor_grid.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/entries/stored_results.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/statistics/listeditor/list_editor_window.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "platform/host_display.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_records.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "system/window_kinds.h"

namespace {

constexpr uint16_t kHScrollId = 2001;
constexpr uint16_t kVScrollId = 2002;
constexpr uint16_t kCellStyleRight = 0x8021;
constexpr uint16_t kCellStyleLeft = 0x8041;
constexpr uint16_t kHeaderStyle = 0x8041;
constexpr uint16_t kFormulaStyle = 0x8081;
constexpr uint16_t kCmdCloseList = 1103;
constexpr uint16_t kCmdDeleteCell = 2009;
// Both limits count bytes, not characters: a header of two-byte characters holds five of them.
constexpr size_t kHeaderBytes = 10;
constexpr size_t kCellBytes = 22;
constexpr const char* kCalLabel = "Cal\xee\x86";
constexpr const char* kLockedGlyph = "\xee\x7b";
// Also serves as state: ShowsEditMarker recognises the edited cell by this text together with the
// left-aligned style.
constexpr const char* kEditMarker = ">";
constexpr const char* kWorkFolder = "@APLWORK";
constexpr const char* kMatrixName = "_STATMAT";

const PegFont* CellFont() { return PegGetFont(kCellFont); }

// A text cut to at most n bytes on a whole character.
std::string CutBytes(const std::string& text, size_t n) {
  if (text.size() <= n) return text;
  size_t end = 0;
  // A byte from 0xE0 to 0xEF leads a two-byte character, unless it is the last byte. With n = 10,
  // nine single bytes followed by a two-byte character are cut to 9 bytes, since the pair would
  // end at 11.
  while (end < text.size()) {
    const auto c = static_cast<uint8_t>(text[end]);
    const size_t step = (c >= 0xE0 && c <= 0xEF && end + 1 < text.size()) ? 2 : 1;
    if (end + step > n) break;
    end += step;
  }
  return text.substr(0, end);
}

// Returns before any drawing when the text is unchanged, so a refresh of the whole grid repaints
// only the prompts whose text differs. A caller that changes only the style has to invalidate the
// prompt itself.
void SetPromptText(PegPrompt* prompt, const std::string& text, bool redraw) {
  if (prompt == nullptr) return;
  const char* old = prompt->DataGet();
  if (old != nullptr && text == old) return;
  prompt->SetText(text.c_str());
  if (redraw && prompt->IsVisible()) {
    prompt->Invalidate();
    prompt->Draw();
  }
}

// The name row and the formula row fail this test; they do not scroll, so row scrolling checks
// apply only where it is true.
bool IsElementRow(int16_t row) { return row >= 1 && row <= kMaxElementRow; }

QVMainFrame* Frame() { return GetMainFrame(); }

// Compares the window kind, not the instance. FocusCurrent relies on it so that a refresh behind
// another window does not pull the focus over.
bool EditorIsActive() {
  QVMainFrame* frame = Frame();
  return frame != nullptr && frame->ActiveWindow() != nullptr &&
         frame->ActiveWindow()->type_code == kListEditorWindowKind;
}

}  // namespace

// The order matters: the visible columns and the row counts must be known before the scroll bars
// are described, and both bars and all prompts must exist before RenumberRows and Layout read
// them. The counts record is only pointed to, so it must outlive the grid.
ListEditorWindow::ListEditorWindow(const PegRect& rect, int16_t widthClass, int16_t column, int16_t row,
                                   ListGridRowCounts* counts)
    : PegWindow(rect, 1), column_(column), row_(row), widthClass_(widthClass), counts_(counts) {
  // The grid itself takes no focus; its header, element and formula prompts do.
  status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  for (int16_t c = 1; c <= 99; ++c) LoadFormula(c);
  RecomputeVisibleColumns();
  // A first estimate at 18 pixels a row: a rect 360 pixels high gives full = 20 and half = 7.
  // Layout replaces both figures.
  counts_->full = static_cast<int16_t>((rect.bottom - rect.top + 1) / 18);
  counts_->half = static_cast<int16_t>(counts_->full / 2 - 3);
  PegScrollInfo v;
  v.minimum = 1;
  v.current = 1;
  v.visible = VisibleRows();
  v.maximum = RequiredRowMaximum();
  v.step = 1;
  vscroll_ = new PegVScroll(PegRect::Make(rect.right - 24, rect.top, rect.right, rect.bottom - 24), v, kVScrollId);
  PegScrollInfo h;
  h.minimum = 1;
  h.current = 1;
  h.visible = visibleColumns_;
  h.maximum = ColumnScrollMaximum();
  h.step = 1;
  hscroll_ = new PegHScroll(PegRect::Make(rect.left, rect.bottom - 24, rect.right - 24, rect.bottom), h, kHScrollId);
  CreatePrompts();
  AddChild(vscroll_, false);
  AddChild(hscroll_, false);
  RenumberRows(false);
  Layout(true);
  RefreshVisible();
}

ListEditorWindow::~ListEditorWindow() {
  scratch_.Clear();
  // Left out of a short grid, the bar is no child to go with the window.
  if (hscroll_->parent == nullptr) delete hscroll_;
}

// Creates every prompt with an empty rectangle; Layout gives them their places. The ids encode the
// position and HandleMessage decodes them: column slot 1, row slot 2 gets 276 + 100 + 2 = 378, and
// (378 - 275) / 100 = 1 with remainder 3 leads back to FirstRow() + 2. This holds only while there
// are at most 99 row slots and 35 column slots.
void ListEditorWindow::CreatePrompts() {
  const PegRect none{};
  PegPromptLook shadowed = PegPromptLook::Shadowed();
  for (int c = 0; c < kColumnSlots; ++c) {
    headers_[c] = new PegPrompt(none, "", static_cast<uint16_t>(275 + 100 * c), kHeaderStyle | kPromptCopyText);
    headers_[c]->SetFont(CellFont());
    formulas_[c] = new PegPrompt(none, "", static_cast<uint16_t>(240 + c), kFormulaStyle | kPromptCopyText);
    headers_[c]->signal_mask |= 1u << kSignalClicked;
    formulas_[c]->signal_mask |= 1u << kSignalClicked;
    AddChild(headers_[c], false);
    AddChild(formulas_[c], false);
    for (int r = 0; r < kRowSlots; ++r) {
      auto* cell = new PegPrompt(none, "", static_cast<uint16_t>(276 + 100 * c + r), kCellStyleRight | kPromptCopyText);
      cell->SetFont(CellFont());
      cell->signal_mask |= 1u << kSignalClicked;
      cells_[c][r] = cell;
      AddChild(cell, false);
    }
  }
  for (int r = 0; r < kRowSlots; ++r) {
    // Row labels get id 0, no click signal and no focus, so a press on one does not select a cell.
    rowLabels_[r] = new PegPrompt(none, "", 0, kPromptTextRight | kPromptCopyText, shadowed);
    rowLabels_[r]->SetFont(PegGetTitleFont());
    rowLabels_[r]->status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
    AddChild(rowLabels_[r], false);
  }
  // This prompt goes without kPromptCopyText because its text is a constant that outlives it.
  calLabel_ = new PegPrompt(none, kCalLabel, 0, kPromptTextRight, shadowed);
  calLabel_->status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  AddChild(calLabel_, false);
}

int16_t ListEditorWindow::CellWidth(int16_t widthClass) { return widthClass == 2 ? 109 : widthClass == 3 ? 73 : 53; }

void ListEditorWindow::RecomputeVisibleColumns() {
  const int w = client.right - client.left + 1;
  // The 77 pixels leave room for the row labels and the vertical bar, so that the last column ends
  // no further right than client.right - 26. At width 320 and class 3 the result is 243 / 76 = 3
  // columns.
  visibleColumns_ = static_cast<int16_t>(std::clamp((w - 77) / (CellWidth() + 3), 0, kColumnSlots - 1));
}

// Chooses between the two counts by comparing the grid with half the screen height. Layout stores
// the same number in both, so from then on the choice makes no difference. The clamp keeps the
// result within the row slots that exist.
int16_t ListEditorWindow::VisibleRows() const {
  const int height = client.bottom - client.top + 1;
  const int screen = platform::LcdHeight() / 2;
  const int16_t n = height > screen ? counts_->full : counts_->half;
  return static_cast<int16_t>(std::clamp<int>(n, 0, kRowSlots));
}

int16_t ListEditorWindow::ColumnScrollMaximum() const {
  // Six columns are offered at the least, plus one more to scroll to: a count of 2 gives 7, a
  // count of 99 gives 100, which is also the ceiling.
  return static_cast<int16_t>(std::min<uint32_t>(std::max<uint32_t>(ListSysCount(), 6) + 1, 100));
}

// The longest list plus one, so that the row after its last element can be reached for appending.
// A longest list of 150 elements asks for 151, unless the minimum kFirstListRows or a very tall
// grid asks for more.
int16_t ListEditorWindow::RequiredRowMaximum() const {
  const int32_t columns = static_cast<int32_t>(std::max<uint32_t>(ListSysCount(), 6));
  uint32_t longest = 0;
  for (int32_t c = 1; c <= std::min(columns, kListColumns); ++c) longest = std::max(longest, ListSysColumnLength(c));
  int32_t maximum = static_cast<int32_t>(longest) + 1;
  if (VisibleRows() > 99) maximum += VisibleRows() - 99;
  return static_cast<int16_t>(std::max(maximum, kFirstListRows));
}

// The pointer leads into the grid's own array, so a later SetFormula, LoadFormula or FreeFormulas
// changes the text behind it. Null means no formula or a column outside 1 to 99.
const std::string* ListEditorWindow::GetFormula(int16_t column) const {
  if (column < 1 || column > 99 || !hasFormula_[column - 1]) return nullptr;
  return &formulaTexts_[column - 1];
}

// Writes through to ListCalSet, which keeps the stored formula in step with the copy held here. A
// null text removes the formula.
void ListEditorWindow::SetFormula(int16_t column, const char* text) {
  if (column < 1 || column > 99) return;
  hasFormula_[column - 1] = text != nullptr;
  formulaTexts_[column - 1] = text != nullptr ? text : "";
  ListCalSet(column, text);
}

void ListEditorWindow::LoadFormula(int16_t column) {
  if (column < 1 || column > 99) return;
  std::string text;
  // An empty stored text counts as no formula.
  hasFormula_[column - 1] = ListCalGet(column, &text) && !text.empty();
  formulaTexts_[column - 1] = hasFormula_[column - 1] ? text : "";
}

// Empties only the copies in memory; the formulas kept through ListCalSet stay, and LoadFormula
// can fetch them again.
void ListEditorWindow::FreeFormulas() {
  for (int c = 0; c < 99; ++c) {
    hasFormula_[c] = false;
    formulaTexts_[c].clear();
  }
}

// The scroll position is held in the bars alone. These readers and the setters below go through
// ScrollInfo, so there is no second copy to keep in step.
int16_t ListEditorWindow::FirstColumn() const { return hscroll_->ScrollInfo().current; }
int16_t ListEditorWindow::FirstRow() const { return vscroll_->ScrollInfo().current; }
int16_t ListEditorWindow::RowMaximum() const { return vscroll_->ScrollInfo().maximum; }
int16_t ListEditorWindow::ColumnMaximum() const { return hscroll_->ScrollInfo().maximum; }

void ListEditorWindow::SetFirstColumn(int16_t column) {
  PegScrollInfo info = hscroll_->ScrollInfo();
  info.current = std::max<int16_t>(1, column);
  hscroll_->SetScrollInfo(info);
}

void ListEditorWindow::SetFirstRow(int16_t row) {
  PegScrollInfo info = vscroll_->ScrollInfo();
  info.current = std::max<int16_t>(1, row);
  vscroll_->SetScrollInfo(info);
}

void ListEditorWindow::SetRowMaximum(int16_t maximum) {
  PegScrollInfo info = vscroll_->ScrollInfo();
  info.maximum = maximum;
  vscroll_->SetScrollInfo(info);
}

void ListEditorWindow::SetColumnMaximum(int16_t maximum) {
  PegScrollInfo info = hscroll_->ScrollInfo();
  info.maximum = maximum;
  hscroll_->SetScrollInfo(info);
}

// Only ever raises the maximum, so a range already extended by scrolling is not cut back under the
// user. True means it changed.
bool ListEditorWindow::RaiseRowMaximum() {
  const int16_t required = RequiredRowMaximum();
  if (RowMaximum() >= required) return false;
  SetRowMaximum(required);
  return true;
}

bool ListEditorWindow::ColumnHasList(int16_t column) const {
  char folder[9], name[9];
  // Both tests are needed: a column can still carry the name of a list whose variable is gone.
  return ListSysGetColumn(column, folder, name) && IsListVariable(folder, name);
}

// Bits: 1 beyond the right edge, 2 left of the first column, 4 above the first row, 8 below the
// last one. The name and formula rows set no row bit, as they are shown at every scroll position.
int ListEditorWindow::CursorOffscreen() const {
  int flags = 0;
  const int16_t first = FirstColumn();
  if (column_ >= first + visibleColumns_) flags |= 1;
  if (column_ < first) flags |= 2;
  if (IsElementRow(row_)) {
    if (row_ < FirstRow()) flags |= 4;
    if (row_ >= FirstRow() + VisibleRows()) flags |= 8;
  }
  return flags;
}

void ListEditorWindow::ScrollToCursor(bool refresh) {
  const int flags = CursorOffscreen();
  if (flags != 0) {
    // Scrolls just far enough to bring the cursor to the nearer edge: with 4 visible columns
    // starting at 3, cursor column 7 makes column 4 the first.
    if (flags & 1) SetFirstColumn(static_cast<int16_t>(column_ - visibleColumns_ + 1));
    if (flags & 2) SetFirstColumn(column_);
    if (flags & 4) SetFirstRow(row_);
    if (flags & 8) SetFirstRow(static_cast<int16_t>(row_ - VisibleRows() + 1));
    // Widens the column range when the cursor comes within one column of its end: cursor column 7
    // with a maximum of 8 or less raises it to 11.
    if (ColumnMaximum() <= column_ + 1 && ColumnMaximum() < 99) {
      if (column_ >= 99) {
        column_ = 99;
        SetColumnMaximum(101);
      } else {
        SetColumnMaximum(static_cast<int16_t>(column_ + 4));
      }
    }
    UpdateScrollBars();
  }
  if (refresh) RefreshVisible();
}

void ListEditorWindow::UpdateScrollBars() {
  if (hscroll_->IsVisible()) {
    hscroll_->Invalidate();
    hscroll_->Draw();
  }
  if (vscroll_->IsVisible()) {
    vscroll_->Invalidate();
    vscroll_->Draw();
  }
}

// Turns a column number into a zero-based slot. When the column is scrolled out, the result is
// false and *slot is left as it was.
bool ListEditorWindow::SlotOfColumn(int16_t column, int* slot) const {
  const int s = column - FirstColumn();
  if (s < 0 || s >= visibleColumns_) return false;
  *slot = s;
  return true;
}

// Null when the cursor's column or element row is scrolled out, or when its row slot has no room
// in the present layout; callers must test for it.
PegPrompt* ListEditorWindow::CurrentPrompt() const {
  int slot = 0;
  if (!SlotOfColumn(column_, &slot)) return nullptr;
  if (row_ == 0) return headers_[slot];
  if (row_ >= kFormulaRow) return formulas_[slot];
  const int r = row_ - FirstRow();
  if (r < 0 || r >= placedRows_) return nullptr;
  return cells_[slot][r];
}

// No flag records the edit state; it is read off the prompt under the cursor. Calling RefreshCell
// on that cell therefore ends it, and the answer changes if the bars move first.
bool ListEditorWindow::ShowsEditMarker() const {
  PegPrompt* prompt = CurrentPrompt();
  return prompt != nullptr && prompt->DataGet() != nullptr && std::strcmp(prompt->DataGet(), kEditMarker) == 0 &&
         prompt->style == kCellStyleLeft;
}

// Without force, does nothing unless a list editor is the active window. If the cursor's cell has
// no prompt on screen, the focus look is taken from the cells instead.
void ListEditorWindow::FocusCurrent(bool force) {
  if (!force && !EditorIsActive()) return;
  PegPrompt* prompt = CurrentPrompt();
  PegPresentationManager* manager = PegGetPresentationManager();
  if (prompt != nullptr && manager != nullptr) {
    manager->SetFocus(prompt);
  } else {
    RemoveCellFocus();
  }
}

// Sends the message to each prompt directly rather than through the presentation manager, so the
// manager is not asked to choose another focus.
void ListEditorWindow::RemoveCellFocus() {
  DrawBracket bracket(this);
  const PegMessage lose(kMsgLoseFocus);
  for (int c = 0; c < kColumnSlots; ++c) {
    headers_[c]->HandleMessage(lose);
    formulas_[c]->HandleMessage(lose);
    for (int r = 0; r < placedRows_; ++r) cells_[c][r]->HandleMessage(lose);
  }
}

// A column or row of -1 stands for the cursor's. The result tells whether the column holds a list,
// and is valid even when the cell is off screen and nothing is drawn.
bool ListEditorWindow::RefreshCell(int16_t column, int16_t row, bool redraw) {
  if (column == -1) column = column_;
  if (row == -1) row = row_;
  char folder[9], name[9];
  bool locked = false;
  const bool hasList = ListSysGetColumn(column, folder, name, &locked) && IsListVariable(folder, name);
  int slot = 0;
  if (!SlotOfColumn(column, &slot)) return hasList;
  // Keeps row - FirstRow() inside the cell array below. The limit is kRowSlots, not the visible
  // rows, so prompts without a place are kept up to date as well.
  if (IsElementRow(row) && (row < FirstRow() || row >= FirstRow() + kRowSlots)) return hasList;
  PegPrompt* prompt = nullptr;
  std::string text;
  uint16_t style = 0;
  if (row == 0) {
    prompt = headers_[slot];
    style = kHeaderStyle;
    if (hasList) text = CutBytes(StatFitText(ListNameText(name).c_str(), kCellFont, CellWidth() - 1), kHeaderBytes);
  } else if (row >= kFormulaRow) {
    prompt = formulas_[slot];
    style = kFormulaStyle;
    if (hasList) {
      // The lock takes precedence: a locked column shows the glyph even when a formula is held for
      // it.
      if (locked) {
        text = kLockedGlyph;
      } else if (const std::string* formula = GetFormula(column)) {
        ListCellValue value(formula->c_str(), false);
        const char* shown = value.DisplayText(widthClass_);
        text = CutBytes(shown != nullptr ? shown : "", kCellBytes);
        style = kCellStyleLeft;
      }
    }
  } else {
    prompt = cells_[slot][row - FirstRow()];
    style = kCellStyleRight;
    // If the read fails, the text stays empty, which blanks whatever the prompt showed for its
    // previous column or row.
    if (hasList && ListReadCell(folder, name, static_cast<uint32_t>(row), &scratch_)) {
      const char* shown = scratch_.DisplayText(widthClass_);
      text = CutBytes(shown != nullptr ? shown : "", kCellBytes);
      // Real and complex numbers stay right-aligned; every other type is set to the left.
      if (scratch_.Type() != kCellReal && scratch_.Type() != kCellComplex) style = kCellStyleLeft;
    }
  }
  // The style change is invalidated here because SetPromptText returns early when the text is the
  // same.
  if (prompt->style != style) {
    prompt->SetStyle(style);
    if (redraw) prompt->Invalidate();
  }
  SetPromptText(prompt, text, redraw);
  return hasList;
}

void ListEditorWindow::RefreshVisible() {
  // One bracket for every cell redrawn: the screen is presented once, at its
  // end, instead of after each cell.
  DrawBracket bracket(this);
  // The marked cell is found before the loop and skipped in it; refreshing it would put the stored
  // value over the marker while the user is still typing.
  const bool marked = ShowsEditMarker();
  PegPrompt* edited = marked ? CurrentPrompt() : nullptr;
  for (int s = 0; s < visibleColumns_; ++s) {
    const int16_t column = static_cast<int16_t>(FirstColumn() + s);
    // Columns end at 99, though the scroll range reaches further, so slots beyond that are not
    // refreshed.
    if (column > 99) break;
    auto refresh = [&](int16_t row, PegPrompt* prompt) {
      if (prompt != edited) RefreshCell(column, row, true);
    };
    refresh(0, headers_[s]);
    refresh(kFormulaRow, formulas_[s]);
    for (int r = 0; r < kRowSlots; ++r) refresh(static_cast<int16_t>(FirstRow() + r), cells_[s][r]);
  }
  RenumberRows(true);
}

// Unlike RefreshVisible, this refreshes the edited cell too and so wipes its marker; Layout sets
// it again afterwards. Slots past the visible columns are turned away inside RefreshCell.
void ListEditorWindow::RefreshAll() {
  DrawBracket bracket(this);
  for (int s = 0; s < kColumnSlots; ++s) {
    const int16_t column = static_cast<int16_t>(FirstColumn() + s);
    if (column > 99) break;
    RefreshCell(column, 0, true);
    RefreshCell(column, kFormulaRow, true);
    for (int r = 0; r < kRowSlots; ++r) RefreshCell(column, static_cast<int16_t>(FirstRow() + r), true);
  }
}

bool ListEditorWindow::RenumberRows(bool redraw) {
  const std::string first = std::to_string(FirstRow());
  // The labels are consecutive, so the first one tells whether any of them is out of date. Numbers
  // from kFormulaRow on are left blank.
  const char* shown = rowLabels_[0]->DataGet();
  if (shown != nullptr && first == shown) return false;
  DrawBracket bracket(this);
  for (int r = 0; r < kRowSlots; ++r) {
    const int n = FirstRow() + r;
    SetPromptText(rowLabels_[r], n < kFormulaRow ? std::to_string(n) : std::string(), redraw);
  }
  return true;
}

void ListEditorWindow::MarkEditedCell() {
  int slot = 0;
  if (!SlotOfColumn(column_, &slot)) return;
  if (IsElementRow(row_) && (row_ < FirstRow() || row_ >= FirstRow() + VisibleRows())) return;
  const int16_t visible = VisibleRows();
  // Adjusts the scroll range before marking. With first row 201, 10 visible rows and a maximum of
  // 230, wanted is 212: if the longest list has 205 elements the maximum drops to 212, but with
  // 300 elements it stays at 230, or becomes 231 if the cursor is on row 230. The example assumes
  // that kFirstListRows and kFormulaRow do not limit wanted.
  if (FirstRow() + visible <= RowMaximum()) {
    const int16_t old = RowMaximum();
    int32_t wanted = FirstRow() + visible + 1;
    if (wanted < kFirstListRows) {
      wanted = old;
    } else if (wanted > kFormulaRow) {
      wanted = kFormulaRow;
    }
    if (RequiredRowMaximum() + 1 > wanted) {
      SetRowMaximum(row_ == old ? static_cast<int16_t>(old + 1) : old);
    } else {
      SetRowMaximum(static_cast<int16_t>(wanted));
      vscroll_->Invalidate();
      vscroll_->Draw();
    }
  }
  PegPrompt* prompt = CurrentPrompt();
  if (prompt == nullptr) return;
  // The style has to go with the text, since ShowsEditMarker tests both.
  prompt->SetStyle(kCellStyleLeft);
  prompt->SetText(kEditMarker);
  prompt->Invalidate();
  prompt->Draw();
}

// Calls the parent directly instead of queueing, so its reaction is complete on return. SelectCell
// depends on this when it reads entryFailed straight after notice 103.
void ListEditorWindow::Notify(uint16_t pseudoId) {
  if (parent == nullptr) return;
  PegMessage message(PegSignalType(pseudoId, kSignalClicked), parent, this);
  message.iData = pseudoId;
  parent->HandleMessage(message);
}

// The cursor moves only if entryFailed is 0 after notice 103; notice 104 follows in either case.
// The whole call is dropped while errorBoxAllowed is not 1.
void ListEditorWindow::SelectCell(int16_t column, int16_t row) {
  if (errorBoxAllowed != 1) return;
  Notify(103);
  if (entryFailed == 0) {
    RefreshVisible();
    const int16_t oldColumn = column_, oldRow = row_;
    column_ = column;
    row_ = row;
    // A target that is not fully within the shown range puts the cursor back. In a column without
    // a list only the name row can be used, so a click on its row 5 lands on row 0.
    if (CursorOffscreen() != 0) {
      column_ = oldColumn;
      row_ = oldRow;
    } else if (!ColumnHasList(column_)) {
      row_ = 0;
      FocusCurrent();
    }
  }
  Notify(104);
  Invalidate();
  Draw();
}

// Key 607 moves down and 606 up; both are refused on the formula row, and 607 also in a column
// without a list. At kMaxElementRow the cursor stays put, yet the result is still true.
bool ListEditorWindow::MoveRow(uint16_t key, bool refresh) {
  const int16_t visible = VisibleRows();
  if (key == 607) {
    if (row_ >= kFormulaRow || !ColumnHasList(column_)) return false;
    if (row_ < kMaxElementRow) ++row_;
    ScrollToCursor(refresh);
    FocusCurrent();
    // When the shown rows reach the end of the range, it grows by one so that the next press can
    // scroll on.
    if (FirstRow() + visible >= RowMaximum() && RowMaximum() <= kMaxElementRow)
      SetRowMaximum(static_cast<int16_t>(RowMaximum() + 1));
  } else if (key == 606) {
    if (row_ == 0 || row_ >= kFormulaRow) return false;
    --row_;
    ScrollToCursor(refresh);
    FocusCurrent();
    if (FirstRow() + visible >= RowMaximum() && RowMaximum() < kMaxElementRow)
      SetRowMaximum(static_cast<int16_t>(RowMaximum() + 1));
  } else {
    return false;
  }
  // Back at the top, the range returns to what the lists need, undoing the growth from scrolling
  // down.
  if (FirstRow() == 1) SetRowMaximum(RequiredRowMaximum());
  return true;
}

// A column without a name passes unless forced is set; one whose list is gone is cleared and the
// cursor goes to its name row. False also results when ListSysDropMissing reports a change in the
// columns.
bool ListEditorWindow::ValidateColumn(bool forced) {
  // Zeroed so that the test for an empty name is well defined even if the lookup fills nothing in.
  char folder[9] = {}, name[9] = {};
  ListSysGetColumn(column_, folder, name);
  if ((forced || (folder[0] != 0 && name[0] != 0)) && !IsListVariable(folder, name)) {
    row_ = 0;
    ListSysClearColumn(column_);
    RefreshVisible();
    FocusCurrent();
    return false;
  }
  if (ListSysDropMissing()) {
    RefreshVisible();
    return false;
  }
  return true;
}

void ListEditorWindow::DropVanishedColumns() {
  const int32_t count = static_cast<int32_t>(std::min<uint32_t>(ListSysCount(), 99));
  for (int16_t c = 1; c <= count; ++c) {
    char folder[9], name[9];
    if (!ListSysGetColumn(c, folder, name) || IsListVariable(folder, name)) continue;
    ListSysClearColumn(c);
    SetFormula(c, nullptr);
    if (c == column_) {
      row_ = 0;
      SetFirstRow(1);
      // Queued rather than sent through Notify, so the parent handles it only after this loop has
      // finished with the columns.
      if (PegMessageQueue* queue = PegGetMessageQueue()) {
        PegMessage moved(PegSignalType(104, kSignalClicked), parent, this);
        moved.iData = 104;
        queue->Push(moved);
      }
    }
  }
}

// Works from the client rectangle: sizes first, then the prompts' places, then the scroll ranges,
// and the contents last, as they depend on all of these.
void ListEditorWindow::Layout(bool keepFocus) {
  RecomputeVisibleColumns();
  const int16_t left = client.left, top = client.top, right = client.right, bottom = client.bottom;
  // A grid too short for one element row (half of the landscape screen, a
  // notebook strip there) leaves out its horizontal scroll bar and gives
  // its room to the rows; the cursor keys still move across the columns.
  compact_ = bottom - top - 44 < 41;
  const int16_t bar = compact_ ? 0 : 24;
  // The bar is taken out but not deleted: its ScrollInfo still holds the first column and is read
  // and written below.
  if (compact_ && hscroll_->parent == this) RemoveChild(hscroll_, false);
  if (!compact_ && hscroll_->parent == nullptr) AddChild(hscroll_, false);
  // H is the height as if a horizontal bar were present, so one set of offsets serves both
  // layouts. A bottom - top of 80 is compact: H = 104, which gives (104 - 68) / 18 = 2 rows.
  const int H = bottom - top + 24 - bar;
  if (counts_ != nullptr) counts_->full = counts_->half = static_cast<int16_t>(std::max(0, (H - 68) / 18));
  const int w = CellWidth();
  const int p = w + 3;
  placedRows_ = 0;
  for (int r = 0; r < kRowSlots; ++r) {
    // A row is placed only if it ends at or above the formula line at H - 44. For H = 104 the rows
    // end at 41 and 59, and a third would start on the line at 60, so two are placed, matching the
    // count above.
    if (24 + 18 * r < H - 44 && 41 + 18 * r <= H - 44) placedRows_ = r + 1;
  }
  const PegRect none{};
  for (int c = 0; c < kColumnSlots; ++c) {
    // Slots not shown get an empty rectangle and remain children, ready for a wider grid.
    const bool shown = c < visibleColumns_;
    const int x0 = left + 54 + c * p, x1 = left + 50 + (c + 1) * p;
    headers_[c]->Resize(shown ? PegRect::Make(x0, top + 2, x1, top + 20) : none);
    formulas_[c]->Resize(shown ? PegRect::Make(x0, top + H - 42, x1, top + H - 26) : none);
    for (int r = 0; r < kRowSlots; ++r) {
      int y1 = top + 41 + 18 * r;
      // A cell whose bottom edge would fall exactly on the formula line gives up one pixel to
      // leave the line clear.
      if (41 + 18 * r == H - 44) --y1;
      cells_[c][r]->Resize(shown && r < placedRows_ ? PegRect::Make(x0, top + 24 + 18 * r, x1, y1) : none);
    }
  }
  for (int r = 0; r < kRowSlots; ++r) {
    int y1 = top + 41 + 18 * r;
    if (41 + 18 * r == H - 44) --y1;
    rowLabels_[r]->Resize(r < placedRows_ ? PegRect::Make(left + 4, top + 24 + 18 * r, left + 49, y1) : none);
  }
  calLabel_->Resize(PegRect::Make(left, top + H - 42, left + 50, top + H - 26));
  hscroll_->Resize(PegRect::Make(left, bottom - 24, right - 24, bottom));
  vscroll_->Resize(PegRect::Make(right - 24, top, right, bottom - bar));
  if (!keepFocus && CursorOffscreen() != 0) RemoveCellFocus();
  // Must be read before the scroll values change, because the marker is looked up through the
  // prompt the cursor maps to at this moment.
  const bool marked = ShowsEditMarker();
  auto refocus = [&]() {
    if (!EditorIsActive()) return;
    if (marked) {
      RefreshAll();
      MarkEditedCell();
    } else {
      FocusCurrent();
    }
  };
  PegScrollInfo h = hscroll_->ScrollInfo();
  h.visible = visibleColumns_;
  if (h.maximum <= h.current + h.visible && h.maximum < 100) h.maximum = static_cast<int16_t>(h.current + h.visible + 1);
  bool moved = false;
  // Keeps the last page full: with a maximum of 100 and 5 visible columns, a first column of 97 is
  // moved back to 95.
  if (h.current > h.maximum - h.visible) {
    h.current = static_cast<int16_t>(std::max(1, h.maximum - h.visible));
    moved = true;
  }
  hscroll_->SetScrollInfo(h);
  PegScrollInfo v = vscroll_->ScrollInfo();
  v.visible = VisibleRows();
  if (v.maximum < v.current + v.visible) v.maximum = static_cast<int16_t>(v.current + v.visible + 1);
  // At the upper limit the range is fixed to kFormulaRow and the view pinned to its last page.
  if (v.maximum > kFormulaRow) {
    v.maximum = kFormulaRow;
    v.current = static_cast<int16_t>(kFormulaRow - v.visible);
    moved = true;
  }
  vscroll_->SetScrollInfo(v);
  if (moved) refocus();
  RefreshVisible();
}

void ListEditorWindow::Resize(const PegRect& rect) {
  // The base class goes first, because Layout takes its measurements from client.
  PegWindow::Resize(rect);
  Layout(true);
  RaiseRowMaximum();
}

void ListEditorWindow::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  DrawBracket bracket(this);
  DrawFrame(true);
  // The rulings come after the children so that they lie on top.
  DrawChildren();
  const PegColor black{0x0000, 0x0000, 0};
  const int16_t left = client.left, top = client.top, right = client.right;
  // A short grid's rows reach down to where its horizontal bar would stand.
  const int16_t bottom = static_cast<int16_t>(client.bottom + (compact_ ? 24 : 0));
  const int p = CellWidth() + 3;
  // Each vertical line runs in the middle of the gap between two columns: at cell width 53 the
  // first cell spans 54 to 106, the line is at 108 and the next cell starts at 110.
  for (int k = 0; 52 + k * p <= right - left - 24; ++k) {
    const int16_t x = static_cast<int16_t>(left + 52 + k * p);
    Line(x, static_cast<int16_t>(top + 2), x, static_cast<int16_t>(bottom - 26), black, 1);
  }
  Line(static_cast<int16_t>(left + 2), static_cast<int16_t>(top + 22), static_cast<int16_t>(right - 26),
       static_cast<int16_t>(top + 22), black, 1);
  Line(static_cast<int16_t>(left + 2), static_cast<int16_t>(bottom - 44), static_cast<int16_t>(right - 26),
       static_cast<int16_t>(bottom - 44), black, 1);
}

// Queued, unlike Notify, so the frame acts on the command after the present message has been
// handled.
void ListEditorWindow::SendFrameCommand(uint16_t id) {
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return;
  PegMessage message(PegSignalType(id, kSignalClicked), frame, this);
  message.iData = id;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(message);
}

void ListEditorWindow::HandleCursorKey(uint16_t key) {
  if (key == 608) column_ = std::max<int16_t>(1, static_cast<int16_t>(column_ - 1));
  if (key == 609) column_ = std::min<int16_t>(99, static_cast<int16_t>(column_ + 1));
  ScrollToCursor(true);
  // Needs no second scroll: the name row is on screen at every row position.
  if (!ColumnHasList(column_)) row_ = 0;
  FocusCurrent();
  PegScrollInfo h = hscroll_->ScrollInfo();
  if (h.current + h.visible >= h.maximum && h.maximum < 100) h.maximum = static_cast<int16_t>(h.maximum + 1);
  if (h.current == 1) h.maximum = ColumnScrollMaximum();
  hscroll_->SetScrollInfo(h);
  Invalidate();
}

int32_t ListEditorWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type >= kMsgFirstSignal && (type - kMsgFirstSignal) % 16 == kSignalClicked) {
    // A signal type holds the id times 16 plus the signal number, so id 378 lies 6048 plus
    // kSignalClicked above kMsgFirstSignal.
    const uint16_t id = static_cast<uint16_t>((type - kMsgFirstSignal) / 16);
    // The scroll bars' ids lie in the range of the cell prompts' ids: a
    // press on a bar scrolls, it never selects a cell (which would commit
    // the entry being typed and put the caret before it).
    if (id == kHScrollId && message.source == hscroll_) {
      PegScrollInfo h = hscroll_->ScrollInfo();
      if (h.current + h.visible >= h.maximum && h.maximum < 100) h.maximum = static_cast<int16_t>(h.maximum + 1);
      // At the first column the range shrinks back to its normal size, unless the cursor stands
      // further right and would fall outside it.
      if (h.current == 1 && column_ <= ColumnScrollMaximum()) h.maximum = ColumnScrollMaximum();
      hscroll_->SetScrollInfo(h);
      Notify(105);
      RefreshVisible();
      Invalidate();
      Draw();
      return 0;
    }
    if (id == kVScrollId && message.source == vscroll_) {
      PegScrollInfo v = vscroll_->ScrollInfo();
      if (v.current + v.visible >= v.maximum && v.maximum < kFormulaRow) v.maximum = static_cast<int16_t>(v.maximum + 1);
      // The same shrinking for rows; a cursor on the formula row does not hold it back, as that
      // row is no part of the scrolled range.
      if (v.current == 1 && (row_ >= kFormulaRow || row_ <= RequiredRowMaximum())) v.maximum = RequiredRowMaximum();
      vscroll_->SetScrollInfo(v);
      Notify(105);
      RefreshVisible();
      Invalidate();
      Draw();
      return 0;
    }
    if (id >= 240 && id < 275) {
      SelectCell(static_cast<int16_t>(FirstColumn() + id - 240), kFormulaRow);
      return 0;
    }
    if (id >= 275 && id < 275 + 100 * kColumnSlots) {
      const int16_t column = static_cast<int16_t>(FirstColumn() + (id - 275) / 100);
      const int k = (id - 275) % 100;
      SelectCell(column, k == 0 ? int16_t{0} : static_cast<int16_t>(FirstRow() + k - 1));
      return 0;
    }
  }
  if (type == kMsgDeleteRequest) {
    // Without a main frame nothing is deleted, not even a formula, which could be cleared without
    // it.
    if (Frame() == nullptr) return 0;
    if (row_ == 0) {
      SendFrameCommand(kCmdCloseList);
    } else if (row_ >= kFormulaRow) {
      SetFormula(column_, nullptr);
      RefreshVisible();
      Invalidate();
      Draw();
      SendFrameCommand(104);
    } else {
      SendFrameCommand(kCmdDeleteCell);
    }
    return 0;
  }
  if (type == kMsgKey) {
    const uint16_t key = message.iData;
    if (key == 606 || key == 607) {
      // Notice 104 follows even when MoveRow refuses, so each 103 has its counterpart.
      Notify(103);
      if (MoveRow(key, true)) {
        Invalidate();
        Draw();
      }
      Notify(104);
      return 0;
    }
    if (key == kKeyEnter) return 0;
    if (key == 600) {
      // Key 600 is passed through the delete request, so both ways of deleting share one path.
      PegMessage request(kMsgDeleteRequest, this);
      return HandleMessage(request);
    }
    if (key == 608 || key == 609) {
      Notify(103);
      HandleCursorKey(key);
      Notify(104);
      return 0;
    }
  }
  if (type == kMsgPointerUp) {
    ListDrop();
    return PegWindow::HandleMessage(message);
  }
  return PegWindow::HandleMessage(message);
}

void ListEditorWindow::ListDrop() {
  // The focused object's clipboard data: a matrix dropped on the grid is
  // spread over list1 to list6.
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  if (focus == nullptr) return;
  PegClipboard* answer = nullptr;
  PegMessage ask(kMsgAskClipboardObject, focus, this);
  // The focused object answers by storing an object through this pointer; a null afterwards means
  // it had nothing to offer. The object belongs to this method, which deletes it once the text is
  // taken.
  ask.SetPointer(&answer);
  focus->HandleMessage(ask);
  if (answer == nullptr) return;
  std::string text;
  if (answer->HasFormat(0)) text = answer->GetText();
  delete answer;
  if (text.empty()) return;
  std::vector<uint8_t> tokens(30720);
  uint32_t length = 0, position = 0;
  // The tokens are not used further; this call only stops text that does not tokenise before it is
  // evaluated.
  if (TokeniseText(text.c_str(), tokens.data(), &length, &position) != 0) return;
  const uint8_t approximate = CasShellGetSetupFlag(4) != 0 ? 1 : 0;
  CasNumberRecord record{};
  uint8_t* image = nullptr;
  uint32_t status = 0;
  // The tests run in order, each needing the one before: evaluate, check the image and its type,
  // then store it as the work matrix that MatrixToLists reads by name.
  if (CasEvaluateTextToNumber(text.c_str(), &record, &image, &status, approximate) == 1 && image != nullptr &&
      CasImageDataType(image) == 12 && CasStoreMatrixImage(kWorkFolder, kMatrixName, image, approximate) == 0) {
    // The image is not used after this reset, as the stored matrix has taken its place. The work
    // matrix is deleted again whether or not the conversion succeeded.
    CasHeapReset();
    MatrixToLists();
    McsDeleteItem(kWorkFolder, kMatrixName);
  }
  CasHeapReset();
}

int32_t ListEditorWindow::MatrixToLists() {
  uint16_t rows = 0, columns = 0;
  if (McsGetMatrixSize(kWorkFolder, kMatrixName, nullptr, nullptr, nullptr, &rows, &columns) != 0) return 4;
  int32_t code = 0;
  if (columns > 6) {
    code = 9;
  } else {
    // Looks for the first run of empty system lists wide enough; if there is none, the last ones
    // are overwritten. Two columns try the starts 1 to 5 and otherwise fall back to 5, replacing
    // the fifth and sixth lists.
    int first = 7 - columns;
    for (int start = 1; start + columns - 1 <= 6; ++start) {
      bool empty = true;
      for (int n = start; n < start + columns && empty; ++n)
        empty = ListLength(kStatSystemFolder, SystemListName(n)) <= 0;
      if (empty) {
        first = start;
        break;
      }
    }
    for (int j = 0; j < columns && code == 0; ++j) {
      const char* name = SystemListName(first + j);
      if (McsCreateList(kStatSystemFolder, name, 12, 0, kElementReal) != 0) {
        code = 4;
        break;
      }
      for (uint32_t i = 0; i < rows; ++i) {
        uint32_t size = 0;
        uint8_t* data = nullptr;
        uint8_t type = 0;
        if (McsGetMatrixElement(kWorkFolder, kMatrixName, i, static_cast<uint32_t>(j), &size, &data, &type) != 0) {
          code = 4;
          // Leaves the row loop only; the column loop then ends because its condition tests code.
          break;
        }
        ListCellValue value;
        // The size is checked before the copy; a real or complex element with too few bytes falls
        // through to the text branch.
        if (type == kElementReal && size >= 12) {
          OBCD x;
          std::memcpy(x.b, data, 12);
          value.SetReal(x);
        } else if (type == kElementComplex && size >= 24) {
          OBCD re, im;
          std::memcpy(re.b, data, 12);
          std::memcpy(im.b, data + 12, 12);
          value.SetComplex(re, im);
        } else if (type == kElementImage) {
          std::string copy(reinterpret_cast<const char*>(data), size);
          value.SetText(copy.data(), true);
        } else {
          // SetText is given no length, so the bytes are copied into a string that supplies the
          // terminating zero.
          std::string text(reinterpret_cast<const char*>(data), size);
          value.SetText(text.c_str(), false);
        }
        // Matrix rows count from 0 and list elements from 1.
        if (!ListWriteCell(kStatSystemFolder, name, i + 1, value)) {
          code = 4;
          break;
        }
      }
    }
  }
  // A failure midway does not undo the columns already written, so the grid is refreshed in that
  // case too. If the matrix size cannot be read, the method has already returned 4 without showing
  // a box.
  if (code != 0) shell::ShowErrorBox(code, 0);
  RefreshVisible();
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(headers_[0]);
  return code;
}
