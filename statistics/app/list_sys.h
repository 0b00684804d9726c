// "LISTSYS" (the columns of the list editor: u32 count, then 99 entries of
// an 8-byte folder and an 8-byte list name; exactly 1588 bytes) and
// "LISTCAL" (a text list: element c - 1 is the formula of column c), with
// the column forms of the list-variable operations. Columns count from 1
// to 99.
#pragma once

#include <cstdint>
#include <string>

class ListCellValue;

inline constexpr const char* kListSysName = "LISTSYS";
inline constexpr const char* kListCalName = "LISTCAL";
inline constexpr uint32_t kListSysSize = 1588;
inline constexpr int32_t kListColumns = 99;

// True when "LISTSYS" exists with 1588 bytes; otherwise stores the default
// (count 6, columns 1 to 6 list1 to list6 of "system"); false when that fails.
bool ListSysEnsure();
// False with the outputs untouched when ListSysEnsure succeeds; else true
// with the column's default written.
bool ListSysDefaultColumn(int32_t column, char folder[9], char name[9]);
// The column's folder and name; true only when both are set and the folder
// exists. locked (optional) receives the item's lock flag, or IsListLocked.
bool ListSysGetColumn(int32_t column, char folder[9], char name[9], bool* locked = nullptr);
bool ListSysColumnLocked(int32_t column);
bool ListSysSetColumn(int32_t column, const char* folder, const char* name);
uint32_t ListSysCount();
void ListSysReset();
void ListSysClearColumn(int32_t column);
// 4 no list, 47 a "system" list or a locked one, 0 deleted (column emptied).
int32_t ListSysDeleteColumnList(int32_t column);
// Empties every column whose list no longer exists as a list; true when any
// changed.
bool ListSysDropMissing();
bool ListSysReadCell(int32_t column, uint32_t row, ListCellValue* value);
bool ListSysWriteCell(int32_t column, uint32_t row, const ListCellValue& value);
// The column list's length; 0 when the column names no list (or it is missing).
uint32_t ListSysColumnLength(int32_t column);
// A new empty real list under the column's name; 4 when it names none.
int32_t ListSysCreateColumnList(int32_t column);
// An expression element replaced by its approximate value: 0, 4 unreadable,
// 32 neither real nor complex, 23 the write failed.
int32_t ListSysApproximateCell(int32_t column, uint32_t row);

// "LISTCAL".
bool ListCalSet(int32_t column, const char* text);
// The stored text of the column into text; false outside 1 to 99, when the
// element is missing or is no text.
bool ListCalGet(int32_t column, std::string* text);
void ListCalDelete();
