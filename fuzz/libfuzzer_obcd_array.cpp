// libFuzzer target: the stored form of decimal arrays.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzObcdArray(data, size); }
