// libFuzzer target: geometry object lists from any bytes.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzGeometryList(data, size); }
