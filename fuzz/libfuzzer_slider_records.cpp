// libFuzzer target: the slider records read and the slider windows built from them.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzSliderRecords(data, size); }
