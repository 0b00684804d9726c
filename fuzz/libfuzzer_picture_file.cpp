// libFuzzer target: the picture and bitmap reader (.q2p, .q2b).
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzPictureFile(data, size); }
