// Folder apps/statistics/listeditor: the Statistics application's list
// editor (window 212): the grid of list columns, the child window with the
// entry line, and the module window with its menus, toolbar and status bar.
// It calls the Statistics records of statistics/app, the framework, the
// shell and the algebra kernel.
//
// ListEditorWindow: the grid. Columns 1 to 99 are the "LISTSYS" entries;
// row 0 is the list-name row, rows 1 to 9999 the elements and row 10000 the
// "Cal" formula row. A fixed pool of prompts is laid over the visible part
// and filled from the lists through ListCellValue.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "guikit/core/peg_window.h"
#include "statistics/app/list_cell_value.h"

class PegPrompt;
class PegHScroll;
class PegVScroll;

constexpr int16_t kFormulaRow = 10000;
constexpr int16_t kMaxElementRow = 9999;
constexpr int kColumnSlots = 35;
constexpr int kRowSlots = 99;
constexpr int kFirstListRows = 202;

// Notifications the grid sends its parent (signal 8 of pseudo-ids 103 to
// 105): before the cursor moves, after it moved, after the view scrolled.
constexpr uint16_t kNotifyBeforeMove = 1784;
constexpr uint16_t kNotifyMoved = 1800;
constexpr uint16_t kNotifyScrolled = 1816;
// The delete request the grid sends itself for the delete key.
constexpr uint16_t kMsgDeleteRequest = 47;

// The two visible-row counts every grid of the application shares: the
// full count and the half count (for a grid in half the screen).
struct ListGridRowCounts {
  int16_t full = 0;
  int16_t half = 0;
};

class ListEditorWindow : public PegWindow {
 public:
  ListEditorWindow(const PegRect& rect, int16_t widthClass, int16_t column, int16_t row, ListGridRowCounts* counts);
  ~ListEditorWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;

  static int16_t CellWidth(int16_t widthClass);
  int16_t CellWidth() const { return CellWidth(widthClass_); }
  void RecomputeVisibleColumns();
  int16_t VisibleColumns() const { return visibleColumns_; }
  int16_t VisibleRows() const;
  int16_t ColumnScrollMaximum() const;
  int16_t RequiredRowMaximum() const;

  // Cached formulas of the columns (and "LISTCAL").
  const std::string* GetFormula(int16_t column) const;
  void SetFormula(int16_t column, const char* text);
  void LoadFormula(int16_t column);
  void FreeFormulas();

  // 1 right of the view, 2 left of it, 4 above the first visible row, 8
  // below the last.
  int CursorOffscreen() const;
  void ScrollToCursor(bool refresh);
  void FocusCurrent(bool force = false);
  void RemoveCellFocus();
  bool RefreshCell(int16_t column, int16_t row, bool redraw);
  void RefreshVisible();
  void RefreshAll();
  bool RenumberRows(bool redraw = false);
  void MarkEditedCell();
  void SelectCell(int16_t column, int16_t row);
  bool MoveRow(uint16_t key, bool refresh);
  bool ValidateColumn(bool forced = false);
  void DropVanishedColumns();
  void Layout(bool keepFocus);
  void ListDrop();
  int32_t MatrixToLists();

  // The cursor and the view.
  int16_t Column() const { return column_; }
  int16_t Row() const { return row_; }
  void SetColumn(int16_t column) { column_ = column; }
  void SetRow(int16_t row) { row_ = row; }
  int16_t WidthClass() const { return widthClass_; }
  void SetWidthClass(int16_t widthClass) { widthClass_ = widthClass; }
  int16_t FirstColumn() const;
  int16_t FirstRow() const;
  void SetFirstColumn(int16_t column);
  void SetFirstRow(int16_t row);
  int16_t RowMaximum() const;
  void SetRowMaximum(int16_t maximum);
  int16_t ColumnMaximum() const;
  void SetColumnMaximum(int16_t maximum);
  // Raises the row maximum to RequiredRowMaximum when below; true when raised.
  bool RaiseRowMaximum();

  ListCellValue& Scratch() { return scratch_; }
  // True when the column names an existing list variable.
  bool ColumnHasList(int16_t column) const;
  // The prompt of the current cell (header, element or formula row), or null
  // when it is not shown.
  PegPrompt* CurrentPrompt() const;
  PegPrompt* HeaderPrompt(int slot) const { return headers_[slot]; }
  PegPrompt* CellPrompt(int slot, int r) const { return cells_[slot][r]; }
  PegPrompt* FormulaPrompt(int slot) const { return formulas_[slot]; }
  int PlacedRows() const { return placedRows_; }
  // Whether the current cell shows the edit marker.
  bool ShowsEditMarker() const;

  uint8_t errorBoxAllowed = 1;
  uint8_t entryFailed = 0;

 private:
  void CreatePrompts();
  void Notify(uint16_t pseudoId);
  void SendFrameCommand(uint16_t id);
  bool SlotOfColumn(int16_t column, int* slot) const;
  void UpdateScrollBars();
  void HandleCursorKey(uint16_t key);

  int16_t column_ = 1;
  int16_t row_ = 1;
  int16_t widthClass_ = 3;
  int16_t visibleColumns_ = 2;
  int placedRows_ = 0;
  // Too short for an element row with the horizontal bar: the bar is left
  // out.
  bool compact_ = false;
  ListGridRowCounts* counts_;
  PegHScroll* hscroll_ = nullptr;
  PegVScroll* vscroll_ = nullptr;
  ListCellValue scratch_;
  std::array<std::string, 99> formulaTexts_;
  std::array<bool, 99> hasFormula_{};
  PegPrompt* headers_[kColumnSlots] = {};
  PegPrompt* formulas_[kColumnSlots] = {};
  PegPrompt* cells_[kColumnSlots][kRowSlots] = {};
  PegPrompt* rowLabels_[kRowSlots] = {};
  PegPrompt* calLabel_ = nullptr;
};
