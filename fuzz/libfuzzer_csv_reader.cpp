// libFuzzer target: the CSV field reader and text conversion.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzCsvReader(data, size); }
