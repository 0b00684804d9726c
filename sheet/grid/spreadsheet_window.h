// SpreadSheetWindow: a sheet document shown as a scrolling grid of cells
// under a column-letter band and beside a row-number band, with the active
// cell and the selection framed, optional scroll bars, and the cursor keys
// and EXE moving the active cell. It recalculates a sheet that awaits it
// when it draws.
#pragma once

#include <cstdint>
#include <string>

#include "framework/qv_document.h"
#include "framework/tz_window_modes.h"
#include "sheet/grid/grid_geometry.h"
#include "sheet/model/cell_address.h"

class EllipsisPrompt;
class QVHScroll;
class QVSpreadSheetDocument;
class QVVScroll;
class SheetCell;
class SheetDataCell;

inline constexpr uint16_t kSheetVerticalBarId = 1000;
inline constexpr uint16_t kSheetHorizontalBarId = 1001;
// The grid's notice to the views of its document: the selection or the
// active cell changed.
inline constexpr uint16_t kSheetSelectionNotice = 3850;

class SpreadSheetWindow : public TZWindowWithPMode {
 public:
  SpreadSheetWindow(const PegRect& rect, QVSpreadSheetDocument* document);
  ~SpreadSheetWindow() override;
  SpreadSheetWindow(const SpreadSheetWindow&) = delete;
  SpreadSheetWindow& operator=(const SpreadSheetWindow&) = delete;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;

  QVSpreadSheetDocument* Document() const;
  void SetSheetDocument(QVSpreadSheetDocument* document);
  const SheetGridGeometry& Geometry() const { return geometry_; }

  // The selection normalised when one is shown, else the active cell.
  SheetRange GetSelectionRange() const;
  CellAddress GetCurrentCell() const;
  CellAddress ActiveCell() const { return active_; }

  void SelectCell(CellAddress cell);
  void SetActiveCell(CellAddress cell, bool scroll);
  // The arrow-key move from the current cell, clamped to the sheet.
  void MoveBy(int32_t rows, int32_t columns);
  // The EXE move: 0 stay, 1 down, 2 right.
  void PressEXE();
  bool ScrollTo(int32_t row, int32_t column);
  bool ScrollIntoView(CellAddress cell);
  void UpdateScrollBars();
  // Recalculates the sheet, then draws it all.
  bool RecalculateAndDraw();
  // The text the grid draws in the cell ("" for none).
  std::string ShownText(CellAddress cell) const;

  uint32_t moveAfterExe = 1;

 private:
  void LayoutGrid();
  void PlaceScrollBars();
  void CreateScrollBars();
  void PostSelectionNotice();
  void DrawHeaders();
  void DrawColumnHeaders();
  void DrawRowHeaders();
  void DrawHeaderCell(const PegRect& rect, const std::string& text, bool highlighted);
  void DrawCells();
  void DrawRowCells(int32_t row);
  bool DrawCell(PegRect rect, int32_t limit, const SheetDataCell* cell, int32_t row, int32_t column);
  void PaintEmptyCell(const PegRect& rect, uint16_t colour);
  void DrawFrames();
  void FrameRect(PegRect rect);
  bool ColumnHighlighted(int32_t column) const;
  bool RowHighlighted(int32_t row) const;

  QVDocumentRef document_;
  EllipsisPrompt* prompt_ = nullptr;
  SheetGridGeometry geometry_;
  SheetRange selection_{};
  bool rangeShown_ = false;
  CellAddress active_{1, 1};
  QVVScroll* vertical_ = nullptr;
  QVHScroll* horizontal_ = nullptr;
};
