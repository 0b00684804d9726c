// The small list-variable operations through which the list editor, the
// graph setup and the calculation runner touch list variables (folder and
// name of a list; rows count from 1), and the six system lists list1 to
// list6 of the folder "system", named by their tokens' two bytes.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

class ListCellValue;

// The item name of list1 to list6 (n = 1..6): the token 0xE45C + n.
const char* SystemListName(int n);
// 1..6 for list1 to list6 of "system", else 0.
int SystemListNumber(const char* folder, const char* name);

// A list's name as users see it: a token's two bytes (list1 ...) as its
// keyword text, any other name as it is.
std::string ListNameText(const char* name);

bool IsListVariable(const char* folder, const char* name);
// An empty frequency name or "1": every element counts once.
bool IsFrequencyOneName(const char* name);
// In "system" false for list1 to list6 and true for everything else;
// elsewhere the item's lock flag (false when the flags cannot be read).
bool IsListLocked(const char* folder, const char* name);
inline bool ListLockedCheck(const char* folder, const char* name) { return IsListLocked(folder, name); }
// The element count; -1 when the item is missing or no list.
int32_t ListLength(const char* folder, const char* name);
// 0 and the value of a real element; 33 missing, 17 complex, 32 another type.
int32_t ListReadReal(const char* folder, const char* name, uint32_t row, OBCD* value);
bool ListReadCell(const char* folder, const char* name, uint32_t row, ListCellValue* value);
// The list must exist; a shorter list is padded with undefined reals.
bool ListWriteCell(const char* folder, const char* name, uint32_t row, const ListCellValue& value);
// As ListWriteCell for a real; a missing list is created with one element
// (then only row 1 can be written).
bool ListWriteReal(const char* folder, const char* name, uint32_t row, const OBCD& value);
bool ListInsertReal(const char* folder, const char* name, uint32_t row, const OBCD& value);
bool ListDeleteElement(const char* folder, const char* name, uint32_t row);
// False for "system"; otherwise true when an empty real list was created.
bool ListCreateEmpty(const char* folder, const char* name);
// 0, 47 when the store reports the item locked, or 4.
int32_t ListCreateEmptyCode(const char* folder, const char* name);
// 47 for "system" or a locked item, 4 on other failures, 0 when deleted.
int32_t ListDeleteVariable(const char* folder, const char* name);
