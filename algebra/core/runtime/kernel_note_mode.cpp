// The note mode word of the kernel; the note itself is the side result text
// of kernel_flags.h, whose code carries the mode the note was cleared with.
#include "algebra/core/runtime/kernel_note_mode.h"

#include "algebra/core/runtime/kernel_flags.h"

namespace {
uint32_t g_noteMode = 0;
}  // namespace

uint32_t CasKernelNoteMode() { return g_noteMode; }

void CasSetKernelNote(const char* text) { CasSetResultText(text); }

void CasClearKernelNote(uint32_t mode) {
  g_noteMode = mode;
  CasClearResultText(mode);
}
