// libFuzzer target: the View Window variables read and loaded for plotting.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzViewWindow(data, size); }
