// The cell arrays of a sheet: QVCellArray (a format cell carrying a
// growable array of counted cells), QVSpreadSheetArray (with the stored form
// of its elements), QVSpreadCellArray (one column of a sheet: element j is
// the cell of row j + 1) and QVSpreadSheetHeader (column widths or row
// heights as format entries, with a default size), and the column iterator.
#pragma once

#include <cstdint>

#include "sheet/model/sheet_cell.h"
#include "storage/objects/qv_array.h"

class QVCellArray : public SheetCell {
 public:
  QVCellArray();
  ~QVCellArray() override;
  QVCellArray(const QVCellArray&) = delete;
  QVCellArray& operator=(const QVCellArray&) = delete;
  SheetCell* Clone() const override;

  int32_t Size() const { return cells_.Size(); }
  // Null out of range.
  SheetCell* ElementAt(int32_t index) const { return cells_.GetAt(index); }
  // Counts the new cell, grows the array, releases the old cell.
  bool SetElement(int32_t index, SheetCell* cell);
  void ReleaseSpan(int32_t index, int32_t count);
  void RemoveSpan(int32_t index, int32_t count);
  bool InsertSpan(int32_t index, int32_t count);
  // Every element released (the Break check polled between elements) and
  // the array emptied.
  // Every element released and the array emptied.
  void ReleaseAll();
  // Shared copies of every element, or of a span (at the same indices from 0).
  bool CopyAll(const QVCellArray& other);
  bool CopySpan(const QVCellArray& other, int32_t index, int32_t count);
  // The elements of the two arrays exchanged (each cell keeps its count).
  void SwapElements(QVCellArray& other);

 protected:
  void CopyElementsFrom(const QVCellArray& other) { CopyAll(other); }

 private:
  QVArrayOf<SheetCell*> cells_;
};

class QVSpreadSheetArray : public QVCellArray {
 public:
  SheetCell* Clone() const override;
  // u16 count, then per element a present byte and the element's stored form.
  virtual void WriteElements(QVWriteFile& file) const;
  // Counts above maxCount mark the stream damaged (1509).
  virtual void ReadElements(QVReadFile& file, uint32_t maxCount);
  virtual SheetCell* ReadElement(QVReadFile& file);
};

class QVSpreadCellArray : public QVSpreadSheetArray {
 public:
  inline static constexpr uint32_t kMaxCells = 999;
  SheetCell* Clone() const override;
  SheetCell* ReadElement(QVReadFile& file) override;
  void ReadCells(QVReadFile& file) { ReadElements(file, kMaxCells); }
};

class QVSpreadSheetHeader : public QVSpreadSheetArray {
 public:
  inline static constexpr uint32_t kMaxColumnEntries = 65;
  inline static constexpr uint32_t kMaxRowEntries = 1000;
  explicit QVSpreadSheetHeader(int16_t defaultSize = 80) : defaultSize_(defaultSize) {}
  SheetCell* Clone() const override;
  int16_t DefaultSize() const { return defaultSize_; }
  void SetDefaultSize(int16_t size) { defaultSize_ = size; }
  // The entry's width byte, or the default size.
  int16_t SizeOf(int32_t index) const;
  void SetSizeOf(int32_t index, uint32_t size);  // at most 160
  // Sum of the sizes from one index up to the other (negative going back).
  int32_t Distance(int32_t from, int32_t to) const;
  // The index reached from index by walking offset pixels (never below 0).
  int32_t IndexAtOffset(int32_t index, int32_t offset) const;

 private:
  int16_t defaultSize_;
};

// A position in one column with a step: the current cell and the cell at an
// offset.
class QVSpreadCellArrayIterator {
 public:
  QVSpreadCellArrayIterator(const QVCellArray* column, int32_t index, int32_t step = 1)
      : column_(column), index_(index), step_(step) {}
  SheetCell* Current() const { return column_ != nullptr ? column_->ElementAt(index_) : nullptr; }
  SheetCell* At(int32_t offset) const {
    return column_ != nullptr ? column_->ElementAt(index_ + offset * step_) : nullptr;
  }
  int32_t Index() const { return index_; }
  void Next() { index_ += step_; }

 private:
  const QVCellArray* column_;
  int32_t index_;
  int32_t step_;
};
