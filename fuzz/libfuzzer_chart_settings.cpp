// libFuzzer target: the chart settings record of a stored sheet.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzChartSettings(data, size); }
