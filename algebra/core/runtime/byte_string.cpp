/*
 * Edits, compares and converts NUL-terminated byte strings in buffers the caller owns and must
 * have sized. Whole-string copies and shifts use memmove, so source and destination may overlap.
 * Apart from the length routines and CasStrOpenGapAfterFirst, string arguments must not be null.
 */
#include "algebra/core/runtime/byte_string.h"

#include <cstring>

namespace {
// Where char is signed, a byte from 0x80 up is negative and would sort before ASCII without this.
uint8_t U(char c) { return static_cast<uint8_t>(c); }
}  // namespace

uint32_t CasStrLen(const char* s) { return s != nullptr ? static_cast<uint32_t>(std::strlen(s)) : 0; }

uint32_t CasTextLength(const char* s) { return CasStrLen(s); }

void CasStrCopy(char* dst, const char* src) { std::memmove(dst, src, std::strlen(src) + 1); }

void CasStrCopyUpTo(char* dst, const char* src, int32_t n) {
  for (int32_t i = 0; i < n && src[i] != '\0'; ++i) dst[i] = src[i];
}

void CasStrCopyBounded(char* dst, const char* src, int32_t n) {
  if (n < 1) return;
  int32_t i = 0;
  while (i < n && src[i] != '\0') {
    dst[i] = src[i];
    ++i;
  }
  // i reaches n only when src fills the buffer, and the last byte is then given up for the NUL: n
  // = 4 turns "abcdef" into "abc".
  dst[i < n ? i : n - 1] = '\0';
}

void CasMemCopy(void* dst, const void* src, int32_t n) {
  if (n > 0) std::memmove(dst, src, static_cast<size_t>(n));
}

void* CasMemCopyRet(void* dst, const void* src, int32_t n) {
  CasMemCopy(dst, src, n);
  return dst;
}

void* CasMemFill(void* dst, uint8_t value, int32_t n) {
  if (n > 0) std::memset(dst, value, static_cast<size_t>(n));
  return dst;
}

void CasStrAppend(char* dst, const char* src) { CasStrCopy(dst + std::strlen(dst), src); }

int CasStrCompare(const char* a, const char* b) {
  for (;; ++a, ++b) {
    if (U(*a) != U(*b)) return U(*a) < U(*b) ? -1 : 1;
    if (*a == '\0') return 0;
  }
}

int CasStrCompareN(const char* a, const char* b, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    if (U(a[i]) != U(b[i])) return U(a[i]) < U(b[i]) ? -1 : 1;
    if (a[i] == '\0') return 0;
  }
  return 0;
}

int CasStrEqualNoCase(const char* a, const char* b) {
  auto fold = [](char c) -> uint8_t { return U(c) >= 0x41 && U(c) <= 0x5A ? U(c) + 0x20 : U(c); };
  for (;; ++a, ++b) {
    if (fold(*a) != fold(*b)) return 0;
    if (*a == '\0') return 1;
  }
}

int32_t CasStrIndexOfChar(const char* s, char c) {
  for (int32_t i = 0; s[i] != '\0'; ++i)
    if (s[i] == c) return i;
  return -1;
}

void CasStrSetChar(char* dst, char c) {
  dst[0] = c;
  dst[1] = '\0';
}

uint32_t CasStrToUInt(const char* s) {
  uint32_t value = 0;
  for (; *s != '\0'; ++s) value = value * 10 + static_cast<uint32_t>(U(*s) - 48);
  return value;
}

int32_t CasStrFind(const char* text, const char* sought) {
  // An empty text gives -1 even for an empty sought string, which strstr would match at 0.
  if (text[0] == '\0') return -1;
  const char* at = std::strstr(text, sought);
  return at != nullptr ? static_cast<int32_t>(at - text) : -1;
}

char* CasStrDeleteFront(char* s, int32_t n) {
  if (s[0] == '\0' || n <= 0) return s;
  size_t length = std::strlen(s);
  size_t cut = static_cast<size_t>(n) < length ? static_cast<size_t>(n) : length;
  // The extra byte carries the NUL along: "abcdef" with n = 2 moves 5 bytes and leaves "cdef".
  std::memmove(s, s + cut, length - cut + 1);
  return s;
}

void CasStrOpenGap(char* s, int32_t n) {
  // The buffer needs n spare bytes; the gap keeps its old contents until the caller fills it.
  if (n > 0) std::memmove(s + n, s, std::strlen(s) + 1);
}

void CasStrOpenGapAfterFirst(char* s, int32_t n) {
  if (s == nullptr || s[0] == '\0' || n <= 0) return;
  std::memmove(s + 1 + n, s + 1, std::strlen(s + 1) + 1);
}
