// Folder sheet/model/documents: the sheet document — its cells and
// formats, fill, sequence, trim and compaction, its stored form and
// factory, text imported into it and its undo record. It calls the cells
// (sheet/model), the range visitors, the chart settings, Picture Plot mode
// and the framework's documents.
//
// QVSpreadSheetDocument: the sheet of 999 rows by 64 columns — the columns
// of cells (slot c - 1 of its array holds the column array of column c),
// the column and row format entries, the used extent, the default cell and
// the flags that drive saving and recalculation — with the operations the
// grid, the range commands, the clipboard and the undo records call.
#pragma once

#include <cstdint>
#include <memory>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "framework/documents/qv_sized_documents.h"
#include "sheet/model/cell_address.h"
#include "sheet/model/cell_arrays.h"
#include "sheet/model/charts/chart_settings.h"
#include "sheet/model/sheet_data_cell.h"

inline constexpr int32_t kDataOutsideRange = 1504;
inline constexpr int32_t kCannotAddRowOrColumn = 1505;

class QVSpreadSheetDocument : public QVSizedDocument {
 public:
  explicit QVSpreadSheetDocument(int32_t rows = 1, int32_t columns = 1);
  ~QVSpreadSheetDocument() override;
  QVSpreadSheetDocument(const QVSpreadSheetDocument&) = delete;
  QVSpreadSheetDocument& operator=(const QVSpreadSheetDocument&) = delete;

  // Cells by 1-based position (magnitudes); null when there is none.
  SheetCell* CellAt(uint32_t packed) const;
  SheetCell* CellAt(int32_t row, int32_t column) const;
  SheetDataCell* DataCellAt(int32_t row, int32_t column) const;
  // The cell, else column entry [column], row entry [row], the default cell.
  const SheetCell& FormatAt(int32_t row, int32_t column) const;
  // A new data cell with the attributes and colours of FormatAt.
  SheetDataCell* NewCellAt(int32_t row, int32_t column) const;
  // Stores the cell (counted; the old one released); outside the sheet the
  // pending message becomes 1504, the cell is released and false answered.
  // A Dirty cell sets needs-recalculation.
  bool SetCellAt(int32_t row, int32_t column, SheetCell* cell);
  QVSpreadCellArray* Column(int32_t column) const;
  // Column slots (slot c - 1 holds column c).
  int32_t ColumnSlots() const { return columns_.Size(); }

