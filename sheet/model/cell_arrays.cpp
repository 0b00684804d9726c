/*
 * Holds counted pointers to cells in a growable array and keeps each cell's share count in step
 * with the slots that hold it. SetElement counts a cell in, the release methods count it out, and
 * copies go through SetElement, so they share cells instead of duplicating them. Reading a stored
 * array empties it first, then asks the virtual ReadElement for the kind of cell to build. The
 * header class keeps sizes as such cells and falls back to its default size where a slot is empty.
 */
#include "sheet/model/cell_arrays.h"

#include <algorithm>

#include "sheet/model/sheet_data_cell.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

constexpr int32_t kGrowStep = 10;

}  // namespace

QVCellArray::QVCellArray() { cells_.SetSize(0, kGrowStep); }

QVCellArray::~QVCellArray() {
  for (int32_t i = 0; i < cells_.Size(); ++i) CellRef::Uncount(cells_[i]);
}

// The clone points at the same cells, so a change made inside a cell shows through both arrays,
// while replacing a slot affects one of them.
SheetCell* QVCellArray::Clone() const {
  auto* copy = new QVCellArray();
  copy->CopyFormatFrom(*this);
  copy->CopyAll(*this);
  return copy;
}

bool QVCellArray::SetElement(int32_t index, SheetCell* cell) {
  if (index < 0) return false;
  // An index past the end reads as null, so storing null there succeeds without growing the array.
  SheetCell* old = cells_.GetAt(index);
  if (old == cell) return true;
  if (index >= cells_.Size() && !cells_.SetSize(index + 1)) return false;
  // The slot holds the new, counted cell before the old one is uncounted, so whatever that release
  // sets off finds no stale pointer here.
  CellRef::Count(cell);
  cells_[index] = cell;
  CellRef::Uncount(old);
  return true;
}

void QVCellArray::ReleaseSpan(int32_t index, int32_t count) {
  // Slots are set to null but stay in place, and the span is clipped: in an array of 10, index 8
  // with count 5 clears slots 8 and 9.
  for (int32_t i = std::max(index, 0); i < index + count && i < cells_.Size(); ++i) {
    SheetCell* old = cells_[i];
    cells_[i] = nullptr;
    CellRef::Uncount(old);
  }
}

void QVCellArray::RemoveSpan(int32_t index, int32_t count) {
  ReleaseSpan(index, count);
  cells_.RemoveAt(index, count);
}

bool QVCellArray::InsertSpan(int32_t index, int32_t count) {
  if (index > cells_.Size()) return true;  // nothing stored there: the gap exists
  return cells_.InsertAt(index, nullptr, count);
}

void QVCellArray::ReleaseAll() {
  for (int32_t i = 0; i < cells_.Size(); ++i) {
    SheetCell* old = cells_[i];
    cells_[i] = nullptr;
    CellRef::Uncount(old);
  }
  cells_.SetSize(0);
}

bool QVCellArray::CopyAll(const QVCellArray& other) {
  // Copying from itself would release the very cells it is about to read.
  if (&other == this) return true;
  ReleaseAll();
  return CopySpan(other, 0, other.Size());
}

bool QVCellArray::CopySpan(const QVCellArray& other, int32_t index, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    SheetCell* cell = other.ElementAt(index + i);
    // Null sources are skipped, so trailing empty slots do not extend the copy, and a slot already
    // filled in the target keeps its cell.
    if (cell != nullptr && !SetElement(i, cell)) return false;
  }
  return true;
}

void QVCellArray::SwapElements(QVCellArray& other) {
  if (&other == this) return;
  const int32_t mine = cells_.Size(), theirs = other.cells_.Size();
  const int32_t size = std::max(mine, theirs);
  // Both arrays take the larger size so that every index has a partner. With sizes 3 and 5, the
  // two slots cut from the second array afterwards hold only what growth put into the first.
  if (!cells_.SetSize(size) || !other.cells_.SetSize(size)) return;
  for (int32_t i = 0; i < size; ++i) std::swap(cells_[i], other.cells_[i]);
  cells_.SetSize(theirs);
  other.cells_.SetSize(mine);
}

