// `qvprobe state`: makes, lists and copies state files.
//
//   state new FILE       writes the state file of a fresh calculator
//   state list FILE      loads a .qvz, .fls or .mcs file and prints, one a line,
//                        "storage FOLDER", "storage FOLDER\FILE type=T attributes=A size=S",
//                        "memory FOLDER" and "memory FOLDER/ITEM type=T size=S"
//                        (memory folders from index 134 down to 1, named ones only)
//   state copy IN OUT    loads IN and saves it as the state file OUT
//   state put FILE FOLDER NAME TYPE HEX
//                        loads the state file FILE, stores the bytes HEX as the
//                        main-memory item FOLDER/NAME of type TYPE (decimal) and
//                        saves FILE again
//   state mkdir FILE FOLDER
//                        loads the state file FILE, creates the main-memory
//                        folder FOLDER and saves FILE again
//
// Exit code 0 on success, with nothing printed. A file that cannot be loaded
// prints "error 458 Data ERROR!" (the calculator's message for unreadable
// data); a file that cannot be saved prints "error cannot write FILE: REASON"
// and is left as it was; an item the store refuses prints "error N" with the
// store's code (FILE unchanged); a file to be written that another
// calculator holds (a running program or probe on it) prints "error the
// state file FILE is in use by another calculator" and is neither read nor
// written. Each exits 1.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/file_lock.h"
#include "storage/files/flash_file_system.h"
#include "storage/memory/main_memory.h"
#include "storage/files/memory_images.h"
#include "storage/messages/message_text.h"
#include "storage/files/state_file.h"
#include "storage/files/state_file_lock.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

constexpr int kDataErrorMessage = 458;

int Fail() {
  const char* text = GetMessageText(kDataErrorMessage);
  std::printf("error %d %s\n", kDataErrorMessage, text != nullptr ? text : "");
  return 1;
}

// Takes the lock of the state file to be written for the rest of the
// command, or says that another calculator holds it.
bool Claim(const std::string& path, platform::FileLock* lock) {
  if (LockStateFile(path, lock)) return true;
  std::printf("error the state file %s is in use by another calculator\n", path.c_str());
  return false;
}

// Saves the state file, or says why it cannot be written.
int Save(FlashFileSystem& fs, const std::string& path) {
  int hostError = 0;
  if (SaveStateFile(fs, path, &hostError) == 1) return 0;
  std::printf("error cannot write %s: %s\n", path.c_str(),
              hostError != 0 ? std::strerror(hostError) : "the state could not be written");
  return 1;
}

// Stores one item into the main memory of a state file.
int Put(FlashFileSystem& fs, const std::vector<std::string>& args) {
  std::vector<uint8_t> data;
  char* end = nullptr;
  unsigned long type = std::strtoul(args[4].c_str(), &end, 10);
  if (args[4].empty() || *end != 0 || type > 255 || !ProbeFromHex(args[5], &data)) {
    std::fprintf(stderr, "usage: qvprobe state put FILE FOLDER NAME TYPE HEX (TYPE 0 to 255, HEX pairs of digits)\n");
    return 2;
  }
  platform::FileLock lock;
  if (!Claim(args[1], &lock)) return 1;
  NewCalculatorState(fs);
  if (LoadStateFile(fs, args[1]) != 1) return Fail();
  MakeMemoryCurrent(fs);
  int32_t code = McsStoreItem(args[2].c_str(), args[3].c_str(), static_cast<uint8_t>(type),
                              static_cast<uint32_t>(data.size()), data.data());
  if (code != kMcsOk) {
    std::printf("error %d\n", static_cast<int>(code));
    return 1;
  }
  return Save(fs, args[1]);
}

// Creates one main-memory folder in a state file.
int MakeFolder(FlashFileSystem& fs, const std::vector<std::string>& args) {
  platform::FileLock lock;
  if (!Claim(args[1], &lock)) return 1;
  NewCalculatorState(fs);
  if (LoadStateFile(fs, args[1]) != 1) return Fail();
  MakeMemoryCurrent(fs);
  const int32_t code = McsCreateFolder(args[2].c_str(), nullptr);
  if (code != kMcsOk) {
    std::printf("error %d\n", static_cast<int>(code));
    return 1;
  }
  return Save(fs, args[1]);
}

bool EndsWith(const std::string& text, const char* suffix) {
  size_t n = std::strlen(suffix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != suffix[i]) return false;
  return true;
}

// Loads a state file, flash image or memory image into a fresh state.
bool Load(FlashFileSystem& fs, const std::string& path) {
  NewCalculatorState(fs);
  if (EndsWith(path, ".mcs")) return ReadMemoryImageFile(fs, path) == 1;
  return LoadStateFile(fs, path) == 1;
}

std::string FieldName(const uint8_t* field) {
  return std::string(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), 8));
}

void List(FlashFileSystem& fs) {
  for (const auto& folder : fs.Folders()) {
    std::printf("storage %s\n", folder->Name().c_str());
    for (const auto& file : folder->files)
      std::printf("storage %s\\%s type=%u attributes=%u size=%u\n", folder->Name().c_str(), file->Name().c_str(),
                  file->type, file->attributes, file->Size());
  }
  MakeMemoryCurrent(fs);
  for (uint32_t index = kMcsFolderCount; index >= 1; --index) {
    uint8_t* entry = nullptr;
    McsGetFolderEntry(static_cast<uint8_t>(index), &entry);
    if (entry[0] == 0) continue;
    std::string folder = FieldName(entry);
    std::printf("memory %s\n", folder.c_str());
    uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
    const uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
    for (uint32_t i = 0; records != nullptr && i < count; ++i) {
      const uint8_t* record = records + i * kMcsRecordSize;
      std::printf("memory %s/%s type=%u size=%u\n", folder.c_str(), FieldName(record).c_str(),
                  record[McsItemRecord::kType], McsLoad32(record + McsItemRecord::kDataSize));
    }
  }
}

int RunState(const std::vector<std::string>& args) {
  FlashFileSystem fs;
  platform::FileLock lock;
  if (args.size() == 2 && args[0] == "new") {
    if (!Claim(args[1], &lock)) return 1;
    NewCalculatorState(fs);
    return Save(fs, args[1]);
  }
  if (args.size() == 2 && args[0] == "list") {
    if (!Load(fs, args[1])) return Fail();
    List(fs);
    return 0;
  }
  if (args.size() == 3 && args[0] == "copy") {
    if (!Claim(args[2], &lock)) return 1;
    if (!Load(fs, args[1])) return Fail();
    return Save(fs, args[2]);
  }
  if (args.size() == 6 && args[0] == "put") return Put(fs, args);
  if (args.size() == 3 && args[0] == "mkdir") return MakeFolder(fs, args);
  std::fprintf(stderr, "usage: qvprobe state new FILE | list FILE | copy IN OUT | put FILE FOLDER NAME TYPE HEX | mkdir FILE FOLDER\n");
  return 2;
}

}  // namespace

QVPROBE_COMMAND(state, "state", "new FILE | list FILE | copy IN OUT | put FILE FOLDER NAME TYPE HEX | mkdir FILE FOLDER", RunState);
