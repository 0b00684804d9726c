/*
 * Exports main-memory items and storage files as single-record exchange files on the flash drive,
 * and imports such files back. An export checks the name, builds the host path, settles any
 * overwrite question, checks the room and only then builds and writes the record. An import first
 * reads and checks the file into an ExchangeImportState, which the later steps share, so that
 * classifying a file and then importing it reads it once. ClassifyExchangeFile's answers 1 and 2
 * are the targets ImportExchangeFile takes. Failures come back as codes, and user questions go
 * through the storage manager's services.
 */
#include "storage/flash/formats/exchange_file.h"

#include <cstring>
#include <vector>

#include "platform/break_poll.h"
#include "storage/flash/flash_codes.h"
#include "storage/flash/flash_path.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/formats/item_replace.h"
#include "storage/flash/screens/storage_manager_services.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/flash_functions.h"
#include "storage/memory/main_memory.h"
#include "storage/files/qv_file_system.h"
#include "storage/hooks/shell_item_services.h"

namespace {

constexpr uint32_t kPieceBytes = 32768;
constexpr uint8_t kProgramType = 71;
constexpr uint8_t kPictureType = 77;
constexpr size_t kMaxHostPath = 265;
constexpr size_t kMaxImportNames = 266;

ProgramTextKindFn programTextKindHook = nullptr;

// The kind is the 32-bit word at offset 8, hence the 12-byte minimum. Shorter data gives 0xFF,
// which ExchangeKindOfItem refuses because it is above 2. The copy avoids an unaligned read.
uint32_t ProgramKindWord(const uint8_t* data, uint32_t size) {
  if (data == nullptr || size < 12) return 0xFF;
  uint32_t kind;
  std::memcpy(&kind, data + 8, 4);
  return kind;
}

// The case must match: "A.WSX" counts and "A.wsx" does not. This alone decides whether a checked
// file goes to storage or to main memory.
bool IsFlashNotebookName(const std::string& name) {
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".WSX") == 0;
}

std::u16string FlashDrive() { return u"fls0"; }

// Room on the flash drive for a file of total bytes, over an old file when
// overwriting.
bool FlashDriveHasRoom(const std::u16string& path, uint64_t total, bool overwrite) {
  uint32_t free = 0;
  // A failed query counts as a full drive, so a new file is refused rather than tried.
  if (FlashPath::GetFreeSpace(FlashDrive().c_str(), &free) != 0) free = 0;
  if (!overwrite) return free > total;
  FlashEntryInfo info;
  FlashPath flash;
  uint64_t old = flash.GetEntryInfo(path.c_str(), &info) == 0 ? info.size : 0;
  // The old file's size counts as room: with 100 bytes free and an old file of 400, a total of 500
  // still fits. The 64-bit size keeps the sum from wrapping.
  return free + old >= total;
}

// The target check and the overwrite question of an export: 0 to go on
// (overwrite set when the old file goes), else the code to return.
int32_t ClearExportTarget(const std::u16string& path, bool& overwrite) {
  overwrite = false;
  int32_t target = CheckExchangeTarget(path);
  if (target == kExchangeExists) {
    int32_t answer = AskOverwrite(path);
    // Any answer but OK ends the export with that code, leaving the old file untouched.
    if (answer != kStorageAnswerOk) return answer;
    overwrite = true;
    return 0;
  }
  return target;
}

int32_t WriteExchangeFile(const std::u16string& path, const std::string& recordBytes) {
  FlashPath flash;
  int code = flash.WriteWholeFile(path.c_str(), recordBytes.data(), recordBytes.size());
  if (code == 0) return 0;
  // The refusal keeps its reason: a full drive, a name or path the drive
  // does not take, access denied.
  if (code == kFlashAccessDenied) return kExchangeWriteDenied;
  return FlashCodeToErrorCode(code, true);
}

bool HasPendingBreak() { return platform::PollCalculationBreak() != 0; }

// Skip keeps its own value so that a caller can tell it from a plain refusal, which is reported as
// the target still existing.
int32_t AnswerToCode(int answer) {
  if (answer == kStorageAnswerOk) return 0;
  if (answer == kStorageAnswerSkip) return kStorageAnswerSkip;
  return kExchangeExists;
}

}  // namespace

