// Direct numeric evaluation of expression trees: the fast path of graphs,
// tables and surfaces. A function's variables are bound to numbers in a
// three-entry table and its application tree is computed on OBCD numbers
// opcode by opcode, with no simplification, no allocation and no kernel
// guard. Whatever is not evaluated here comes back as error value 4 and the
// caller evaluates through the kernel instead.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/numbers/integers/bigint.h"
#include "numbers/engine/bcd_records.h"

// One entry: an 8-byte name (NUL-padded, no terminator at 8 characters)
// and a value. A first name byte 0 is an empty entry; the character '0'
// ends the table.
struct ObcdBinding {
  uint8_t name[8];
  OBCD value;
};
static_assert(sizeof(ObcdBinding) == 20);

inline constexpr uint32_t kObcdBindingSlots = 3;

// The process-wide table (UI thread only).
ObcdBinding* ObcdBindingTable();
// Ends the table at entry 0 (the character '0' in every entry's first byte).
void ObcdBindingsReset();
// slot 0 to 2; an empty name empties the entry, else the name's bytes up to
// its NUL (at most 8) and the value.
void ObcdBindingSet(uint32_t slot, const char* name, const OBCD& value);
void ObcdBindingClear(uint32_t slot);
// 1 with the value in out when an entry carries exactly this name, else 0.
int ObcdBindingLookup(const uint8_t* name, OBCD& out);

// The integer's value: Break gives error value 1, a value past the number
// range error value 4.
OBCD ObcdFromBigInt(const BigInt* value);
// The tree's value, or an error value: 1 broken off, 4 not evaluable here,
// or the number layer's own.
OBCD ObcdEvaluateTree(const CasAppNode* node);
