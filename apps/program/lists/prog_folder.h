// Folder apps/program/lists: what the Program windows share about folders and
// programs — the current program folder, the folder records of the folder
// lists, the counts and names of the programs of a folder, and the two combo
// boxes that list them. They call main memory, the program items and the
// GUI kit.
//
// This file: the current program folder (shared by the loader, the editor
// and the file dialog for the life of the calculator run), the folder
// records, and the programs of the current program folder by list kind.
#pragma once

#include <cstdint>

#include "system/folder_table.h"

// List kinds: 0 programs and then functions (only programs when together
// they exceed 300), 1 programs and text programs ('G'), 2 functions ('H'),
// 3 normal programs, 4 text programs.
enum : uint32_t {
  kProgListAll = 0,
  kProgListPrograms = 1,
  kProgListFunctions = 2,
  kProgListNormal = 3,
  kProgListText = 4,
};

inline constexpr const char* kLibraryFolder = "library";

// Copies at most 8 bytes of name (null: none) into the 9-byte out and
// terminates it; the rest of out is zeroed.
void CopyProgName(char* out, const char* name);

// 0. The stored name, after taking the memory's current folder when the
// stored one is not "library" and the current folder differs.
int32_t GetCurrentProgFolder(char* nameOut /* 9 bytes */);
// Makes name the memory's current folder; when that fails and name is not
// "library", "main" is written into name and selected. The name is stored
// as the current program folder; the selection's result is answered.
int32_t SetCurrentProgFolder(char* name /* 9 bytes, in/out */);
// The stored name emptied, then the memory's current folder (or "main").
void ResetCurrentProgFolder();

// The number of items of the kind in the current program folder (kind 0
// counts 'G' and 'H' together); 0 for a kind above 4 or an unreadable folder.
uint32_t CountProgItems(uint32_t kind);
// The names of the kind in the current program folder, into 9-byte slots
// (at most 300); the count collected. *expected receives the count the
// kind has (capped at 300).
uint32_t CollectProgItems(uint32_t kind, char (*names)[9], uint32_t* expected);

// One folder record of the folder lists: the name with its NUL, the
// folder's two flag bytes, then the text of its item count followed by the
// "Vars" message.
inline constexpr uint32_t kProgFolderRecordSize = 22;
inline constexpr uint32_t kProgFolderRecordCount = shell::kFolderTableRecords;
using ProgFolderRecord = shell::FolderRecord;
static_assert(sizeof(ProgFolderRecord) == kProgFolderRecordSize);

// Fills up to 89 records with the user folders sorted by name, then
// "library" when asked; the count.
uint32_t ListProgramFolders(ProgFolderRecord* records, bool includeLibrary);

// The item's kind word (the third header word; 1 when the item is shorter).
uint32_t ProgItemKind(const uint8_t* data, uint32_t size);
// True when GetTextVarBody reports the 'G' or 'H' item compressed (kind code
// 1: its source was removed).
bool ProgItemIsCompressed(const uint8_t* data, uint32_t size, uint8_t type);
