// The place (0, 1 or 2: a, b or c) of a recursion graph among the defined
// sequence functions of the current type; -1 when there is none.
#pragma once

#include <cstdint>

int32_t SequenceFunctionSlot(int32_t n);
// The sequence kind the graphs are drawn for: 3140 while the Sequence
// editor shows its Explicit page ("Sequence" element 0 = 1), else 3136 plus
// the recursion type of setup byte 30 (a value above 3 reads as 0).
uint16_t CurrentSequenceKind();
