// Folder storage/memory: the main-memory store — one block of folders and
// items, its checks, and lists, matrices and numbers element by element,
// with the map from its codes to calculator codes. It calls the number
// records and the objects below storage.
//
// The main-memory store: one 512 KB block holding a header, a table of 134
// folders and, packed behind it, the sorted item records and item data of
// every folder. Every variable of the calculator lives here and is reached by
// folder name and item name. Operations return 0 or one of the codes below and
// never throw; an operation that fails leaves the block as it was (the change
// flags may already be set where noted).
//
// Names are zero-terminated calculator-text strings; only their first 8 bytes
// count. Pointers handed out point into the current block and stay valid only
// until the next change: re-find items after any store, insert or delete.
// Out arguments may be null when the caller does not want them.
#pragma once

#include <cstdint>

#include "storage/memory/main_memory_layout.h"

enum McsCode : int32_t {
  kMcsOk = 0,
  kMcsBadSize = 16,              // data size 0 / not a multiple of 4; insert count not a multiple of 4
  kMcsInsertNoRoom = 17,         // insert: fewer free bytes than the count
  kMcsInsertOffset = 18,         // insert: offset beyond the item's size
  kMcsWriteCount = 19,           // write: count larger than the item's size
  kMcsWriteRange = 20,           // write: offset + count beyond the size
  kMcsWriteOffset = 21,          // write: offset at or beyond the size
  kMcsRemoveCount = 22,          // remove: count not a multiple of 4
  kMcsRemoveRange = 23,          // remove: offset + count beyond the size
  kMcsRemoveOffset = 24,         // remove: offset beyond the size
  kMcsReadCount = 25,            // read: count larger than the item's size
  kMcsReadRange = 26,            // read: offset + count beyond the size
  kMcsReadOffset = 27,           // read: offset at or beyond the size
  kMcsItemNotFound = 48,
  kMcsItemExists = 49,           // rename: the new name exists already
  kMcsItemIsLocked = 50,
  kMcsItemProtected = 52,        // sealed or pinned (read: sealed)
  kMcsItemNoOverwrite = 53,      // store over an item whose type has bit 6
  kMcsFolderNotFound = 64,
  kMcsFolderExists = 66,
  kMcsNoFolderSlot = 67,
  kMcsFolderIndexRange = 68,     // index outside 1..134
  kMcsFolderNotEmpty = 69,
  kMcsFolderNotAllowed = 70,     // index not allowed for the operation
  kMcsFolderIsLocked = 71,
  kMcsFolderIsCurrent = 72,
  kMcsFolderHasProtected = 73,   // rename folder: a sealed or pinned item
  kMcsStoreNoRoom = 80,          // new item: fewer free bytes than size + 20
  kMcsFolderFull = 83,           // folder already holds 65,535 items
  kMcsMoveNoRoom = 95,           // move: fewer free bytes than size + 20
  kMcsBadName = 240,
  kMcsInconsistent = 255,
  // Image checks (McsCheckFolder, McsCheckArena).
  kMcsCheckFolderTotal = 192,    // block end - records address differs from the records' total
  kMcsCheckEmptyFolder = 194,    // empty folder whose records address is not its block end
  kMcsCheckFolderOrder = 195,    // records addresses not ascending from index 134 to 1
  kMcsCheckFolderAlign = 196,    // records addresses not 4 bytes apart
  kMcsCheckLastData = 197,       // last item's data does not end at the block end
  kMcsCheckSizeZero = 198,
  kMcsCheckSizeAlign = 199,
  kMcsCheckOffsetBack = 200,     // offset below the previous record's
  kMcsCheckTopSizeZero = 201,
  kMcsCheckTopSizeAlign = 202,
  kMcsCheckTopSum = 203,         // top block sizes do not fill top table - free limit
  kMcsCheckTopChain = 204,       // top blocks not packed below the table
  kMcsCheckTotals = 205,         // the parts do not add up to the block
  kMcsCheckOffsetAlign = 206,
  kMcsCheckBaseAlign = 207,
  kMcsCheckEndAlign = 208,
  kMcsCheckOffsetGap = 209,      // data not packed in record order
  kMcsCheckUsedEnd = 210,
};

// ---- The block --------------------------------------------------------------

// Allocates a fresh block (releasing the one McsInitArena made before), makes
// it current with the given base address value and initialises it. Returns 0.
int32_t McsInitArena(uint32_t base = kMcsDefaultBase);
// The current block. Before the first McsInitArena the store makes one itself.
McsBlock McsGetCurrentBlock();
// Makes another block current (for converting or loading an image) and
// returns the previous one; the caller keeps owning the block it passes.
McsBlock McsSetCurrentBlock(McsBlock block);
// Address values of the current block and host pointers into it.
uint8_t* McsAddressToPointer(uint32_t address);  // null when outside the block
uint32_t McsPointerToAddress(const uint8_t* pointer);

