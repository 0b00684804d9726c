/*
 * Keeps the installed pair of sequence operations, which callers can use without a null check
 * because defaults fill the gaps.
 */
#include "framework/sequence_records_hook.h"

namespace {

void NoSelection(int32_t, int32_t, bool) {}
void NoSequenceType(int32_t) {}

constexpr SequenceRecordHooks kDefaultSequenceRecords = {NoSelection, NoSequenceType};
SequenceRecordHooks gSequenceRecords = kDefaultSequenceRecords;

}  // namespace

void SetSequenceRecordHooks(const SequenceRecordHooks* hooks) {
  // Earlier hooks are dropped first, so a table with one entry set returns the other to its
  // default.
  gSequenceRecords = kDefaultSequenceRecords;
  if (hooks == nullptr) return;
  if (hooks->selectDefinition != nullptr) gSequenceRecords.selectDefinition = hooks->selectDefinition;
  if (hooks->setSequenceType != nullptr) gSequenceRecords.setSequenceType = hooks->setSequenceType;
}

const SequenceRecordHooks& SequenceRecords() { return gSequenceRecords; }