  // The stored form (type 32996, stored code 228, version 11).
  uint32_t TypeId() const override { return kTypeId; }
  uint16_t Version() const override { return kVersion; }
  void WriteBody(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  inline static constexpr uint32_t kTypeId = 32996;
  inline static constexpr uint16_t kVersion = 11;
  // The colour link and the series-by-rows flag; setting either sets the
  // chart record's byte or orientation word too, and with a record the
  // series flag is the record's orientation.
  bool ColourLink() const { return colourLink_; }
  void SetColourLink(bool on);
  // Along rows: the chart settings' orientation while the sheet has a
  // chart, the sheet's own flag otherwise.
  bool SeriesByRows() const;
  void SetSeriesByRows(bool on);
  // The sheet's chart settings (empty when it never had a chart). The
  // record keeps no reference to this document (that would hold it alive);
  // ChartDefinition hands out its definition with the document attached.
  const CalcGraphSettingsRef& ChartSettings() const { return chartSettings_; }
  void SetChartSettings(const CalcGraphSettingsRef& settings) { chartSettings_ = settings; }
  // The settings' chart type, 5 without settings.
  uint32_t ChartType() const;
  SpreadGraphDefinition ChartDefinition();

  int32_t RowExtent() const { return rowExtent_; }
  int32_t ColumnExtent() const { return columnExtent_; }
  SheetRange UsedRange() const;
  // The range with its second corner lowered to the extents.
  SheetRange ClipToUsed(const SheetRange& range) const;

  QVSpreadSheetHeader& ColumnFormats() { return columnFormats_; }
  QVSpreadSheetHeader& RowFormats() { return rowFormats_; }
  const QVSpreadSheetHeader& ColumnFormats() const { return columnFormats_; }
  const QVSpreadSheetHeader& RowFormats() const { return rowFormats_; }
  SheetDataCell* DefaultCell() const { return defaultCell_.Data(); }
  void SetDefaultCell(SheetCell* cell) { defaultCell_.Assign(cell); }

  // Format attributes and colours from row entry [row], else column entry
  // [column], else the document's default format.
  void ApplyPositionFormat(SheetCell* cell, int32_t row, int32_t column) const;
  // The text and fill colours shared by every position of the rectangle
  // (a position's: its cell's, else the row's, the column's, the default's);
  // the flags tell which differ somewhere.
  void CommonColours(CellAddress first, CellAddress last, uint16_t* text, uint16_t* fill, bool* textDiffers,
                     bool* fillDiffers) const;
  // which: bit 0 the text colour, bit 1 the fill colour, at every position.
  void SetColours(CellAddress first, CellAddress last, uint16_t text, uint16_t fill, uint32_t which);
  // A clone of the cell there (or a new one) with the formula and the "=" mark.
  void SetFormulaAt(CasAppNode* tree, int32_t row, int32_t column);
  // Only the cells of the range (clipped to the other's extents), shared,
  // moved to start at A1; the extents the range's size.
  bool CopyRangeFrom(const QVSpreadSheetDocument& other, const SheetRange& range);
  // Rows and columns from the address to the extents (not below 0).
  CellAddress RemainingFrom(CellAddress a) const;
  // The extents raised to the format entry counts minus 1.
  void UpdateExtents();
  // Modified, and holding something beyond one empty cell; while a Picture
  // Plot window is active the mark is cleared and only a value outside the
  // last column counts.
  bool HasContentChanges();

  void Clear();
  // An image of the other sheet sharing its cells.
  bool CopyFrom(const QVSpreadSheetDocument& other);
  // The contents of the two documents exchanged (undo).
  void SwapContents(QVSpreadSheetDocument& other);

  // The source range of the source document copied to start at target,
  // references shifted; what falls outside the sheet is dropped (1504).
  // With referenceOrigin (a block held away from where it was copied) the
  // references shift by target - referenceOrigin instead.
  void Paste(const QVSpreadSheetDocument& source, CellAddress origin, const SheetRange& range, CellAddress target,
             const CellAddress* referenceOrigin = nullptr);
  // The text as cell input at the position (mode 0 evalMode set, 1 cleared,
  // 2 kept; a quoted text is a text): the cell's code.
  int32_t SetTextAt(const char* text, int32_t row, int32_t column, int32_t mode);

  // Rows or columns of the range inserted at its first row or column, or
  // deleted (answers the count inserted or deleted).
  int32_t InsertRows(const SheetRange& range);
  int32_t InsertColumns(const SheetRange& range);
  int32_t DeleteRows(const SheetRange& range);
  int32_t DeleteColumns(const SheetRange& range);
  // Every cell of the range takes the template's content with its relative
  // references moved by the cell's distance from the range's first cell
  // plus offset (cloneWhole: format and colours too), Dirty.
  void FillRange(const SheetRange& range, const CellRef& templateCell, CellAddress offset, bool cloneWhole);
  // The source selection's first cell (or a new cell formatted for that
  // position) cloned, Dirty, and filled whole over the target range.
  void FillFromFirst(const QVSpreadSheetDocument& source, const SheetRange& selection, const SheetRange& target);
  // The list's elements down the column from start (and the cell below
  // them made when missing); elements past row 999 are dropped (1504).
  void Sequence(CellAddress start, const QVExpression& values);
  // A selection of whole columns or rows cut to its cells with content
  // (the first cell when it has none); other selections stay.
  void TrimRange(SheetRange* range);
  // The selection cut to the smallest range holding its cells with content
  // (the first cell when it has none).
  void CompactRange(SheetRange* range);
  // The trailing columns without cells and without a column format dropped.
  void CompactCells();
  // What CompactCells runs: answers whether a column went.
  bool DropEmptyTrailingColumns();
  // Every cell's status Dirty.
  void MarkAllDirty();
  // Posts the change to the frame (3887) and the pending message (3889)
  // once.
  void MarkChanged();

  int32_t PendingMessage() const { return pendingMessage_; }
  void SetPendingMessage(int32_t id) { pendingMessage_ = id; }
  int32_t LastPostedMessage() const { return lastPostedMessage_; }
  bool Modified() const { return modified_; }
  // The second mark: the sheet has held content since it was last saved
  // (set with the first by every store, kept by writing and reading).
  bool Modified2() const { return modified2_; }
  // The sheet item protocol sets both after a load (the sheet is written
  // back) and restores the second after a save.
  void SetModifiedMarks(bool modified, bool modified2) {
    modified_ = modified;
    modified2_ = modified2;
  }
  bool NeedsRecalculation() const { return needsRecalculation_; }
  void SetNeedsRecalculation(bool on) { needsRecalculation_ = on; }
  bool RecalcAll() const { return recalcAll_; }
  void SetRecalcAll(bool on) { recalcAll_ = on; }

 private:
  void RepairMinimumStructure();
  // The stored chart record (its area words read before it); a record
  // that leaves the file in error is dropped.
  void ReadChartSettings(QVReadFile& file, const SheetRange& areaWords);
  int32_t Insert(const SheetRange& range, bool rows);
  int32_t Delete(const SheetRange& range, bool rows);
  void AdjustAllReferences(int32_t direction, int16_t b1, int16_t b2, int16_t n);

  QVCellArray columns_;
  int32_t pendingMessage_ = 0;
  bool seriesByRows_ = false;
  bool colourLink_ = false;
  int32_t lastPostedMessage_ = 0;
  bool modified_ = false;
  bool modified2_ = true;
  bool needsRecalculation_ = true;
  bool recalcAll_ = false;
  int32_t rowExtent_ = 0;
  int32_t columnExtent_ = 0;
  QVSpreadSheetHeader columnFormats_{80};
  QVSpreadSheetHeader rowFormats_{22};
  CellRef defaultCell_;
  CalcGraphSettingsRef chartSettings_;
};
