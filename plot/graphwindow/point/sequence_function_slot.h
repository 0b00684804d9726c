// The place (0, 1 or 2: a, b or c) of a recursion graph among the defined
// sequence functions of the current type; -1 when there is none.
#pragma once

#include <cstdint>

int32_t SequenceFunctionSlot(int32_t n);
