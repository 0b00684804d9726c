// Folder system/application: the System application. It calls the setup
// dialogs and setup bytes of the shell, the framework and the kit, and the
// storage memory's usage lists.
//
// The main-memory categories of the memory-usage list as the shell sees
// them: the size of a category (installed as storage's category-size hook)
// and the clearing of a category's items, of all main memory and of the
// notebooks of the storage memory.
#pragma once

#include <cstdint>

namespace shell {

// The bytes of the category's items, each with its 20-byte record, as the
// folders count theirs (the items of the category table, and for "Stat
// Result" the statistics result variables too; "Library" and "User
// Defined" are counted by storage itself); 0 for a category that holds none.
uint32_t MemoryCategorySize(const char* category);
// True for a category the user may clear from the usage list: it has items
// of its own in the table, or is "Library" or "User Defined".
bool MemoryCategoryClearable(const char* category);
// Deletes the category's items (the setup records go back to their
// defaults; "User Defined" empties "main" and removes the user's own
// folders); the other categories keep theirs.
void ClearMemoryCategory(const char* category);
// Deletes every item of main memory (the user's folders too) and creates
// the default setup and settings again.
void ResetMainMemory();
// Installs MemoryCategorySize into the usage lists.
void InstallMemoryCategories();

}  // namespace shell
