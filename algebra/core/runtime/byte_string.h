// Byte-string routines for calculator text: NUL-terminated byte strings whose
// bytes 0x80 to 0xFE lead two-byte characters; lengths are in bytes. None of
// them allocates.
#pragma once

#include <cstdint>

uint32_t CasStrLen(const char* s);     // 0 for null or empty
uint32_t CasTextLength(const char* s);  // the same, for the expression handle
void CasStrCopy(char* dst, const char* src);
// At most n bytes of src, stopping before its NUL; writes no terminator.
void CasStrCopyUpTo(char* dst, const char* src, int32_t n);
// At most n - 1 characters and a NUL (n >= 1).
void CasStrCopyBounded(char* dst, const char* src, int32_t n);
void CasMemCopy(void* dst, const void* src, int32_t n);
void* CasMemCopyRet(void* dst, const void* src, int32_t n);
void* CasMemFill(void* dst, uint8_t value, int32_t n);
void CasStrAppend(char* dst, const char* src);
int CasStrCompare(const char* a, const char* b);  // -1, 0, 1 (unsigned bytes)
int CasStrCompareN(const char* a, const char* b, int32_t n);
int CasStrEqualNoCase(const char* a, const char* b);  // ASCII letters folded
int32_t CasStrIndexOfChar(const char* s, char c);
void CasStrSetChar(char* dst, char c);
uint32_t CasStrToUInt(const char* s);
int32_t CasStrFind(const char* text, const char* sought);
char* CasStrDeleteFront(char* s, int32_t n);
void CasStrOpenGap(char* s, int32_t n);
void CasStrOpenGapAfterFirst(char* s, int32_t n);
