// libFuzzer target: the desktop's PNG reader.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzPngPicture(data, size); }
