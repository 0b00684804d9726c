// Folder apps/program/items: the Program application's item storage, below
// the interpreter and the windows. This file: program and
// user-function items of main memory, as the Program windows write them.
//
// An item (type byte 'G' for programs and text programs, 'H' for user
// functions) holds three 32-bit words in host order (source length, token
// length, kind), the source area (parameter list with its NUL, program text
// with its NUL, one byte 0xFF), the token area the kernel's tokeniser
// appends, and fill bytes 0x11 up to a multiple of 4.
//
// The low-level routines answer main-memory codes; WriteProgItem and the
// store routines answer calculator error codes.
#pragma once

#include <cstdint>

inline constexpr uint8_t kProgItemType = 'G';
inline constexpr uint8_t kFuncItemType = 'H';
inline constexpr uint8_t kProgFillByte = 0x11;

// Main-memory codes of the low-level routines.
inline constexpr int32_t kProgItemWrongType = 51;
inline constexpr int32_t kProgItemPosition = 144;
inline constexpr int32_t kProgItemRange = 23;

// The scratch names the stores use in "@APLWORK": names no user variable can
// take, so that a program named like a work item ("History", "Answer") never
// replaces it.
inline constexpr const char* kProgTrialName = "prg_kTRY";
inline constexpr const char* kProgBackupName = "prg_kBAK";

// Creates the item from n text bytes (n counts the text's NUL): header,
// text, 0xFF, fill. An empty folder is chosen for writing.
int32_t CreateProgItem(const char* folder, const char* name, uint8_t typeByte, uint32_t kind, uint32_t n,
                       const char* text);
// Inserts count bytes at source position p (0 is the start of the source
// area), growing the item when its free tail is too short.
int32_t InsertProgItemBytes(const char* folder, const char* name, uint32_t p, uint32_t count, const char* bytes);
// Removes count bytes at source position p and shrinks the item.
int32_t DeleteProgItemBytes(const char* folder, const char* name, uint32_t p, uint32_t count);

// One complete item in one folder; sizes count the NUL, 0 is an empty text.
int32_t WriteProgItem(const char* folder, const char* name, uint32_t type, uint8_t typeByte, uint32_t kind,
                      const char* text, const char* params, uint32_t textSize, uint32_t paramSize,
                      uint32_t* errorPos);
// Stores a program safely: a trial write in "@APLWORK" first, so that a
// failing tokenisation leaves the stored program as it was. Types: 0 normal,
// 1 compressed (source removed), 2 text program, 3-5 one-expression functions.
int32_t StoreProgItem(const char* folder, const char* name, uint32_t type, const char* text, const char* params,
                      uint32_t textSize, uint32_t paramSize, uint32_t* errorPos);
// The same for NUL-terminated texts; an empty text stores an empty parameter
// list too.
int32_t StoreProgText(const char* folder, const char* name, uint32_t type, const char* text, const char* params,
                      uint32_t* errorPos);
// The number of 'G' items of the folder whose kind word equals kind. With
// collect, their names go to 9-byte slots of names (300 at most: the 301st
// stops the walk with 300).
inline constexpr uint32_t kMaxListedProgItems = 300;
uint32_t CountProgItemsOfKind(const char* folder, uint32_t kind, char (*names)[9], bool collect);
