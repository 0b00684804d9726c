// libFuzzer target: the Picture Plot document.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzPictDocument(data, size); }
