// libFuzzer target: a stored formula read, written as text, laid out and drawn.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzShownFormula(data, size); }
