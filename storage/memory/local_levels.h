// Local levels and the look-up of variable names: the services of the system
// shell that the kernel, the Program interpreter and the applications use to
// open the local folders "@LOCAL1" to "@LOCAL40" of running functions and
// programs, and to find the folder a name means. They live beside main
// memory because the kernel, below the shell, calls them.
//
// The current level is the word kLocalDepth of the arena header (0: none).
// Folder arguments are 9-byte buffers; an empty folder asks for the look-up.
// The look-up order for reading: a system-variable name (an item of that
// name in "system"), the local levels from the current one down, the current
// folder, then "library".
#pragma once

#include <cstdint>

constexpr uint32_t kMaxLocalLevels = 40;
constexpr int32_t kLocalLevelsFull = 112;
constexpr int32_t kNoLocalLevel = 113;
constexpr int32_t kLocalLevelTooHigh = 68;
constexpr int32_t kLookUpNotFound = 48;
// McsResolveForStore: the name is an item of a local folder.
constexpr int32_t kResolvedLocal = -1;

uint32_t LocalLevel();
// "@LOCAL" and the level (1 to 40); an empty name for another level.
void LocalFolderName(char out[9], uint32_t level);
// Raises the level: 0, or 112 when it is 40 already. The new level's folder
// and the level before the raise come back (either may be null).
int32_t LocalPush(char folderOut[9], uint32_t* previousLevel);
// Clears the folder of the level (0: the current one) and of every level
// above it, and lowers the level below it: 0, 113 without a level, 68 above
// 40 (or above the current level).
int32_t LocalPop(uint32_t level);
// The folder of a level (0: the current one; the level used comes back):
// 0, 113 at level 0, 68 above 40.
int32_t LocalLevelFolder(char folderOut[9], uint32_t* level);
// Creates a local variable (4 zero bytes of type 0) of that name in the current
// level's folder: 0, 113 without a level, or the store's code.
int32_t LocalDeclare(const char* name, uint32_t* level);
// Clears the 40 level folders and sets the level to 0.
void LocalClearAll();

// The names the shell calls these by.
inline int32_t McsOpenLocalScope(char folderOut[9], uint32_t* previousLevel) {
  return LocalPush(folderOut, previousLevel);
}
inline int32_t McsCloseLocalScope(uint32_t level) { return LocalPop(level); }
inline int32_t McsInnermostLocalFolder(char folderOut[9], uint32_t* level) {
  return LocalLevelFolder(folderOut, level);
}

// 1 when the item exists, else 0.
int32_t McsItemExists(const char* folder, const char* name);
// Finds a variable for reading: with a folder only there (48 when absent),
// else in the look-up order; the folder found is written back. 0 or 48.
int32_t McsResolveVariable(char folder[9], const char* name);
// As McsResolveVariable, but -1 when the name is found in a local folder.
int32_t McsResolveForStore(char folder[9], const char* name);
// Fills an empty folder with the folder a new variable of that name goes
// to: "system" for a system-variable name, the current level's folder for a
// name declared there, else the current folder. 0 or the store's code.
int32_t McsResolveFolderForWrite(char folder[9], const char* name);
