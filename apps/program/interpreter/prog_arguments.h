// Arguments, variable references and stores: how command handlers read
// their comma-separated arguments from the token text at the program
// position, the grammar and checks of variable references, the conversion
// between number pairs and expression images, and the store of a value into
// a variable, a list or matrix element or a system variable.
#pragma once

#include <cstdint>

#include "apps/program/interpreter/prog_state.h"
#include "numbers/engine/bcd_records.h"

namespace prog {

// Terminator classes and scan kinds.
inline constexpr uint8_t kTermNone = 0;
inline constexpr uint8_t kTermLineEnd = 1;
inline constexpr uint8_t kTermSeparator = 2;
inline constexpr uint8_t kTermProgramEnd = 3;
inline constexpr uint8_t kTermComma = 4;
inline constexpr uint8_t kTermStoreArrow = 5;
inline constexpr uint8_t kTermJump = 6;
inline constexpr uint8_t kScanArgument = 0;
inline constexpr uint8_t kScanStatement = 1;
inline constexpr uint8_t kScanClause = 2;

// Argument flags.
inline constexpr uint8_t kArgPresent = 0x01;
inline constexpr uint8_t kArgLast = 0x10;

// Value types (main-memory data types).
inline constexpr uint8_t kTypeReal = 1;
inline constexpr uint8_t kTypeComplex = 2;
inline constexpr uint8_t kTypeString = 5;
inline constexpr uint8_t kTypeList = 10;
inline constexpr uint8_t kTypeMatrix = 12;
inline constexpr uint8_t kTypeImage = 18;

// A number pair: real and imaginary part.
struct NumberPair {
  OBCD re;
  OBCD im;
};

// Purposes of a variable reference.
enum RefPurpose : uint8_t {
  kRefStore = 0,
  kRefStoreNoFolder = 1,
  kRefExisting = 2,
  kRefExistingNoFolder = 3,
  kRefPlain = 4,
  kRefLocal = 5,
  kRefFolder = 6,
};

struct VarRef {
  char folder[9];
  char name[9];
  uint8_t kind;  // 0 variable, 1 system variable, 2/3 its elements, 4 protected, 5/6 elements, 7 name list
  uint32_t index1;
  uint32_t index2;
};

// One character: 2 for a two-byte character whose second byte is no end
// mark, else 1.
uint32_t CharLength(const uint8_t* p);
uint8_t ClassifyTerminator(const uint8_t* p, uint8_t scanKind);
uint8_t ScanToTerminator(const uint8_t* text, uint8_t scanKind, uint32_t* lengthOut);
uint32_t SeparatorLength(const uint8_t* p);
uint8_t ArgumentSpan(const uint8_t* text, uint32_t* lengthOut);
void SkipCharacter(ProgPosition* pos);

// Evaluates token text: a number pair (types 1, 2) or an image in the
// buffer. approximate 2 lets setup flag 4 decide.
uint16_t EvaluateText(const uint8_t* text, uint32_t length, NumberPair* numberOut, uint8_t* imageBuffer,
                      uint32_t bufferSize, uint8_t* typeOut, uint8_t approximate, uint32_t limit);
// Token text evaluated to a real number (32 for any other value).
uint16_t EvaluateReal(const uint8_t* text, uint32_t length, OBCD* out);
bool IsZeroNumber(const OBCD& x);
// Evaluates "{" text "}" into a list image.
uint16_t EvaluateArgumentList(const uint8_t* text, uint32_t length, uint8_t* imageBuffer, uint32_t bufferSize);

// Readers on a plain cursor (the text ends at a terminator) and on the
// program position; both leave the cursor on the comma.
uint16_t ReadExpressionAt(const uint8_t** cursor, NumberPair* numberOut, uint8_t* imageBuffer, uint8_t* typeOut,
                          uint8_t* flagsOut, uint8_t conversion);
uint16_t ReadExpressionArgument(ProgPosition* pos, NumberPair* numberOut, uint8_t* imageBuffer, uint8_t* typeOut,
                                uint8_t* flagsOut, uint8_t conversion);
uint16_t ReadRealArgument(ProgPosition* pos, NumberPair* numberOut, uint8_t* imageBuffer, uint8_t* flagsOut);
// The span without surrounding blanks, NUL-terminated in textOut (capacity
// bytes); 8 when it does not fit.
uint16_t ReadRawAt(const uint8_t** cursor, char* textOut, uint32_t capacity, uint32_t* lengthOut, uint8_t* flagsOut);
uint16_t ReadRawArgument(ProgPosition* pos, char* textOut, uint32_t capacity, uint32_t* lengthOut,
                         uint8_t* flagsOut);
uint16_t ReadNameArgument(ProgPosition* pos, VarRef* refOut, uint8_t* flagsOut, uint8_t purpose,
                          uint32_t* lengthOut);

uint16_t ParseVarRef(const uint8_t* text, uint32_t length, VarRef* refOut, uint8_t purpose, bool allowIndirect);
// Skips blanks and parses up to the next clause terminator; a store arrow
// there gives 2. lengthOut counts from text to the end of the reference.
uint16_t ParseVarRefAt(const uint8_t* text, VarRef* refOut, uint32_t* lengthOut, uint8_t purpose);

// A system variable (kinds 1 to 3) lives in "system" under its token's two
// bytes, where the kernel and the applications read it: its name becomes
// those bytes. Other references stay as they are.
void ToSystemStorageName(VarRef* ref);

uint16_t ConvertValue(NumberPair* number, uint8_t* imageBuffer, uint8_t type);
uint16_t StoreValue(const NumberPair* number, const uint8_t* image, const VarRef* ref, uint8_t type);

uint16_t PositiveIndex(const OBCD* number, uint32_t* out);
uint16_t ItemTypeOf(const char* folder, const char* name, uint8_t* typeOut);
// The folder, a backslash and the name; only the name for an empty folder.
void QualifiedName(const char* folder, const char* name, char* out);
// First occurrence of pattern: lines counted at byte 13 from 1, columns from
// 1 (two-byte characters count 2); null and both 0 when absent or empty.
const char* FindInText(const char* text, const char* pattern, uint32_t* lineOut, uint32_t* columnOut);
// 2 when the text holds a byte 13 or ":", 4 otherwise.
uint32_t HasStatementBreak(const char* text);
// 0 when the text was cut to fit size - 2 bytes, 1 when it fitted.
uint32_t TruncateText(char* text, uint32_t size);
// The text of an image on the heap (delete[]): a string without quotes when
// plain, otherwise its display text; null on failure.
char* ImageToText(const uint8_t* image, uint8_t plain);

// The size in the header of an expression image.
uint32_t ImageBytes(const uint8_t* image);

}  // namespace prog
