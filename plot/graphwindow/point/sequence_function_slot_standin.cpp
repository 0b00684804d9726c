// Stand-in for the Sequence application's lookup of its defined sequence
// functions: until that application keeps them, the n-th recursion graph is
// taken as the n-th of the three slots a, b and c.
#include "plot/graphwindow/point/sequence_function_slot.h"

int32_t SequenceFunctionSlot(int32_t n) { return n >= 0 && n <= 2 ? n : -1; }
