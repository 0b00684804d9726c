// libFuzzer target: the main-memory image reader (.mcs).
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzMemoryImage(data, size); }
