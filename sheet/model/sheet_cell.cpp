/*
 * Keeps a cell's format packed in one 32-bit word beside its two colours, moves it to and from the
 * sheet stream, and counts the cell's holders in bits 8 to 14 of that same word. Copying a format
 * therefore has to leave the count and the data-cell bit of the target alone. CellRef drives the
 * count: Assign adds a holder, Release drops one and deletes the cell with the last, and
 * MakeUnique must run before a shared cell is changed.
 */
#include "sheet/model/sheet_cell.h"

#include <algorithm>

#include "sheet/model/picture_plot/picture_plot_mode.h"
#include "sheet/model/sheet_data_cell.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/setup_flags.h"

namespace {

// Width 80, 1 digit, status Current, the system's number format and Decimal on; the share count
// starts at 0 until a handle takes the cell.
constexpr uint32_t kNewAttributes = 80u | (1u << 16) | (kCellCurrent << 20) | (kCellSystemFormat << 24) | (1u << 30);
constexpr uint16_t kColourVersion = 10;
constexpr uint16_t kLastDoublingVersion = 11;
constexpr uint32_t kMinimumReadWidth = 20;
constexpr uint32_t kMaxShareCount = 127;

}  // namespace

SheetCell::SheetCell() : attributes_(kNewAttributes) {}

SheetCell::SheetCell(uint8_t width) : attributes_(kNewAttributes) { SetWidth(width); }

SheetCell* SheetCell::Clone() const {
  auto* cell = new SheetCell();
  cell->CopyFormatFrom(*this);
  return cell;
}

void SheetCell::CopyFormatFrom(const SheetCell& other) {
  // The count belongs to this object and its holders, so it is put back after the whole word is
  // overwritten; a fresh clone keeps 0.
  const uint32_t share = ShareCount();
  // The format, not the kind: a plain cell cloned from a data cell's format
  // (a row's or column's format entry) must not claim to be a data cell.
  const bool data = IsDataCell();
  attributes_ = other.attributes_;
  SetShareCount(share);
  SetField(29, 1, data ? 1 : 0);
  fill_ = other.fill_;
  text_ = other.text_;
}

// The cap comes before the 8-bit field masks the value: 300 becomes 160, where the mask alone
// would leave 44.
void SheetCell::SetWidth(uint32_t width) { SetField(0, 8, std::min(width, kCellMaxWidth)); }

// Looked up at each call, so a changed setup, or a SetupFormatScope, takes effect without touching
// the cell.
uint32_t SheetCell::Digits() const {
  return RawNumberFormat() == kCellSystemFormat ? shell::GetSetupFlag(1) : RawDigits();
}

uint32_t SheetCell::NumberFormat() const {
  return RawNumberFormat() == kCellSystemFormat ? shell::GetSetupFlag(0) : RawNumberFormat();
}

// The cast rests on bit 29 alone, which MarkDataCell sets and neither CopyFormatFrom nor
// ReadFormat changes.
SheetDataCell* SheetCell::AsDataCell() { return IsDataCell() ? static_cast<SheetDataCell*>(this) : nullptr; }
const SheetDataCell* SheetCell::AsDataCell() const {
  return IsDataCell() ? static_cast<const SheetDataCell*>(this) : nullptr;
}

void SheetCell::WriteFormat(QVWriteFile& file, bool withWidth) const {
  QVBitFieldWriteBuffer& bits = file.Bits();
  bits.SetUnit(withWidth ? 4 : 2);
  // Halving drops the lowest bit: width 75 is stored as 37.
  if (withWidth) bits.WriteBitsAligned(Width() / 2, 8);
  bits.WriteBitsAligned(RawDigits(), 4);
  bits.WriteBitsAligned(RawNumberFormat(), 2);
  bits.WriteBitsAligned(Justify(), 2);
  bits.WriteBitsAligned(Bold() ? 1 : 0, 1);
  bits.WriteBitsAligned(Decimal() ? 1 : 0, 1);
  bits.WriteBitsAligned(EvalMode() ? 1 : 0, 1);
  bits.WriteBitsAligned(Verbatim() ? 1 : 0, 1);
  bits.AlignToUnit();
  file.WriteU16(fill_);
  file.WriteU16(text_);
}

