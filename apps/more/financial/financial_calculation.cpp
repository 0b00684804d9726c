#include "apps/more/financial/financial_calculation.h"

#include "algebra/matrix/financial/financial_format.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

void FinancialCalculation::InitValueTable(const FinancialFieldRow* rows) {
  if (valuesBuilt_) return;
  values_.clear();
  for (const FinancialFieldRow* r = rows; r != nullptr && r->field != kFinancialTableEnd; ++r) {
    FinancialValueEntry entry;
    entry.field = r->field;
    values_.push_back(entry);
  }
  valuesBuilt_ = true;
}

void FinancialCalculation::InitFormatSnapshot(const FinancialFormatRow* rows) {
  if (snapshotBuilt_) return;
  snapshot_.clear();
  FinancialFormatSettings settings;
  for (const FinancialFormatRow* r = rows; r != nullptr && r->format != kFinancialTableEnd; ++r)
    snapshot_.push_back({r->format, static_cast<uint32_t>(settings.Get(static_cast<int>(r->format)))});
  snapshotBuilt_ = true;
}

const FinancialValueEntry* FinancialCalculation::Find(uint32_t field) const {
  for (const FinancialValueEntry& e : values_) {
    if (e.field == field) return &e;
  }
  return nullptr;
}

void FinancialCalculation::SetValues(uint32_t field, const OBCD* values, uint32_t count) {
  for (FinancialValueEntry& e : values_) {
    if (e.field != field) continue;
    e.values.assign(values, values + count);
    return;
  }
}

void FinancialCalculation::ClearValues() {
  for (FinancialValueEntry& e : values_) e.values.clear();
}

int32_t FinancialCalculation::GetFormat(uint32_t format) const {
  for (const FinancialSnapshotEntry& s : snapshot_) {
    if (s.format == format) return static_cast<int32_t>(s.value);
  }
  return -1;
}

bool FinancialCalculation::HasFormat(uint32_t format) const {
  for (const FinancialSnapshotEntry& s : snapshot_) {
    if (s.format == format) return true;
  }
  return false;
}

void FinancialCalculation::SetSnapshotValue(uint32_t format, uint32_t value) {
  for (FinancialSnapshotEntry& s : snapshot_) {
    if (s.format == format) s.value = value;
  }
}

void FinancialCalculation::SetFormat(uint32_t format, uint32_t value) {
  if (!HasFormat(format)) return;
  SetSnapshotValue(format, value);
  FinancialFormatSettings settings;
  settings.Set(static_cast<int>(format), static_cast<uint8_t>(value));
}

void FinancialCalculation::PushFormats() const {
  FinancialFormatSettings settings;
  for (const FinancialSnapshotEntry& s : snapshot_) settings.Set(static_cast<int>(s.format), static_cast<uint8_t>(s.value));
}

void FinancialCalculation::Refresh() {
  ClearValues();
  FinancialFormatSettings settings;
  for (FinancialSnapshotEntry& s : snapshot_) s.value = static_cast<uint32_t>(settings.Get(static_cast<int>(s.format)));
}

void FinancialCalculation::CopyCommonValues(const FinancialCalculation& source) {
  if (&source == this) return;
  for (const FinancialValueEntry& e : source.values_) {
    for (FinancialValueEntry& mine : values_) {
      if (mine.field == e.field) mine.values = e.values;
    }
  }
}

void FinancialCalculation::Write(QVWriteFile& file) const {
  file.WriteU32(static_cast<uint32_t>(values_.size() + 1));
  for (const FinancialValueEntry& e : values_) {
    file.WriteU32(e.field);
    file.WriteU32(static_cast<uint32_t>(e.values.size()));
    for (const OBCD& v : e.values) file.WriteOBCD(v);
  }
  file.WriteU32(static_cast<uint32_t>(snapshot_.size() + 1));
  for (const FinancialSnapshotEntry& s : snapshot_) {
    file.WriteU32(s.format);
    file.WriteU32(s.value);
  }
}

namespace {

// Whether n more bytes can still be in the item.
bool BytesLeft(QVReadFile& file, uint64_t n) {
  const uint64_t size = file.GetSize();
  const uint64_t read = file.BytesRead();
  return n <= 0x7FFFFFFF && file.LengthFits(static_cast<uint32_t>(n)) && read <= size && n <= size - read;
}

// An entry count (including the end entry) whose entries of 8 bytes or
// more the item can still hold; 0 and the file's format error otherwise.
uint32_t ReadEntryCount(QVReadFile& file) {
  const uint32_t count = file.ReadU32();
  if (!file.IsOk()) return 0;
  if (count == 0 || !BytesLeft(file, uint64_t{count - 1} * 8)) {
    file.SetFormatError();
    return 0;
  }
  return count;
}

}  // namespace

// Every count is bounded before anything is allocated: an entry count by
// the bytes left (each entry takes at least 8), a value count by the
// field's capacity (80 for Cash, 1 otherwise) and by the bytes left.
int FinancialCalculation::Read(QVReadFile& file) {
  values_.clear();
  snapshot_.clear();
  const uint32_t valueCount = ReadEntryCount(file);
  if (valueCount == 0) return 0;
  for (uint32_t i = 0; i + 1 < valueCount && file.IsOk(); ++i) {
    FinancialValueEntry entry;
    entry.field = file.ReadU32();
    const uint32_t count = file.ReadU32();
    if (!file.IsOk()) break;
    if (count > FinancialFieldCapacity(entry.field) || !BytesLeft(file, uint64_t{count} * 12)) {
      file.SetFormatError();
      break;
    }
    entry.values.resize(count);
    for (OBCD& v : entry.values) file.ReadOBCD(&v);
    values_.push_back(std::move(entry));
  }
  valuesBuilt_ = true;
  if (!file.IsOk()) return 0;
  const uint32_t snapshotCount = ReadEntryCount(file);
  if (snapshotCount == 0) return 0;
  for (uint32_t i = 0; i + 1 < snapshotCount && file.IsOk(); ++i) {
    FinancialSnapshotEntry s;
    s.format = file.ReadU32();
    s.value = file.ReadU32();
    snapshot_.push_back(s);
  }
  snapshotBuilt_ = true;
  return file.IsOk();
}
