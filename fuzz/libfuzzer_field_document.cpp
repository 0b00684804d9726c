// libFuzzer target: the Differential Equation Graph's stored document.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzFieldDocument(data, size); }
