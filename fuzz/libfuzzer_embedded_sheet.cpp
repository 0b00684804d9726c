// libFuzzer target: a picture data block carrying a Picture Plot document.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzEmbeddedSheet(data, size); }