SheetCell* QVSpreadSheetArray::Clone() const {
  auto* copy = new QVSpreadSheetArray();
  copy->CopyFormatFrom(*this);
  copy->CopyAll(*this);
  return copy;
}

void QVSpreadSheetArray::WriteElements(QVWriteFile& file) const {
  file.WriteU16(static_cast<uint16_t>(Size()));
  for (int32_t i = 0; i < Size(); ++i) {
    const SheetCell* cell = ElementAt(i);
    file.WriteByte(cell != nullptr ? 1 : 0);
    if (cell != nullptr) cell->Write(file);
  }
}

void QVSpreadSheetArray::ReadElements(QVReadFile& file, uint32_t maxCount) {
  ReleaseAll();
  const uint16_t count = file.ReadU16();
  if (!file.IsOk()) return;
  if (count > maxCount) {
    file.SetFormatError();
    return;
  }
  for (int32_t i = 0; i < count && file.IsOk(); ++i) {
    // An absent element leaves its slot unset, so the array ends after the last present one,
    // whatever the stored count.
    if (file.ReadByte() != 1 || !file.IsOk()) continue;
    SheetCell* cell = ReadElement(file);
    if (cell == nullptr) continue;
    if (!file.IsOk() || !SetElement(i, cell)) {
      // A cell that no slot took has a count of 0 and still belongs to this loop.
      if (cell->ShareCount() == 0) delete cell;
    }
  }
}

SheetCell* QVSpreadSheetArray::ReadElement(QVReadFile& file) {
  auto* cell = new SheetCell(80);
  cell->Read(file);
  return cell;
}

SheetCell* QVSpreadCellArray::Clone() const {
  auto* copy = new QVSpreadCellArray();
  copy->CopyElementsFrom(*this);
  return copy;
}

SheetCell* QVSpreadCellArray::ReadElement(QVReadFile& file) {
  auto* cell = new SheetDataCell();
  cell->Read(file);
  return cell;
}

SheetCell* QVSpreadSheetHeader::Clone() const {
  // The default size goes through the constructor because copying the elements does not carry it.
  auto* copy = new QVSpreadSheetHeader(defaultSize_);
  copy->CopyElementsFrom(*this);
  return copy;
}

int16_t QVSpreadSheetHeader::SizeOf(int32_t index) const {
  const SheetCell* entry = ElementAt(index);
  return entry != nullptr ? static_cast<int16_t>(entry->Width()) : defaultSize_;
}

void QVSpreadSheetHeader::SetSizeOf(int32_t index, uint32_t size) {
  SheetCell* entry = ElementAt(index);
  // An index without an entry follows the default size; from its first own size on it no longer
  // does.
  if (entry == nullptr) {
    entry = new SheetCell(80);
    if (!SetElement(index, entry)) {
      delete entry;
      return;
    }
  }
  entry->SetWidth(size);
}

int32_t QVSpreadSheetHeader::Distance(int32_t from, int32_t to) const {
  int32_t sum = 0;
  // The higher index is left out: from 2 to 5 adds sizes 2, 3 and 4, and from 5 to 2 gives the
  // same sum negated.
  for (int32_t i = std::min(from, to); i < std::max(from, to); ++i) sum += SizeOf(i);
  return to >= from ? sum : -sum;
}

int32_t QVSpreadSheetHeader::IndexAtOffset(int32_t index, int32_t offset) const {
  if (offset >= 0) {
    // With sizes of 80, offset 170 from index 3 leaves 90, then 10, and stops at 5. A size of 0
    // ends the walk, since the offset would never shrink.
    while (offset >= SizeOf(index) && SizeOf(index) > 0) {
      offset -= SizeOf(index);
      ++index;
    }
    return index;
  }
  // Going back, offset -10 from index 3 becomes 70 at index 2 and stops there.
  while (offset < 0 && index > 0) {
    --index;
    offset += SizeOf(index);
  }
  return index;
}
