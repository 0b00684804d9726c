#include "algebra/core/runtime/output_buffer.h"

#include <cstdlib>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"

namespace {

void* DefaultAlloc(uint32_t size) { return std::malloc(size); }
void DefaultRelease(void* block) { std::free(block); }
const CasOutputHeap kDefaultHeap{DefaultAlloc, DefaultRelease};

const CasOutputHeap* g_heap = &kDefaultHeap;
char* g_buffer = nullptr;
char* g_printPosition = nullptr;
uint32_t g_nesting = 0;
int32_t g_count = 0;

// Positions from the buffer's start up to its end (inclusive) belong to the
// buffer; others are a caller's own text buffer.
bool InBuffer(const char* at) {
  return g_buffer != nullptr && at >= g_buffer && at <= g_buffer + kCasOutputBufferSize;
}

// Whether a byte and a NUL after it may be written at at: never through a
// null position; inside the buffer only while both bytes fit.
bool Writable(const char* at) {
  if (at == nullptr) return false;
  return !InBuffer(at) || at + 1 < g_buffer + kCasOutputBufferSize;
}

// Terminates the text where it stands (when that byte may be written) and raises 4.
[[noreturn]] void Overflow(char* at) {
  if (at != nullptr && (!InBuffer(at) || at < g_buffer + kCasOutputBufferSize)) *at = '\0';
  CasRaiseError(kCasErrInsufficientMemory);
}

}  // namespace

uint32_t CasOutputOpen() {
  if (g_nesting == 0) {
    g_buffer = static_cast<char*>(g_heap->alloc(kCasOutputBufferSize));
    g_printPosition = g_buffer;
    g_count = 0;
    if (g_buffer != nullptr) {
      g_buffer[0] = '\0';
      g_nesting = 1;
    }
  } else {
    ++g_nesting;
  }
  CasSetFullDigits(0);
  CasSetImplicitAns(1);
  CasClearEvaluationHooks();
  return g_nesting;
}

void CasOutputClose() {
  if (g_nesting == 0) return;
  if (--g_nesting == 0) {
    g_heap->release(g_buffer);
    g_buffer = nullptr;
    g_printPosition = nullptr;
  }
}

char* CasOutAppendText(char* at, const char* text) {
  for (; *text != '\0'; ++text) {
    if (g_count >= kCasOutputLimit || !Writable(at)) Overflow(at);
    *at++ = *text;
    ++g_count;
  }
  if (at == nullptr || (InBuffer(at) && at >= g_buffer + kCasOutputBufferSize)) Overflow(at);
  *at = '\0';
  return at;
}

char* CasOutAppendChar(char* at, uint8_t c) {
  if (g_count >= kCasOutputLimit || !Writable(at)) Overflow(at);
  at[0] = static_cast<char>(c);
  at[1] = '\0';
  ++g_count;
  return at + 1;
}

int32_t CasOutGetCount() { return g_count; }
int32_t CasOutSetCount(int32_t count) { return g_count = count; }
uint32_t CasOutputBufferSize() { return kCasOutputBufferSize; }
char* CasOutputBuffer() { return g_buffer; }
char* CasPrintPosition() { return g_printPosition; }
void CasSetPrintPosition(char* at) { g_printPosition = at; }

void CasSetOutputHeap(const CasOutputHeap* heap) { g_heap = heap != nullptr ? heap : &kDefaultHeap; }