// While a hook is set it decides a program's kind in place of the word in its data; null brings
// the word back.
void SetProgramTextKindHook(ProgramTextKindFn hook) { programTextKindHook = hook; }

bool ReadStorageFile(const std::string& storagePath, std::string& contents) {
  return ReadStorageFile(FlashGetFileSystem(), storagePath, contents);
}

bool ReadStorageFile(FlashFileSystem& fs, const std::string& storagePath, std::string& contents) {
  int handle = fs.Open(storagePath, 1);
  if (handle <= 0) return false;
  uint32_t size = fs.HandleFileSize(handle);
  // The buffer gets its full size first, so each piece is read straight into place. A file of
  // 70000 bytes takes pieces of 32768, 32768 and 4464.
  contents.assign(size, '\0');
  bool ok = true;
  for (uint32_t at = 0; at < size && ok;) {
    uint32_t piece = size - at < kPieceBytes ? size - at : kPieceBytes;
    // A short read counts as failure and ends the loop, but the handle is still closed below. On
    // failure the contents may be partly filled and must not be used.
    ok = fs.Read(handle, contents.data() + at, piece) == static_cast<int>(piece);
    at += piece;
  }
  fs.Close(handle);
  return ok;
}

// Maps a main-memory item type to the kind that selects its file suffix. The results run from 2 to
// 11, or none for a type that cannot be exported; a program qualifies only when its text kind is
// 0, 1 or 2.
int ExchangeKindOfItem(uint8_t type, const uint8_t* data, uint32_t size) {
  switch (type) {
    case 1: case 2: case 6: case 18: return 2;
    case 5: return 3;
    case 10: return 4;
    case 12: return 5;
    case kProgramType: {
      uint32_t kind = programTextKindHook != nullptr ? programTextKindHook(data, size) : ProgramKindWord(data, size);
      return kind <= 2 ? 6 : kExchangeKindNone;
    }
    case 72: return 7;
    case kPictureType: return 8;
    case 80: return 9;
    case 84: return 10;
    case 78: return 11;
    default: return kExchangeKindNone;
  }
}

const char* ExchangeSuffix(int kind) {
  static const char* const kSuffixes[] = {"-(Worksheaf)", "-(Expression)", "-(String)", "-(List)",
                                          "-(Matrix)",    "-(Program)",    "-(Function)", "-(Picture)",
                                          "-(GMem)",      "-(Geometry)",   "-(Mem)"};
  // Kinds count from 1 while the table counts from 0. Any other kind gives an empty text, so the
  // length function returns 0 for it.
  return kind >= 1 && kind <= 11 ? kSuffixes[kind - 1] : "";
}

int ExchangeSuffixLength(int kind) { return static_cast<int>(std::strlen(ExchangeSuffix(kind))); }

std::u16string BuildExchangeFilePath(const std::string& itemName, const std::string& destinationFolder, int kind) {
  std::string name = itemName;
  // Drops a point and the three characters after it, so "notes.WSX" in folder "Data" with kind 2
  // becomes \\fls0\Data\notes-(Expression).qxz. A point anywhere else stays.
  if (name.size() >= 4 && name[name.size() - 4] == '.') name.resize(name.size() - 4);
  std::string path = "\\\\fls0\\" + destinationFolder;
  if (!destinationFolder.empty() && destinationFolder.back() != '\\') path += '\\';
  return WidenText(path + name + ExchangeSuffix(kind) + ".qxz");
}

int32_t CheckExchangeTarget(const std::u16string& path) {
  FlashPath flash;
  int isFile = 0;
  if (!flash.EntryExists(path.c_str(), &isFile)) return 0;
  // A folder of that name cannot be overwritten, so it is refused here before the user is asked
  // anything.
  if (!isFile) return kExchangeBadName;
  FlashEntryInfo info;
  if (flash.GetEntryInfo(path.c_str(), &info) == 0 && info.readOnly) return kExchangeLocked;
  return kExchangeExists;
}

