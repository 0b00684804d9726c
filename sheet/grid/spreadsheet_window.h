// SpreadSheetWindow: a sheet document shown as a scrolling grid of cells
// under a column-letter band and beside a row-number band, with the active
// cell and the selection framed, optional scroll bars, and the cursor keys
// and EXE moving the active cell. It recalculates a sheet that awaits it
// when it draws.
#pragma once

#include <cstdint>
#include <string>

#include "framework/documents/qv_document.h"
#include "framework/canvas/tz_window_modes.h"
#include "sheet/grid/grid_edit_host.h"
#include "sheet/grid/grid_geometry.h"
#include "sheet/grid/spreadsheet_modes.h"
#include "sheet/model/cell_address.h"
#include "storage/objects/qv_string.h"

class EllipsisPrompt;
class PegClipboard;
class QVClipboard;
class QVHScroll;
class QVSpreadSheetDocument;
class QVSpreadSheetVisitor;
class QVVScroll;
class SheetCell;
class SheetDataCell;

inline constexpr uint16_t kSheetVerticalBarId = 1000;
inline constexpr uint16_t kSheetHorizontalBarId = 1001;
// The grid's notice to the views of its document: the selection or the
// active cell changed.
inline constexpr uint16_t kSheetSelectionNotice = 3850;
// Sent to the host: a pointer selection started or its moving corner moved.
inline constexpr uint16_t kSheetSelectionMoved = 3851;
// The host's clear command (1029) as the signal the grid gets.
inline constexpr uint16_t kSheetClearSignal = 16600;

class SpreadSheetWindow;

