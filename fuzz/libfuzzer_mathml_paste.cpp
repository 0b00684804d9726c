// libFuzzer target: MathML pasted from the host clipboard.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzMathMLPaste(data, size); }