int32_t AskOverwrite(const std::u16string& path) {
  std::string text;
  NarrowText(path.c_str(), path.size() + 1, text);
  size_t slash = text.rfind('\\');
  int answer = AskStorageOverwrite(slash == std::string::npos ? text : text.substr(slash + 1));
  // OK is passed on as itself, since AnswerToCode would turn it into 0 and ClearExportTarget
  // compares with the OK answer.
  return answer == kStorageAnswerOk ? kStorageAnswerOk : AnswerToCode(answer);
}

int32_t MainMemoryItemRecord(const std::string& folder, const std::string& item, std::string& bytes) {
  uint8_t type = 0;
  uint8_t* record = nullptr;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder.c_str(), item.c_str(), &type, &record, &data, &size) != kMcsOk) return kExchangeBadData;
  if (ExchangeKindOfItem(type, data, size) == kExchangeKindNone) return kExchangeBadData;
  // The lock state goes into the header so that the import can lock the item again.
  bool locked = (record[McsItemRecord::kFlags] & kMcsItemLocked) != 0;
  std::string header = MainMemoryItemHeader(folder, item, size, type, locked);
  bytes = BuildExchangeRecord(false, folder, item, header, data, size);
  return 0;
}

int32_t ExportMainMemoryItem(const std::string& folder, const std::string& item, const std::string& destination) {
  if (HasPendingBreak()) return kExchangeBreak;
  if (!IsTidyEntryName(item, 0) || item.empty()) return kExchangeBadName;
  // Escaping can lengthen the name, so the length check and the path use the escaped form, while
  // the record keeps the original name.
  std::string escaped = EscapeNameForHost(item);
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder.c_str(), item.c_str(), &type, nullptr, &data, &size) != kMcsOk) return kExchangeBadData;
  int kind = ExchangeKindOfItem(type, data, size);
  if (kind == kExchangeKindNone) return kExchangeBadData;
  // The 14 covers the 7 characters of the drive prefix, a joining backslash and the 4 of the
  // extension, with room left for a terminator. The sum ignores that the path builder may drop an
  // extension, so it never comes out too small.
  if (escaped.size() + ExchangeSuffixLength(kind) + destination.size() + 14 > kMaxHostPath)
    return kExchangeNameTooLong;
  std::u16string path = BuildExchangeFilePath(escaped, destination, kind);
  bool overwrite = false;
  if (int32_t code = ClearExportTarget(path, overwrite)) return code;
  uint64_t total = uint64_t{item.size()} + folder.size() + size + 91;
  if (!FlashDriveHasRoom(path, total, overwrite)) return kExchangeNoStorage;
  std::string bytes;
  // The item is found again: the overwrite question may have run anything.
  if (MainMemoryItemRecord(folder, item, bytes) != 0) return kExchangeBadName;
  return WriteExchangeFile(path, bytes);
}

int32_t ExportStorageFile(const std::string& folder, const std::string& file, const std::string& destination,
                          QVFileSystem& fs) {
  if (HasPendingBreak()) return kExchangeBreak;
  if (!IsTidyEntryName(file, 0) || file.empty()) return kExchangeBadName;
  std::string escaped = EscapeNameForHost(file);
  if (escaped.size() + ExchangeSuffixLength(kExchangeKindStorage) + destination.size() + 14 > kMaxHostPath)
    return kExchangeNameTooLong;
  std::u16string path = BuildExchangeFilePath(escaped, destination, kExchangeKindStorage);
  bool overwrite = false;
  if (int32_t code = ClearExportTarget(path, overwrite)) return code;
  std::string storagePath = folder.empty() ? file : folder + "\\" + file;
  // The header keeps the path's length in one byte.
  if (storagePath.size() > 255) return kExchangeNameTooLong;
  // Size and lock state come from the caller's file system object, which must therefore already
  // stand for this file. The contents are read by path below, and the header takes its length from
  // the bytes really read.
  uint32_t size = fs.Size();
  if (size == 0) return kExchangeNoStorage;
  int locked = 0;
  fs.GetLocked(&locked);
  uint64_t total = uint64_t{storagePath.size()} + 8 + file.size() + folder.size() + size + 42;
  if (!FlashDriveHasRoom(path, total, overwrite)) return kExchangeNoStorage;
  std::string contents;
  if (!ReadStorageFile(storagePath, contents)) return kExchangeBadData;
  std::string header = StorageFileHeader(static_cast<uint32_t>(contents.size()), locked != 0, storagePath);
  std::string bytes = BuildExchangeRecord(true, folder, file, header,
                                          reinterpret_cast<const uint8_t*>(contents.data()),
                                          static_cast<uint32_t>(contents.size()));
  return WriteExchangeFile(path, bytes);
}

