// libFuzzer target: the calculator clipboard's stored form.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzClipData(data, size); }
