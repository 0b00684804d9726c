// The one translation of main-memory codes into calculator error codes,
// shared by the Program interpreter, the statistics engine and the shell.
#pragma once

#include <cstdint>

// 0 gives 0; 48 gives 65; 50, 52, 53, 71, 73 give 47; 51, 96 give 32; 63,
// 70, 79 give 35; 64 gives 111; 65 gives 38; 67 gives 91; 68 gives 104; 69
// gives 59; 72 gives 67; 98 gives 8; 99 gives 16; 112 gives 6; any other
// code gives 4 "Insufficient Memory".
int32_t McsErrorToCalcError(int32_t storageCode);
