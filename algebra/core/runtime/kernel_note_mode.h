// The kernel's note mode: while it is on, commands may leave a note about
// their result beside it (the side result text of kernel_flags.h), for the
// application that asked for it. The application switches it on or off with
// CasClearKernelNote, which also clears any note left from before; a command
// that finds nothing to note clears the note the same way, keeping the mode.
#pragma once

#include <cstdint>

// The note mode word: non-zero while the caller asked for notes.
uint32_t CasKernelNoteMode();
// Stores the text as the note (the side result text) and marks it present.
void CasSetKernelNote(const char* text);
// Sets the note mode to mode and clears the note.
void CasClearKernelNote(uint32_t mode);
