// libFuzzer target: graph memory from any bytes.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzGraphMemory(data, size); }
