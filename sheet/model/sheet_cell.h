// SheetCell: the format part that every cell, every row or column format
// entry and a sheet's default format share (width, number format, digits,
// justification, bold, colours, evaluation flags and the evaluation
// status), and CellRef, the counted handle through which arrays, undo
// records and the clipboard share cells with copy on write.
#pragma once

#include <cstdint>

class QVReadFile;
class QVWriteFile;
class SheetDataCell;

enum CellStatus : uint32_t {
  kCellUnvisited = 0,
  kCellCurrent = 1,
  kCellDirty = 2,
  kCellEvaluating = 3,
  kCellRecomputed = 4,
  kCellCircularError = 5,
  kCellReferenceError = 6,
};

enum CellNumberFormat : uint32_t { kCellNormal = 0, kCellFix = 1, kCellSci = 2, kCellSystemFormat = 3 };

inline constexpr uint32_t kCellMaxWidth = 160;
inline constexpr uint8_t kCellFont = 27;
inline constexpr uint8_t kCellBoldFont = 28;

class SheetCell {
 public:
  SheetCell();
  explicit SheetCell(uint8_t width);
  virtual ~SheetCell() = default;
  virtual SheetCell* Clone() const;
  virtual void Write(QVWriteFile& file) const;
  virtual void Read(QVReadFile& file);

  uint32_t Attributes() const { return attributes_; }
  uint32_t Width() const { return Field(0, 8); }
  void SetWidth(uint32_t width);  // at most 160
  uint32_t ShareCount() const { return Field(8, 7); }
  void SetShareCount(uint32_t count) { SetField(8, 7, count); }
  bool Verbatim() const { return Field(15, 1) != 0; }
  void SetVerbatim(bool on) { SetField(15, 1, on ? 1 : 0); }
  uint32_t RawDigits() const { return Field(16, 4); }
  void SetDigits(uint32_t digits) { SetField(16, 4, digits); }
  // The setup's digits (byte 1) when the number format is the system's.
  uint32_t Digits() const;
  uint32_t Status() const { return Field(20, 4); }
  void SetStatus(uint32_t status) { SetField(20, 4, status); }
  uint32_t RawNumberFormat() const { return Field(24, 2); }
  void SetNumberFormat(uint32_t format) { SetField(24, 2, format); }
  // The setup's format (byte 0) when the field holds 3.
  uint32_t NumberFormat() const;
  uint32_t Justify() const { return Field(26, 2); }
  void SetJustify(uint32_t justify) { SetField(26, 2, justify); }
  bool Bold() const { return Field(28, 1) != 0; }
  void SetBold(bool on) { SetField(28, 1, on ? 1 : 0); }
  bool IsDataCell() const { return Field(29, 1) != 0; }
  bool Decimal() const { return Field(30, 1) != 0; }
  void SetDecimal(bool on) { SetField(30, 1, on ? 1 : 0); }
  bool EvalMode() const { return Field(31, 1) != 0; }
  void SetEvalMode(bool on) { SetField(31, 1, on ? 1 : 0); }
  uint16_t FillColour() const { return fill_; }
  void SetFillColour(uint16_t colour) { fill_ = colour; }
  uint16_t TextColour() const { return text_; }
  void SetTextColour(uint16_t colour) { text_ = colour; }
  uint8_t Font() const { return Bold() ? kCellBoldFont : kCellFont; }

  SheetDataCell* AsDataCell();
  const SheetDataCell* AsDataCell() const;

 protected:
  void MarkDataCell() { SetField(29, 1, 1); }
  void CopyFormatFrom(const SheetCell& other);
  // The attribute group and colours of the stored forms; widthBits 8 for a
  // format cell (a 4-byte group with the width), 0 for a data cell (a
  // 2-byte group without).
  void WriteFormat(QVWriteFile& file, bool withWidth) const;
  void ReadFormat(QVReadFile& file, bool withWidth);

 private:
  uint32_t Field(int shift, int bits) const { return (attributes_ >> shift) & ((1u << bits) - 1); }
  void SetField(int shift, int bits, uint32_t value) {
    const uint32_t mask = ((1u << bits) - 1) << shift;
    attributes_ = (attributes_ & ~mask) | ((value << shift) & mask);
  }

  uint32_t attributes_;
  uint16_t fill_ = 0xFFFF;
  uint16_t text_ = 0;
};

// The counted handle: holding a cell counts it, releasing the last handle
// deletes it, and MakeUnique replaces a shared cell by a private clone.
class CellRef {
 public:
  CellRef() = default;
  explicit CellRef(SheetCell* cell) { Assign(cell); }
  CellRef(const CellRef& other) { Assign(other.cell_); }
  CellRef& operator=(const CellRef& other);
  ~CellRef() { Release(); }

  void Assign(SheetCell* cell);
  void Release();
  void MakeUnique();
  SheetCell* Get() const { return cell_; }
  SheetCell* operator->() const { return cell_; }
  explicit operator bool() const { return cell_ != nullptr; }
  SheetDataCell* Data() const;

  // Counting without a handle (arrays holding raw cells).
  static void Count(SheetCell* cell);
  static void Uncount(SheetCell* cell);

 private:
  SheetCell* cell_ = nullptr;
};
