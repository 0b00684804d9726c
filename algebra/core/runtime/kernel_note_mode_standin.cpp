// Stand-in for the kernel's note mode, until the kernel core's services for
// applications that read notes are built: a plain switch, off at start.
#include "algebra/core/runtime/kernel_note_mode.h"

namespace {
uint32_t g_noteMode = 0;
}  // namespace

uint32_t CasKernelNoteMode() { return g_noteMode; }

void CasSetKernelNoteMode(uint32_t on) { g_noteMode = on; }
