// libFuzzer target: the exchange-file reader (.qxz) and its imports.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzExchangeFile(data, size); }
