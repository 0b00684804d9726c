// One entry of the Financial history: the values of a page's fields (by
// global field id; Cash holds up to 80, every other field one) and the
// snapshot of the format settings the calculation was done with.
//
// Stored form (u32 big-endian, numbers as the stream's 12-byte values):
// value entry count V (including the end entry), V - 1 times field id,
// value count c and c values; snapshot entry count S (including the end
// entry), S - 1 times format index and stored value.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/more/financial/financial_tables.h"
#include "numbers/engine/bcd_records.h"

class QVReadFile;
class QVWriteFile;

struct FinancialValueEntry {
  uint32_t field = kFinancialTableEnd;
  std::vector<OBCD> values;
};

struct FinancialSnapshotEntry {
  uint32_t format = kFinancialTableEnd;
  uint32_t value = kFinancialTableEnd;
};

class FinancialCalculation {
 public:
  FinancialCalculation() = default;
  virtual ~FinancialCalculation() = default;

  // Builds the table from a page's field rows when it is not built yet.
  void InitValueTable(const FinancialFieldRow* rows);
  // Builds the snapshot from a page's format rows, each taking the global
  // setting's current value, when it is not built yet.
  void InitFormatSnapshot(const FinancialFormatRow* rows);
  bool HasValueTable() const { return valuesBuilt_; }
  bool HasSnapshot() const { return snapshotBuilt_; }

  // The entry of a field, null when the table lacks it.
  const FinancialValueEntry* Find(uint32_t field) const;
  // Replaces a field's values (an id the table lacks: nothing).
  void SetValues(uint32_t field, const OBCD* values, uint32_t count);
  void ClearValues();
  // The snapshot's value of a format index, -1 when it has none.
  int32_t GetFormat(uint32_t format) const;
  bool HasFormat(uint32_t format) const;
  // The snapshot entry and the global setting take the value (saved at
  // once); an index the snapshot lacks: nothing.
  void SetFormat(uint32_t format, uint32_t value);
  // The snapshot takes the value without touching the global setting.
  void SetSnapshotValue(uint32_t format, uint32_t value);
  // Every snapshot entry written into the global settings, saved once.
  void PushFormats() const;
  // Values cleared, the snapshot re-read from the global settings.
  void Refresh();
  // Copies every field of source that this table has too.
  void CopyCommonValues(const FinancialCalculation& source);

  virtual void Write(QVWriteFile& file) const;
  // Reads the stored form; counts that cannot be right (see the .cpp) set
  // the file's format error. Answers the file state (1 ok).
  virtual int Read(QVReadFile& file);

  const std::vector<FinancialValueEntry>& Values() const { return values_; }
  const std::vector<FinancialSnapshotEntry>& Snapshot() const { return snapshot_; }

 private:
  std::vector<FinancialValueEntry> values_;
  std::vector<FinancialSnapshotEntry> snapshot_;
  bool valuesBuilt_ = false;
  bool snapshotBuilt_ = false;
};
