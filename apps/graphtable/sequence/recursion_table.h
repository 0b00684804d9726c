// The terms of the Sequence application's sequences over a run of n: the
// recursion table "SqResult" of folder "system" (n in column 0, then per
// shown sequence its term, with Σ display its running sum, and the
// comparison columns of the display choice) and the sum of one sequence's
// terms for the Σ shorthand. The working state lives in main memory (the
// "rec_*" records of "@APLWORK", nSeq and the working terms of "system"), so
// that a definition referring to another sequence is evaluated by the
// kernel against the current terms.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

namespace graphtable {

inline constexpr const char* kSequenceResultName = "\xe4\x47";  // SqResult

// Codes of the computation.
enum : int32_t {
  kSeqBreak = 1,
  kSeqNoMemory = 4,
  kSeqNothingSelected = 52,
  kSeqInvalidRange = 118,
};

// Work records: ids 0 to 2 the running sums of a, b, c, 3 to 5 those of aE,
// bE, cE, 6 the next n ("rec_n"). Another id is a system-variable token of
// "system". Reading a missing one creates it with 0 (5 for SqEnd).
int32_t WriteSequenceValue(uint32_t id, const OBCD* value);
int32_t ReadSequenceValue(uint32_t id, OBCD* out);

// The definition kind the table computes: the current recursion kind on
// the editor's Recursive page, 3140 on its Explicit page.
uint16_t CurrentTableKind();
// Columns per shown sequence: the term, its Σ, the comparison columns.
int32_t SequenceColumnsPerGroup(bool sigma, int32_t display);

// Positions 1 to 6 are a, b, c (the current recursion kind) and aE, bE, cE.
// Flags: bits 1, 2, 4 compute a, b, c; 8, 16, 32 aE, bE, cE; 64 to 2048
// show them in the same order.
uint32_t SequenceDependencies(int32_t position);
uint32_t CollectSequenceFlags();

// The range check of a kind: 0 or 118.
int32_t CheckSequenceRange(uint32_t kind);

// Builds "SqResult" from the selected definitions of the editor's page: 0,
// 1 on a Break, 52 when nothing is selected, 118 for a bad range, 4 without
// memory, or a definition's evaluation code (the table is then absent).
int32_t MakeRecursionTable();

// The sum of position's terms from start to end (−1: the stored SqStart,
// SqEnd; given bounds are stored) with every step-th term counted from
// start: 0 or a code as above.
int32_t SumSequenceTerms(int32_t position, OBCD* sum, int32_t start, int32_t end, uint32_t kind, int32_t step);

// A cell of "SqResult" (0-based row and column); not a number: undefined.
int32_t ReadResultCell(OBCD* out, int32_t row, int32_t column);

}  // namespace graphtable