uint8_t* McsGetArenaBase();
void McsGetTopFolderEntry(uint8_t** entry);
int32_t McsGetFolderEntry(uint8_t index, uint8_t** entry);
uint32_t McsGetFreeBytes(uint32_t* usedEnd);
int32_t McsGetMemorySizes(uint32_t* total, uint32_t* used, uint32_t* free);
void McsGetStateMarker(uint8_t marker[16]);
void McsSetStateMarker(const uint8_t marker[16]);
void McsMarkChanged();
// A number that changes whenever the store may have changed: each change
// marked with McsMarkChanged, a new or another current block. A reader that
// checked an item's layout keeps its verdict while this stays the same.
uint32_t McsStoreEpoch();
// True when every change counted since `epoch` (one the caller read from
// McsStoreEpoch) was an overwrite in place of other item bytes than these
// `size` bytes at `data`: an item checked then still lies where it lay and
// holds what it held. False when it cannot tell (too many changes since).
bool McsUnchangedSince(uint32_t epoch, const uint8_t* data, uint32_t size);
// True when every change counted since `epoch` was an overwrite of item
// bytes in place: every item still lies where it lay, under its name and
// size (its bytes and type may be new).
bool McsLayoutUnchangedSince(uint32_t epoch);
// Counts a change that code outside the store made to item bytes in place
// (a byte-order conversion, say) for McsStoreEpoch, without marking the
// memory changed.
void McsNoteDirectWrite();
void McsClearChanged();
int McsTestAndClearChanged(uint8_t bit);
void McsResetTopArea();

// ---- Folders ----------------------------------------------------------------

int32_t McsFindFolder(const char* name, uint8_t** entry, uint8_t* index);
int32_t McsFindFolderIn(const char* name, uint8_t** entry, uint8_t* index, McsBlock block);
int32_t McsCreateFolder(const char* name, uint8_t* index);
int32_t McsDeleteFolder(const char* name);
int32_t McsRenameFolder(const char* oldName, const char* newName);
int32_t McsSelectFolder(const char* name, uint8_t** entry, uint8_t* index);
// name receives the 8-byte name field (zero-padded when shorter).
int32_t McsGetCurrentFolder(char name[8], uint8_t** entry, uint8_t* index);
int32_t McsSetFolderFlags(const char* name, uint8_t flags);
int32_t McsGetFolderFlags(const char* name, uint8_t* flags);
int32_t McsLockFolder(const char* name);
int32_t McsUnlockFolder(const char* name);
int32_t McsCheckFolder(uint8_t index, uint16_t* count, uint32_t* total);
int32_t McsCheckArena(uint8_t* index);

// ---- Items ------------------------------------------------------------------

int32_t McsFindItem(const char* folder, const char* name, uint8_t* type, uint8_t** record, uint8_t** data,
                    uint32_t* size);
// The same search in a block whose item counts, data offsets and sizes are
// big-endian; the data address and size come back in native order. The
// block is only read.
int32_t McsFindItemSwapped(const char* folder, const char* name, uint8_t* type, uint8_t** record,
                           uint8_t** data, uint32_t* size, McsBlock block);
// source may lie anywhere, also inside the block; null stores zero bytes.
int32_t McsStoreItem(const char* folder, const char* name, uint8_t type, uint32_t size, const void* source);
int32_t McsDeleteItem(const char* folder, const char* name);
int32_t McsReadItemData(const char* folder, const char* name, uint32_t offset, uint32_t count, void* destination);
int32_t McsWriteItemData(const char* folder, const char* name, uint32_t offset, uint32_t count,
                         const void* source);
int32_t McsInsertItemFill(const char* folder, const char* name, uint32_t offset, uint32_t count, uint8_t fill);
int32_t McsInsertItemData(const char* folder, const char* name, uint32_t offset, uint32_t count,
                          const void* source);
int32_t McsRemoveItemData(const char* folder, const char* name, uint32_t offset, uint32_t count);
int32_t McsCopyItem(const char* sourceFolder, const char* sourceName, const char* targetFolder,
                    const char* targetName);
int32_t McsMoveItem(const char* sourceFolder, const char* sourceName, const char* targetFolder,
                    const char* targetName);
int32_t McsRenameItem(const char* folder, const char* oldName, const char* newName);
int32_t McsGetItemFlags(const char* folder, const char* name, uint8_t* flags);
int32_t McsSetItemFlags(const char* folder, const char* name, uint8_t flags);
int32_t McsLockItem(const char* folder, const char* name);
int32_t McsUnlockItem(const char* folder, const char* name);
void McsSeal(const char* folder, const char* name);
int32_t McsUnseal(const char* folder, const char* name);
int32_t McsPin(const char* folder, const char* name);
void McsUnpin(const char* folder, const char* name);
void McsClearAllPinned();

// ---- Byte operations kept with the store ------------------------------------

void* McsMemSet(void* destination, uint8_t byte, uint32_t count);
void McsMemCopy(void* destination, const void* source, uint32_t count);
void McsFillRange(uint8_t byte, uint8_t* first, uint8_t* last);
// Overlapping move inside the current block that carries the tracked address
// along. Moving up (source <= destination) source and destination name the
// last bytes of the ranges; moving down they name the first bytes.
void McsBlockMove(uint8_t* source, uint8_t* destination, uint32_t count);
uint32_t McsGetSettingWord();
void McsSetShellWord(uint32_t value);
uint32_t McsGetShellWord();