void SheetCell::ReadFormat(QVReadFile& file, bool withWidth) {
  QVBitFieldReadBuffer& bits = file.Bits();
  bits.SetUnit(withWidth ? 4 : 2);
  uint32_t width = 0;
  if (withWidth) width = bits.ReadBitsAligned(8);
  SetDigits(bits.ReadBitsAligned(4));
  SetNumberFormat(bits.ReadBitsAligned(2));
  SetJustify(bits.ReadBitsAligned(2));
  SetBold(bits.ReadBitsAligned(1) != 0);
  SetDecimal(bits.ReadBitsAligned(1) != 0);
  SetEvalMode(bits.ReadBitsAligned(1) != 0);
  SetVerbatim(bits.ReadBitsAligned(1) != 0);
  bits.SkipToUnit();
  // Status and share count are not in the stored group. The count restarts at 0, so a cell with
  // several holders must not be read into: the first release would delete it under the others.
  SetStatus(kCellDirty);
  SetShareCount(0);
  if (file.Version() >= kColourVersion) {
    fill_ = file.ReadU16();
    text_ = file.ReadU16();
  } else {
    fill_ = 0xFFFF;
    text_ = 0;
  }
  if (withWidth) {
    // The stored byte is half the width; through the cap, then doubled (at
    // least 20) for documents up to version 11.
    width = std::min(width, kCellMaxWidth);
    // For version 11, a stored 40 gives 80, 5 gives 10 and is raised to 20, and 120 gives 240,
    // which SetWidth cuts to 160.
    if (file.Version() <= kLastDoublingVersion) width = std::max(width * 2, kMinimumReadWidth);
    SetWidth(width);
  }
  // Comes after the stored fields are read, because it overrides them while that window is open.
  if (SheetPicturePlotWindowOpen()) {
    SetJustify(0);
    SetBold(false);
    SetEvalMode(false);
    SetDecimal(true);
  }
}

void SheetCell::Write(QVWriteFile& file) const { WriteFormat(file, true); }

void SheetCell::Read(QVReadFile& file) { ReadFormat(file, true); }

CellRef& CellRef::operator=(const CellRef& other) {
  if (this != &other) Assign(other.cell_);
  return *this;
}

void CellRef::Count(SheetCell* cell) {
  if (cell != nullptr) cell->SetShareCount(cell->ShareCount() + 1);
}

void CellRef::Uncount(SheetCell* cell) {
  if (cell == nullptr) return;
  // A count of 0 is deleted as well, so a cell that was never counted can be disposed of here.
  if (cell->ShareCount() <= 1) {
    delete cell;
  } else {
    cell->SetShareCount(cell->ShareCount() - 1);
  }
}

void CellRef::Assign(SheetCell* cell) {
  // The share count has 7 bits: a cell held 127 times is not shared again,
  // the new handle holds a clone.
  if (cell != nullptr && cell != cell_ && cell->ShareCount() >= kMaxShareCount) cell = cell->Clone();
  // Counted before the old cell is released: a sole handle given its own cell goes from 1 to 2 and
  // back to 1, where the other order would delete it.
  Count(cell);
  Release();
  cell_ = cell;
}

void CellRef::Release() {
  SheetCell* old = cell_;
  cell_ = nullptr;
  Uncount(old);
}

void CellRef::MakeUnique() {
  if (cell_ == nullptr || cell_->ShareCount() <= 1) return;
  // The clone starts at 0 and Assign makes it 1, while the cell left behind loses one holder, say
  // from 3 to 2. Clone is virtual, so a data cell's content is copied too.
  SheetCell* clone = cell_->Clone();
  Assign(clone);
}

SheetDataCell* CellRef::Data() const { return cell_ != nullptr ? cell_->AsDataCell() : nullptr; }
