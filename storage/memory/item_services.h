// The shell's services on main-memory items that walk a folder's records:
// integer variables, items of a type, folder locks with their items, the
// transfer marks and cursor flags of the storage screens, and the usage of
// the library and the user folders. They live beside main memory because
// they read its records directly.
#pragma once

#include <cstdint>

constexpr uint8_t kMcsTypeInteger = 3;
constexpr uint8_t kMcsMarkFlag = 0x80;
constexpr uint8_t kMcsCursorFlag = 0x40;
constexpr uint32_t kMaxListedItems = 300;

// 4 bytes of an integer item (type 3), as stored (big-endian; the caller
// swaps): 0, the look-up's code, 128 wrong type, 129 wrong size.
int32_t McsReadIntegerVariable(const char* folder, const char* name, uint32_t* value);
// Stores the 4 bytes as an integer item, replacing one of that name.
int32_t McsWriteIntegerVariable(const char* folder, const char* name, const uint32_t* value);

// The number of items of the type in the folder (0 when it is missing).
uint32_t McsCountItemsOfType(const char* folder, uint8_t type);
// Copies the names of the items of the type into 9-byte slots (at most 300);
// answers how many.
uint32_t McsListItemsOfType(const char* folder, uint8_t type, char names[][9]);
// The names of all items of the folder, in record order, into 9-byte slots
// (at most max); answers how many.
uint32_t McsListAllItems(const char* folder, char names[][9], uint32_t max);

// Sets or clears the folder's locked flag, then locks or unlocks each item;
// 0 or the first error.
int32_t LockFolderWithItems(const char* folder);
int32_t UnlockFolderWithItems(const char* folder);
// Unlocks and empties the folder, then deletes it.
int32_t ClearAndDeleteFolder(const char* folder);

// Transfer marks (flag 0x80) of items and folders; a missing folder changes
// nothing. record is the item's 20-byte record. The "all folders" forms and
// the clearing of folder cursors cover the 88 user folders (table indexes 2,
// "main", to 89).
void McsMarkItem(const char* folder, uint8_t* record);
void McsUnmarkItem(const char* folder, uint8_t* record);
void McsMarkAllItems(const char* folder);
void McsUnmarkAllItems(const char* folder);
void McsMarkFolder(const char* folder);
void McsUnmarkFolder(const char* folder);
void McsMarkAllFolders();
void McsUnmarkAllFolders();
// Cursor flags (0x40).
void McsSetFolderCursor(const char* folder);
void McsClearFolderCursors();
void McsSetItemCursor(const char* folder, uint8_t* record);
void McsClearItemCursors(const char* folder);

// Bytes of the folder blocks between the entries "@REV3" and "library", and
// between the entry after "@LOCAL1" and "@APLWORK" (0 when one is missing).
uint32_t LibraryUsage();
uint32_t UserFoldersUsage();
