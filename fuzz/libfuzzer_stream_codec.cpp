// libFuzzer target: the stream codec's decoder and encoder.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzStreamCodec(data, size); }