// What the grid asks of Picture Plot's module window when that is its
// parent (the one parent that offers these services): the table's row
// limit, whether it is busy, and how many rows hold data.
class SheetGridHost {
 public:
  virtual ~SheetGridHost() = default;
  virtual int16_t GridRowLimit() const = 0;
  virtual bool GridHostBusy() const = 0;
  virtual int32_t GridDataRows() const = 0;
};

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

  // The target cell while its frame is shown, else the current cell.
  CellAddress GetTargetCell() const;
  CellAddress TargetCell() const { return target_; }
  bool RangeShown() const { return rangeShown_; }
  bool TargetFrameShown() const { return targetShown_; }
  bool ReferenceRangeShown() const { return referenceShown_; }
  bool ActiveCellValid() const { return activeValid_; }
  // The reference range normalised.
  SheetRange GetReferenceRange() const { return SheetRangeNormalize(reference_); }

  // Drops a shown range, moves the active cell there with scrolling and
  // posts notice 3850.
  void SelectCell(CellAddress cell);
  // Clamped to the sheet; when it is another cell (signs ignored) or the
  // active cell is not valid, the selection becomes that one cell (hidden).
  void SetActiveCell(CellAddress cell, bool scroll);
  void SetTargetCell(CellAddress cell, bool scroll);
  // The target cell while its frame is shown, else the active cell.
  void MoveCursorTo(CellAddress cell, bool scroll);
  // The selection's second corner (clamped); notice 3851 unless a
  // reference range is shown.
  void SetSelectionEnd(CellAddress cell);
  // Shows the range as the selection (kind 1), the active cell not valid.
  void SetSelection(const SheetRange& range);
  // Cell b, then cell a, then the block between them.
  void SetSelectionCorners(CellAddress a, CellAddress b);
  // rows x columns from start (Picture Plot's host: within its data rows
  // and two columns).
  void SelectBlock(CellAddress start, int32_t rows, int32_t columns);
  // The all-zero record, A1 active.
  void SelectWholeSheet();
  // A hidden range also clears the selection and previous records; either
  // change drops a second line and sets the kind words to 0, restarting.
  void SetRangeShown(bool show);
  void SetActiveCellValid(bool valid);
  void SetTargetFrameShown(bool show);
  // With carry: showing starts the target at the active cell, hiding moves
  // the active cell to the target.
  void SetTargetFrameWithCell(bool show, bool carry);
  // One line of a two-line selection off (the previous record kept).
  void DropSecondLine();
  void HideReferenceRange();
  void SetSelectionKind(uint32_t kind, uint32_t extra, bool restart);
  // Clearing both also sets the fresh-press flag: the next pointer
  // selection keeps the kind words of its press.
  void ClearRanges(bool selection, bool previous);
  void SetFreshPress(bool fresh) { freshPress_ = fresh; }
  // The arrow-key move from the current cell, clamped to the sheet; a text
  // echo is committed first (no move when that fails).
  void MoveBy(int32_t rows, int32_t columns);
  // The EXE move: 0 stay, 1 down, 2 right.
  void PressEXE();
  // The pointer selection of the select mode (points in screen
  // coordinates): a press on a cell, a row number or a column letter, the
  // moving corner, the release. Whole rows or columns picked one after
  // another make a two-line endpoint selection (kind 2).
  void BeginSelection(int16_t x, int16_t y);
  void ExtendSelection(int16_t x, int16_t y);
  void EndSelection(int16_t x, int16_t y);
  SheetRange GetPreviousRange() const { return previous_; }
  // The reference range of a text echo: started on the cell or header line
  // under the point (pointer captured, auto-scroll on), its second corner
  // following the pointer.
  void BeginReferenceRange(int16_t x, int16_t y);
  void ExtendReferenceRange(int16_t x, int16_t y);
  // "B2" or "B2:D5" for the reference range, the active cell without one.
  QVString ReferenceText() const;
  // A drag's or drop's target follows the cell under the point; the
  // auto-scroll steps follow the point.
  void TrackTarget(int16_t x, int16_t y);
  // The auto-scroll steps from a point near the grid's edges.
  void SetAutoScrollSteps(int16_t x, int16_t y);
  // Timer 1001 every 9 ticks while the pointer is held: each tick scrolls
  // by the steps that the pointer's nearness to the edges set.
  void StartAutoScroll();
  void StopAutoScroll();

  // The modes: select and text echo become pending (the next event takes
  // them over); wait-for-drop is installed at once. An echo started empty
  // empties the entry line; otherwise (the host handing over from its entry
  // line while a formula is typed) the line keeps its text and caret, "="
  // put in front when it has none.
  void EnterSelectMode();
  void EnterTextEchoMode(bool startEmpty = true);
  void EnterWaitForDropMode();
  // The host's entry state (unless an echo runs already), then the echo.
  void StartTextEcho();
  // The text typed into the echo at its caret; false when no echo took it
  // (none runs, or the text would pass the entry line's limit: then
  // "Too Long String" shows and the line keeps its text).
  bool EchoText(const QVString& text);
  // The caret of a running echo (its text cursor hidden), else 0.
  int16_t FinishTextEcho();
  // Hands the echo's text to the host to store into the cell; the host's
  // answer.
  bool CommitTextEcho();
  // The entry line shows the active cell's content again.
  void RefreshEditLine();
  // The drop of the pointer owner's drag data at the target cell.
  void DropFromSource();
  // The owner's answer to the drag-data request (message 3854): a new
  // clipboard, or null.
  PegClipboard* AskForDragData(PegThing* owner);
  // The running text echo (pending or current), or null.
  SpreadSheetTextEchoMode* TextEcho() const;
  // The module window the grid sits in, when it answers for the entry line.
  SheetGridEditHost* EditHost() const;

  // A copy of the selection for a drag (null without the clipboard), and
  // the paste of dropped data.
  QVClipboard* DragCopy();
  bool DropPaste(QVClipboard& clipboard, bool allowText);
  // The modal "ERROR!" window of a paste onto too many cells.
  void ShowRangeTooLarge();
  // When visible: the client area invalidated, then a redraw posted (one
  // queued replaced) or drawn at once.
  void Refresh(bool post);
  // The input focus to the grid unless it has it (a second gain would end
  // a running gesture).
  void TakeFocus();
  // Notice 3850 posted to the views of the document.
  void PostSelectionNotice();
  // Notice 3851 sent to the parent at once.
  void SendSelectionChanged();

  bool ScrollTo(int32_t row, int32_t column);
  bool ScrollBy(int32_t rows, int32_t columns) { return ScrollTo(geometry_.top + rows, geometry_.left + columns); }
  bool ScrollIntoView(CellAddress cell);
  void UpdateScrollBars();
  // Picture Plot's host when the parent is one, else null.
  SheetGridHost* PictureHost() const;
  // Recalculates the sheet, then draws it all.
  bool RecalculateAndDraw();
  // The text the grid draws in the cell ("" for none).
  std::string ShownText(CellAddress cell) const;

  // The format commands on the selection (an undo snapshot first; none
  // made, nothing done). A colour needs whole rows or columns: false else.
  void SetBold(bool bold);
  bool SetCellColor(uint16_t colour, uint32_t mask);
  void SetDecimals(uint8_t decimal);
  void SetEvaluationMode(uint8_t mode);
  void SetJustification(int16_t justify);
  void SetNumberFormat(uint32_t format, uint32_t digits);
  // Clears the selection (an undo snapshot asked for; the clear goes ahead
  // without one); ClearLines one line of a two-line selection, the first
  // with the snapshot, the last with the redraw.
  void ClearSelection();
  void ClearLines(bool last);
  // Both lines of a two-line selection, else the selection.
  void ClearSelectionOrLines();
  void SetColumnWidth(int32_t column, int32_t width);
  bool TakeUndoSnapshot();

  // Whole columns from both ranges' columns (or whole rows from their rows)
  // when both are such lines; ok false otherwise.
  static SheetRange SpanOfLines(const SheetRange& a, const SheetRange& b, bool* ok);
  SheetCell* GetCellAt(CellAddress cell) const;
  const SheetCell& GetCellFormat(CellAddress cell) const;
  uint32_t GetJustification(CellAddress cell) const;
  bool IsBold(CellAddress cell) const;
  bool IsDecimal(CellAddress cell) const;
  bool IsEvaluationMode(CellAddress cell) const;
  // The kind of the pending mode, else the current one (0 without one).
  int32_t GetModeKind() const;
  bool IsTextEchoActive() const { return GetModeKind() == 6; }
  bool IsWaitingForDrop() const { return GetModeKind() == 4; }
  bool InPointerGesture() const;
  void SetScrollBarsVisible(bool visible);
  bool ScrollBarsVisible() const { return vertical_ != nullptr; }
  // Select mode, A1 active, no reference range, the view at A1.
  void ResetView();
  // The grid's options (scroll bars, the move after EXE) from and into
  // their record ("PPOpts" inside Picture Plot, else "SSOpts"); the reset
  // (Default Setup) stores the defaults and applies them.
  void LoadOptions();
  void SaveOptions();
  void ResetOptions();
  bool UsesPicturePlotOptions() const;

  uint32_t moveAfterExe = 1;

 private:
  int32_t HandleKey(const PegMessage& message);
  // The cell or header line under a press (second corner a real cell);
  // the pointer captured and the auto-scroll started unless it is the
  // corner box.
  SheetRange StartPress(int16_t x, int16_t y);
  // The decision which mode gets a press, then the press.
  int32_t HandlePointerPress(const PegMessage& message);
  // Sets the active cell (clamped) and its one-cell selection record and
  // frames it; no frame is shown before.
  void PlaceActiveCell(CellAddress cell, bool scroll);
  // Follows the parent: Picture Plot's two columns and row limit, or the
  // whole sheet.
  void SyncHost();
  void RedrawIfVisible();
  void LayoutGrid();
  void ApplyToSelection(QVSpreadSheetVisitor& visitor);
  // In Picture Plot's host: whole lines within two columns and the row limit.
  SheetRange HostRange(SheetRange range) const;
  void ClearRange(const SheetRange& range, bool undo, bool redraw);
  void PlaceScrollBars();
  void CreateScrollBars();
  void DrawHeaders();
  // Both header bands again (their highlighting follows the selection).
  void RedrawHeaderBands();
  std::string ColumnHeaderText(int32_t column) const;
  void DrawColumnHeaders();
  void DrawRowHeaders();
  void DrawHeaderCell(const PegRect& rect, const std::string& text, bool highlighted);
  void DrawCells();
  void DrawRowCells(int32_t row);
  bool DrawCell(PegRect rect, int32_t limit, const SheetDataCell* cell, int32_t row, int32_t column);
  void PaintEmptyCell(const PegRect& rect, uint16_t colour);
  // What the frames cover (whole lines with their header band).
  PegRect FrameArea() const;
  bool InInvalidArea(const PegRect& rect) const;
  // The white lines between the cells and the scroll bars.
  void CloseAgainstBars(const PegRect& rect);
  void DrawFrames();
  void FrameRect(PegRect rect);
  void FrameCell(CellAddress cell);
  void FrameReferenceRange();
  void FrameRange(const SheetRange& range);
  void SetKindFromPress();
  // A whole-sheet selection dragged from the corner box: every header lit.
  bool WholeSheetDragged() const;
  bool ColumnHighlighted(int32_t column) const;
  bool RowHighlighted(int32_t row) const;

  QVDocumentRef document_;
  EllipsisPrompt* prompt_ = nullptr;
  SheetGridGeometry geometry_;
  SheetRange selection_{};
  SheetRange previous_{};
  SheetRange press_{};
  SheetRange reference_{};
  bool referenceShown_ = false;
  CellAddress target_{1, 1};
  bool targetShown_ = false;
  bool activeValid_ = true;
  // The side from which a two-line selection's moving corner met the
  // previous line (1, 2, 4 or 8); 0 between operations.
  uint32_t crossing_ = 0;
  bool restart_ = true;
  bool freshPress_ = false;
  bool rangeShown_ = false;
  CellAddress active_{1, 1};
  int16_t verticalStep_ = 0, horizontalStep_ = 0;
  int16_t lastX_ = 0, lastY_ = 0;
  // 1 while Picture Plot's grid keeps its vertical bar.
  uint8_t pictureScrollState_ = 1;
  QVVScroll* vertical_ = nullptr;
  QVHScroll* horizontal_ = nullptr;
};