int32_t CheckExchangeFile(ExchangeImportState& state, const std::u16string& path) {
  // Old contents go first, and the checked flag is set only after the record has passed, so a
  // failure never leaves an earlier file's record in use.
  state.Reset();
  FlashPath flash;
  if (flash.ReadWholeFile(path.c_str(), kExchangeMaxFileBytes, state.bytes) != 0) {
    state.bytes.clear();
    return kExchangeBadData;
  }
  if (CheckExchangeRecord(state.bytes, state.record) != 0) {
    state.Reset();
    return kExchangeBadData;
  }
  state.checked = true;
  return 0;
}

// Returns 0 for a file that fails its check, with the reason in checkResult when given, else 1 for
// storage or 2 for main memory. On success the state stays checked and the import uses its bytes.
int ClassifyExchangeFile(ExchangeImportState& state, const std::u16string& path, int32_t* checkResult) {
  int32_t code = CheckExchangeFile(state, path);
  if (checkResult != nullptr) *checkResult = code;
  if (code != 0) return 0;
  return IsFlashNotebookName(state.record.item) ? 1 : 2;
}

int32_t ImportExchangeFile(ExchangeImportState& state, const std::string& destination, const std::u16string& path,
                           int, int target) {
  // Every branch sets a code and falls through to the end, so the busy state is always followed by
  // the idle notice; an early return would skip it.
  BusyBegin();
  int32_t code;
  if (HasPendingBreak()) {
    code = kExchangeBreak;
  } else if (target == 1) {
    code = ImportStorageFile(state, destination, path);
  } else if (target == 2) {
    code = ImportMainMemoryItem(state, destination, path);
  } else {
    code = kExchangeInvalidSelection;
  }
  IdleNotify();
  return code;
}

int32_t ImportMainMemoryItem(ExchangeImportState& state, const std::string& destination, const std::u16string& path) {
  // A checked state is used without comparing it with the path. A caller that turns to another
  // file must reset or check the state again first, or the earlier record is imported.
  if (!state.checked) {
    if (int32_t code = CheckExchangeFile(state, path)) return code;
  }
  const ExchangeRecord& record = state.record;
  // The target is chosen by the item's name: a record whose header is not a
  // main-memory item's cannot go to main memory.
  if (record.header.size() < kMainMemoryHeaderBytes) return kExchangeBadData;
  // The two names may have at most 263 characters together, since 263 + 2 is the last sum below
  // 266.
  if (record.item.size() + destination.size() + 2 >= kMaxImportNames) return kExchangeBadName;
  const char* folder = destination.c_str();
  const char* name = record.item.c_str();
  uint32_t freeBytes = McsGetFreeBytes(nullptr);
  uint8_t oldType = 0;
  uint8_t* oldRecord = nullptr;
  uint8_t* oldData = nullptr;
  uint32_t oldSize = 0;
  bool exists = McsFindItem(folder, name, &oldType, &oldRecord, &oldData, &oldSize) == kMcsOk;
  if (exists) {
    int32_t answer = AnswerToCode(AskStorageOverwrite(record.item));
    if (answer != 0) return answer;
    // The question may have changed main memory: look again.
    exists = McsFindItem(folder, name, &oldType, &oldRecord, &oldData, &oldSize) == kMcsOk;
    freeBytes = McsGetFreeBytes(nullptr);
  }
  if (exists) {
    // The old item's bytes count as free because it is replaced: 100 free and 400 old take up to
    // 500. The flags are read through the pointer found after the question, as the earlier one may
    // be stale.
    if (uint64_t{oldSize} + freeBytes < record.dataLength) return kExchangeNoMemory;
    if (oldRecord[McsItemRecord::kFlags] & (kMcsItemLocked | kMcsItemSealed | kMcsItemPinned)) return kExchangeLocked;
  } else if (freeBytes < record.dataLength) {
    return kExchangeNoMemory;
  }
  // The folder is made only after the question and the memory and lock checks, so a refusal there
  // leaves no new empty folder.
  if (McsFindFolder(folder, nullptr, nullptr) != kMcsOk) {
    int32_t code = McsCreateFolder(folder, nullptr);
    if (code == kMcsNoFolderSlot || code == kMcsStoreNoRoom) return kExchangeNoMemory;
    if (code != kMcsOk) return kExchangeBadName;
  }
  // A picture is stored as any other item, as a file dropped on the window
  // stores it.
  uint8_t type = MainMemoryHeaderType(record);
  uint32_t size = record.dataLength;
  // Only a non-zero multiple of 4 is accepted as item data: 12 bytes pass, 0 and 10 do not.
  if (size == 0 || size % 4 != 0) return kExchangeBadName;
  // Points into the state's own buffer, so the state must not be reset or changed until the item
  // is stored.
  const uint8_t* data = reinterpret_cast<const uint8_t*>(state.bytes.data()) + record.dataPosition;

  // The old item comes back when the new one cannot be stored.
  bool deleteFailed = false;
  if (int32_t code = ReplaceMainMemoryItem(folder, name, type, size, data, &deleteFailed)) {
    // A failure to remove the old item is told apart from a failure to store the new one: the
    // first means locked or a bad name, the second no memory or a bad name.
    if (deleteFailed) return code == kMcsItemIsLocked || code == kMcsItemProtected ? kExchangeLocked : kExchangeBadName;
    return code == kMcsInsertNoRoom || code == kMcsStoreNoRoom ? kExchangeNoMemory : kExchangeBadName;
  }
  // Locking comes last, once the item is in place under its name.
  if (MainMemoryHeaderLocked(record)) McsLockItem(folder, name);
  return 0;
}

