// Services of the storage and variable managers that the flash-drive layer,
// the notebook names and the exchange files call.
//
// - StorageDeviceOfKind and BuildStoragePath are the managers' own small
//   rules, kept here whole.
// - FileValidater is the name filter an application gives its file screen:
//   which folders and items are listed. Four tests that pass everything
//   unless a validator overrides them; the screen owns and deletes it.
// - ItemHasIdentification reads the identification block (QVFileSignature)
//   at the start of a main-memory item; MatchDocumentSignature asks it of
//   application documents (item type 78).
// - AskStorageOverwrite stands in for the managers' StoragePopup (title
//   "WARNING!", the name, "Overwrite?", buttons "OK" 1002, "Skip" 1009,
//   "Cancel" 1003). Until the pop-up is built no window can be shown, and
//   the answer is "Cancel", which overwrites nothing; the managers install
//   the pop-up with SetStorageOverwriteHook.
#pragma once

#include <cstdint>
#include <string>

constexpr int kStorageAnswerOk = 1002;
constexpr int kStorageAnswerCancel = 1003;
constexpr int kStorageAnswerSkip = 1009;

// The storage device number of a storage kind.
inline int StorageDeviceOfKind(int kind) {
  switch (kind) {
    case 5: case 10: case 11: case 12: case 16: return 8;
    case 6: return 2;
    case 13: case 14: case 15: case 17: return 9;
    case 18: case 21: return 10;
    default: return 0;
  }
}

// "\\fls0\" + folder + "\" (when the folder is not empty) + name.
inline std::u16string BuildStoragePath(const std::u16string& folder, const std::u16string& name) {
  std::u16string path = u"\\\\fls0\\";
  if (!folder.empty()) path += folder + u"\\";
  return path + name;
}

class FileValidater {
 public:
  virtual ~FileValidater() = default;
  // A name test the file screens never ask.
  virtual int AcceptName(const char* /*name*/) { return 1; }
  // Whether the folder is listed.
  virtual int AcceptFolder(const char* /*folder*/) { return 1; }
  // Whether the item (a main-memory item name or a storage file name) of
  // the folder is listed.
  virtual int AcceptItem(const char* /*folder*/, const char* /*item*/) { return 1; }
  // Whether the main-memory item of this 20-byte record is listed.
  virtual int AcceptRecord(const uint8_t* /*record*/) { return 1; }
};

// The two names of the identification block at the start of a main-memory
// item; false for a missing item or one without such a block.
bool ReadItemIdentification(const char* folder, const char* item, std::string& first, std::string& second);
// True only when the item can be read and the two names of the
// identification block at its start equal first and second (compared byte
// for byte); false for a missing item or one that does not start with such a
// block.
bool ItemHasIdentification(const char* folder, const char* item, const char* first, const char* second);
// True when the main-memory item is an application document (item type 78)
// whose signature carries exactly the application and document names.
bool MatchDocumentSignature(const char* folder, const char* item, const char* application, const char* document);

// The overwrite question about one name: 1002, 1003 or 1009.
using StorageOverwriteFn = int (*)(const std::string& name);

inline StorageOverwriteFn& StorageOverwriteHook() {
  static StorageOverwriteFn hook = nullptr;
  return hook;
}

inline void SetStorageOverwriteHook(StorageOverwriteFn hook) { StorageOverwriteHook() = hook; }

inline int AskStorageOverwrite(const std::string& name) {
  return StorageOverwriteHook() != nullptr ? StorageOverwriteHook()(name) : kStorageAnswerCancel;
}
