// The kernel's bounded output buffer: 30,720 bytes from the application heap
// into which every printed result is written. Appending stops at 30,719
// counted characters with error 4, and a write position that no open buffer
// backs (a buffer that could not be opened) is never written through.
#pragma once

#include <cstdint>

inline constexpr uint32_t kCasOutputBufferSize = 30720;
inline constexpr int32_t kCasOutputLimit = 30719;

// Opens (or nests) the buffer; returns the nesting count, 0 when the
// application heap refused the buffer.
uint32_t CasOutputOpen();
void CasOutputClose();

// Copies text to at and terminates it; returns the position of the NUL.
char* CasOutAppendText(char* at, const char* text);
// Writes c and a NUL; returns at + 1.
char* CasOutAppendChar(char* at, uint8_t c);

int32_t CasOutGetCount();
int32_t CasOutSetCount(int32_t count);
uint32_t CasOutputBufferSize();

// The open buffer (nullptr when none), and the printer's write position,
// which CasOutputOpen points at the buffer's start.
char* CasOutputBuffer();
char* CasPrintPosition();
void CasSetPrintPosition(char* at);

// How the buffer is taken from and returned to the application heap; tests
// install a refusing allocator. nullptr restores the default.
struct CasOutputHeap {
  void* (*alloc)(uint32_t size);
  void (*release)(void* block);
};
void CasSetOutputHeap(const CasOutputHeap* heap);
