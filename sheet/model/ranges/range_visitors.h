// Folder sheet/model/ranges: the walks over a range of cells — the range
// visitors and the fill, traverse and search, trim and compaction and sort
// visitors built on them. They call the cells (sheet/model) and the sheet
// document.
//
// Range visitors: the walk of a range of one sheet, column by column and
// from the top row down inside a column, applying a visitor's own operation
// to each cell it reaches. Data visitors walk the cells (existing ones, or
// all of the range when they create cells); format visitors walk the cells
// and, for whole rows and columns, their format entries (merging them into
// the cells where formatted rows and columns cross) or the sheet's default
// format. The attribute visitors, the width visitor and the simple data
// visitors are here; the status visitors of recalculation are in
// status_visitors.h.
#pragma once

#include <cstdint>

#include "sheet/model/cell_address.h"
#include "sheet/model/sheet_cell.h"

class QVSpreadSheetDocument;

// How many whole rows or columns a selection holds as separate lines:
// process-wide; a new grid sets 2, Picture Plot 1.
int32_t EndpointLineLimit();
void SetEndpointLineLimit(int32_t limit);

// Range modes of the walk.
inline constexpr uint32_t kRangeModeEndpoints = 2;
inline constexpr uint32_t kEndpointRows = 1;
inline constexpr uint32_t kEndpointColumns = 2;

class QVSpreadSheetVisitor {
 public:
  explicit QVSpreadSheetVisitor(QVSpreadSheetDocument* sheet) : sheet(sheet) {}
  QVSpreadSheetVisitor(const QVSpreadSheetVisitor&) = delete;
  QVSpreadSheetVisitor& operator=(const QVSpreadSheetVisitor&) = delete;

  virtual void Visit(SheetRange range) = 0;
  virtual void VisitCellFormat(CellAddress address, bool create);
  virtual void VisitColumnFormat(int32_t column, bool create);
  virtual void VisitRowFormat(int32_t row, bool create);
  virtual void VisitCell(CellRef& /*cell*/) {}
  virtual void ApplyFormat(CellRef& /*cell*/) {}
  // The whole sheet: rows 1-999, columns 1-64.
  void VisitAll();

  QVSpreadSheetDocument* sheet;
  CellAddress current{};
  uint8_t storeBack = 1;
  uint8_t createCells = 1;
  uint8_t clipToUsed = 1;
  uint8_t checkBreak = 0;
  uint8_t showProgress = 0;
  uint8_t stop = 0;
  // Whether the progress indicator was shown by the last walk.
  bool progressShown = false;

 protected:
  ~QVSpreadSheetVisitor() = default;
  // The walk shared by both kinds: formatWalk applies ApplyFormat, always
  // stores back and stops only at Break.
  void Walk(const SheetRange& range, uint32_t endpoints, int16_t lastRow, int16_t lastColumn, bool formatWalk);
};

class QVSpreadSheetDataVisitor : public QVSpreadSheetVisitor {
 public:
  using QVSpreadSheetVisitor::QVSpreadSheetVisitor;
  void Visit(SheetRange range) override;

 protected:
  ~QVSpreadSheetDataVisitor() = default;
};

class QVSpreadSheetFormatVisitor : public QVSpreadSheetVisitor {
 public:
  using QVSpreadSheetVisitor::QVSpreadSheetVisitor;
  void Visit(SheetRange range) override;
  void VisitCell(CellRef& cell) override { ApplyFormat(cell); }
  void FormatColumnLines(const SheetRange& range, bool lines);
  void FormatRowLines(const SheetRange& range, bool lines);
  void MergeColumnIntoCells(int32_t column);
  void MergeRowIntoCells(int32_t row);

 protected:
  ~QVSpreadSheetFormatVisitor() = default;
};

// The merge of a formatted line (a) into a cell it crosses with another
// line (b); each change makes the cell unique first.
void MergeLineFormats(CellRef& cell, const SheetCell& a, const SheetCell& b, bool created);

// ---- attribute visitors --------------------------------------------------------

class QVSheetBoldVisitor final : public QVSpreadSheetFormatVisitor {
 public:
  QVSheetBoldVisitor(QVSpreadSheetDocument* sheet, uint8_t bold);
  void ApplyFormat(CellRef& cell) override;

 private:
  uint8_t bold_;
};

struct SheetColours {
  uint16_t text = 0;
  uint16_t fill = 0xFFFF;
};

class QVSheetColorVisitor final : public QVSpreadSheetFormatVisitor {
 public:
  // which: bit 0 the text colour, bit 1 the fill colour.
  QVSheetColorVisitor(QVSpreadSheetDocument* sheet, const SheetColours& colours, uint32_t which);
  void ApplyFormat(CellRef& cell) override;

 private:
  SheetColours colours_;
  uint32_t which_;
};

class QVSheetJustifyVisitor final : public QVSpreadSheetFormatVisitor {
 public:
  QVSheetJustifyVisitor(QVSpreadSheetDocument* sheet, uint32_t justify);
  void ApplyFormat(CellRef& cell) override;

 private:
  uint32_t justify_;
};

class QVSheetNumberFormatVisitor final : public QVSpreadSheetFormatVisitor {
 public:
  QVSheetNumberFormatVisitor(QVSpreadSheetDocument* sheet, uint32_t format, uint32_t digits);
  void ApplyFormat(CellRef& cell) override;

 private:
  uint32_t format_, digits_;
};

class QVSheetDecimalVisitor final : public QVSpreadSheetFormatVisitor {
 public:
  QVSheetDecimalVisitor(QVSpreadSheetDocument* sheet, bool decimal);
  void ApplyFormat(CellRef& cell) override;

 private:
  bool decimal_;
};

class QVSheetEvalModeVisitor final : public QVSpreadSheetFormatVisitor {
 public:
  QVSheetEvalModeVisitor(QVSpreadSheetDocument* sheet, bool evalMode);
  void ApplyFormat(CellRef& cell) override;

 private:
  bool evalMode_;
};

class QVSheetSetWidthVisitor final : public QVSpreadSheetFormatVisitor {
 public:
  QVSheetSetWidthVisitor(QVSpreadSheetDocument* sheet, uint32_t width) : QVSpreadSheetFormatVisitor(sheet), width_(width) {}
  void ApplyFormat(CellRef& cell) override;
  void ApplyToColumns(const SheetRange& range, uint32_t width);
  void AutoFit(const SheetRange& range);

 private:
  uint32_t width_;
};

// ---- simple data visitors ------------------------------------------------------

class QVSheetClearVisitor final : public QVSpreadSheetDataVisitor {
 public:
  explicit QVSheetClearVisitor(QVSpreadSheetDocument* sheet);
  void VisitCell(CellRef& cell) override;
  bool changed = false;
};

class QVSheetAdjustRefVisitor final : public QVSpreadSheetDataVisitor {
 public:
  // Relative references moved by an offset (copy, fill).
  QVSheetAdjustRefVisitor(QVSpreadSheetDocument* sheet, int16_t rows, int16_t columns);
  // References adjusted for rows or columns b1..b2 inserted (n > 0) or deleted.
  QVSheetAdjustRefVisitor(QVSpreadSheetDocument* sheet, int32_t direction, int16_t b1, int16_t b2, int16_t n);
  void VisitCell(CellRef& cell) override;

 private:
  bool offset_;
  int16_t rows_ = 0, columns_ = 0;
  int32_t direction_ = 0;
  int16_t b1_ = 0, b2_ = 0, n_ = 0;
};
