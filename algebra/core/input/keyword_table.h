// The keyword table and token lookup: every word that names a function,
// command, constant or system variable travels inside the system as a
// two-byte token (first byte 0xE0-0xEB). This file owns the 759-record table
// with its hashed lookup from a typed name, the reverse lookup, the
// graph-function names (y1, xt3, r2 ...), the rules for variable names and
// the conversion of a token string back into display text.
#pragma once

#include <cstdint>

// One keyword. Records 0-634 are the slots of a hash table with coalesced
// chains; records 635-758 lie behind them.
struct KeywordRecord {
  uint16_t token;
  uint16_t zero;
  const char* name;  // NUL-terminated, calculator character set
  uint8_t option;    // 1: a word that only stands as an argument of a command
  uint8_t count0, count1, count2;
  uint8_t count3;    // 1: counts are the range count0..count1 (count1 0: ..99); else a fourth count
  uint8_t zero2;
  uint16_t next;     // next record of the same chain, 0xFFFF at the end
};

inline constexpr uint32_t kKeywordRecordCount = 759;
inline constexpr uint32_t kKeywordSlotCount = 635;
inline constexpr uint16_t kKeywordChainEnd = 0xFFFF;

// Token codes the kernel names.
inline constexpr uint16_t kTokenNone = 0x0000;
inline constexpr uint16_t kTokenGraphFunction = 0x0001;  // answer of KeywordLookup for y1, xt3 ...
inline constexpr uint16_t kTokenStoreArrow = 0xE009;
inline constexpr uint16_t kTokenExp = 0xE0C6;            // written as the e constant and '^'
inline constexpr uint16_t kTokenConstE = 0xE403;
inline constexpr uint16_t kTokenExponentMark = 0xE404;
inline constexpr uint16_t kTextTokenLimit = 30720;       // bytes of a token string or its display text

// Token classes (TokenClass).
enum KeywordTokenClass : uint8_t {
  kTokenClassNone = 0,
  kTokenClassOperator = 1,
  kTokenClassFunction = 2,
  kTokenClassConstant = 3,
  kTokenClassSystemVariable = 4,
  kTokenClassJump = 5,
  kTokenClassCommand = 6,
  kTokenClassGraphFunction = 7,
  kTokenClassOther = 8,
};

// The record at index (0..758); the table itself.
const KeywordRecord& KeywordRecordAt(uint32_t index);
// Index of the record that carries the token, or -1.
int32_t KeywordIndexOfToken(uint16_t token);

uint16_t KeywordHash(const char* name, uint16_t length);
int32_t KeywordMatch(const char* typed, const char* recordName, int length);
uint16_t KeywordLookup(const char* name, uint16_t length, uint32_t* recordIndex);
uint16_t KeywordToken(const char* name);
bool KeywordName(uint16_t token, char* out);
uint8_t TokenClass(uint16_t token);
void TokenToBytes(char* out, uint16_t token);
uint16_t TokenFromBytes(const char* at);
bool TokenFind(const char* tokens, uint16_t token, uint32_t* pos);

// The record's argument descriptor as four counts.
void KeywordDescriptor(const KeywordRecord& record, uint32_t descriptor[4]);
// 0 when count arguments are allowed by the descriptor, else 45.
int32_t ArgCountCheck(uint32_t count, const uint32_t descriptor[4]);

// Graph-function names: y1, xt3, r2, Py4, zst10 ... with their free variables.
bool SpecialVarName(const char* name, uint16_t length, const char** variables);
const char* LookupSpecialVarName(const char* name);
bool SpecialVarCanonicalName(const char* name, char* out, uint32_t length);

// Variable names: 0, 35 reserved, 38 invalid, 39 longer than 8 bytes.
int32_t CheckVarName(const char* name, uint16_t length, uint8_t* singleLetter);
int32_t CheckNewVarName(const char* name, uint8_t* singleLetter);
// out receives at least 9 bytes.
bool NormalizeVarName(const char* name, char* out);

// Token string to display text; text must hold 30,720 bytes. 0 or 110.
int32_t DetokeniseText(const uint8_t* tokens, char* text, uint32_t* length);
bool OperatorCharMap(const char* at, char* out, int length, uint32_t* outLength, uint8_t toDisplay);