int32_t ImportStorageFile(ExchangeImportState& state, const std::string& destination, const std::u16string& path) {
  if (!state.checked) {
    if (int32_t code = CheckExchangeFile(state, path)) return code;
  }
  const ExchangeRecord& record = state.record;
  if (record.header.size() < kStorageHeaderFixedBytes) return kExchangeBadData;
  std::string name = TransliterateNameForHost(record.item);
  // The name comes from outside: it must name one file of the folder.
  if (name.empty() || name.find('\\') != std::string::npos || !IsValidFlashName(name)) return kExchangeBadName;
  if (record.item.size() + destination.size() + 2 >= kMaxImportNames) return kExchangeBadName;
  if (!FlashExists(destination)) {
    int code = FlashCreateFolder(destination);
    if (code == -12) return kExchangeTooManyFiles;
    // Result -13 does not stop the import, and -12 has a code of its own; other negative results
    // are reported as an invalid selection.
    if (code < 0 && code != -13) return kExchangeInvalidSelection;
  }
  // The room check uses the length of the whole exchange file, header included, not just of the
  // data to be stored.
  uint64_t length = state.bytes.size();
  std::string target = destination + "\\" + name;
  uint32_t oldSize = 0;
  uint8_t oldType = 0, attributes = 0;
  bool exists = FlashGetInfo(target, &oldSize, &oldType, &attributes) >= 0;
  if (exists) {
    int32_t answer = AnswerToCode(AskStorageOverwrite(record.item));
    if (answer != 0) return answer;
    // Asked again because the file may have gone or changed during the question; size, attributes
    // and the replace step below must match what is there now.
    exists = FlashGetInfo(target, &oldSize, &oldType, &attributes) >= 0;
  }
  uint64_t freeBytes = FlashFreeBytes();
  if (exists) {
    // Equality is refused as well: with 100 bytes free and an old file of 400, a length of 499
    // passes and 500 does not.
    if (length >= freeBytes + oldSize) return kExchangeNoMemory;
    if (attributes & 1) return kExchangeLocked;
  } else if (length >= freeBytes) {
    return kExchangeNoMemory;
  }
  // The new file takes the target's name only when complete.
  if (int32_t code = ReplaceStorageFile(destination, target, state.bytes.data() + record.dataPosition,
                                        record.dataLength, exists))
    return code;
  // Sets the same attribute bit that the lock check above tests, so a later import over this file
  // is refused. It must follow the replacement, which creates the file.
  if (StorageHeaderLocked(record)) FlashSetAttributes(target, 1);
  return 0;
}
