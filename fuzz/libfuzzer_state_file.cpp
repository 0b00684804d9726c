// libFuzzer target: the state-file reader (.qvz and .fls).
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzStateFile(data, size); }
