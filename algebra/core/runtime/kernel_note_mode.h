// The kernel's note mode: while it is on, commands may leave a note about
// their result beside it (the side result text of kernel_flags.h), for the
// application that asked for it.
#pragma once

#include <cstdint>

uint32_t CasKernelNoteMode();
void CasSetKernelNoteMode(uint32_t on);
