// libFuzzer target: the Probability window's stored body.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzProbabilityBody(data, size); }
