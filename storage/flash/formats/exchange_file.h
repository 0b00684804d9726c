// Exporting main-memory items and storage-memory files into exchange files
// (.qxz) of the flash drive, and importing them back. Every operation
// returns a calculator error code (0 success, 1 Break) or an answer of the
// overwrite question (1009 Skip).
//
// An exchange file is written whole beside its target and only then put in
// its place, and an import replaces an existing item or file only once the
// new one is complete: a failure leaves what was there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "storage/flash/formats/exchange_record.h"

class FlashFileSystem;
class QVFileSystem;

// The file names' kinds: 1 storage-memory files, 2 to 11 main-memory types,
// 12 items that are not exported.
constexpr int kExchangeKindStorage = 1;
constexpr int kExchangeKindNone = 12;

// The kind of a main-memory item by its type byte (programs by their text's
// kind as well).
int ExchangeKindOfItem(uint8_t type, const uint8_t* data, uint32_t size);
int ExchangeSuffixLength(int kind);
const char* ExchangeSuffix(int kind);

// The kind a stored program's text reports (GetTextVarBody of the algebra
// kernel): programs of a kind above 2 are not exported.
//
// The host installs the kernel's GetTextVarBody with SetProgramTextKindHook
// at start; without a hook the kind word that a program item keeps at byte
// 8 of its data is taken (0xFF, not exported, for a shorter item).
using ProgramTextKindFn = uint32_t (*)(const uint8_t* data, uint32_t size);
void SetProgramTextKindHook(ProgramTextKindFn hook);

// What one import visit keeps across the ticked files: the checked bytes of
// the current file and what the check found in them.
struct ExchangeImportState {
  std::string bytes;
  ExchangeRecord record;
  bool checked = false;
  void Reset() { *this = ExchangeImportState(); }
  void Release() { Reset(); }
};

// "\\fls0\" + folder + "\" (unless empty or ending in one) + name (without a
// three-character extension) + suffix + ".qxz".
std::u16string BuildExchangeFilePath(const std::string& itemName, const std::string& destinationFolder, int kind);
// 0 no such entry; 24 a file exists; 47 a read-only file exists; 38 a folder.
int32_t CheckExchangeTarget(const std::u16string& path);
// The overwrite question about the path's last part: 1002 overwrite, 1009
// skip, 24 cancel.
int32_t AskOverwrite(const std::u16string& path);

int32_t ExportMainMemoryItem(const std::string& folder, const std::string& item, const std::string& destination);
// fs names the storage file (its size and lock state are taken from it).
int32_t ExportStorageFile(const std::string& folder, const std::string& file, const std::string& destination,
                          QVFileSystem& fs);
// The record bytes of a main-memory item: 0, 32 (missing or not exported).
int32_t MainMemoryItemRecord(const std::string& folder, const std::string& item, std::string& bytes);

// The whole contents of a storage-memory file ("FOLDER\FILE"), read in
// pieces; false when it cannot be opened or read.
bool ReadStorageFile(const std::string& storagePath, std::string& contents);
// The same in the storage memory of fs (the running calculator's above).
bool ReadStorageFile(FlashFileSystem& fs, const std::string& storagePath, std::string& contents);

int32_t CheckExchangeFile(ExchangeImportState& state, const std::u16string& path);
// 0 check failed, 1 a notebook file for the storage memory, 2 a main-memory
// item; checkResult gets the check's code.
int ClassifyExchangeFile(ExchangeImportState& state, const std::u16string& path, int32_t* checkResult);
// target 1 the storage memory, 2 main memory.
int32_t ImportExchangeFile(ExchangeImportState& state, const std::string& destination, const std::u16string& path,
                           int ignored, int target);
int32_t ImportMainMemoryItem(ExchangeImportState& state, const std::string& destination, const std::u16string& path);
int32_t ImportStorageFile(ExchangeImportState& state, const std::string& destination, const std::u16string& path);
