// The list editor's selection over "STATSYS": the entries of the statistics
// graphs and the graph-function switch, saved so that a caller that changes
// them for a request (the statistics graph window showing lists) can put
// them back afterwards.
#pragma once

#include <cstdint>

#include "statistics/app/stat_records.h"

class StatListSelection {
 public:
  // Nothing saved yet.
  StatListSelection();
  // Saves entries 0 to count - 1 (at most 10) and the switch; false, with
  // nothing saved, when "STATSYS" cannot be read.
  bool Read(int32_t count);
  // Writes the saved entries and the switch back; false when nothing was
  // saved or a write failed.
  bool Set() const;
  int32_t Count() const { return count_; }
  const StatSysEntry& Entry(int32_t k) const { return entries_[k]; }

 private:
  StatSysEntry entries_[kStatSysDefaultCount];
  int32_t count_ = 0;
  bool graphSwitch_ = false;
};
