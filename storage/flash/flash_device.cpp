// The device operations of the flash-drive layer: device 8 works on the
// storage memory, every other device on the home folder.
#include <cstring>

#include "storage/flash/flash_path.h"
#include "storage/flash/notebook_names.h"
#include "storage/files/flash_functions.h"

namespace {

// Storage-memory codes as flash codes, by the kind of operation.
int FromStorage(int code, int otherCode) {
  // Results from 0 up pass through, because an open returns its handle this way.
  if (code >= 0) return code;
  switch (code) {
    case -13: return kFlashExists;
    case -12: return kFlashDeviceFull;
    case -1: return kFlashNotFound;
    // The two sets of codes reuse the same numbers with other meanings, so an unlisted code is not
    // passed on; the caller chooses what stands in for it.
    default: return otherCode;
  }
}

// A -2 is a refused name in the storage memory, and for a lookup that means there is no such
// entry. It has to be caught before FromStorage, which would make it kFlashOtherFailure.
int FromStorageLookup(int code) { return code == -2 ? kFlashNotFound : FromStorage(code, kFlashOtherFailure); }

// Paths meant for the storage memory have to pass as well, so they too must name a drive and keep
// to the flash path lengths.
int CheckDevicePath(const char16_t* path, int folderFlag) {
  if (int code = FlashPath::CheckPathLength(path, folderFlag)) return code;
  return FlashPath::GetDriveKind(path) == kDriveInvalid ? kFlashNotOnDrive : 0;
}

// The other fields of info are left as the caller set them.
void FillStorageInfo(FlashEntryInfo* info, uint32_t size, uint8_t type, uint8_t attributes) {
  info->secondSize = size;
  info->type = type == 5 ? uint16_t{kFlashTypeFolder} : uint16_t{type};
  info->readOnly = attributes & 1;
}

}  // namespace

bool StoragePathOfFlashPath(const char16_t* path, std::string& storagePath) {
  if (!NarrowText(path, kFlashPathChars, storagePath)) return false;
  // With the prefix cut off, "\\fls0\main\a.txt" is handed on as "main\a.txt"; a path without the
  // prefix goes on unchanged.
  if (storagePath.compare(0, 7, "\\\\fls0\\") == 0) storagePath.erase(0, 7);
  CompleteNotebookPath(storagePath, true);
  return true;
}

// The home folder gives handles with the drive kind in their upper bits, the storage memory gives
// its own handles unchanged. A handle must therefore go back to CloseOnDevice with the device it
// was opened on.
int32_t FlashPath::OpenOnDevice(const char16_t* path, int device, int mode, int ignored) {
  if (int code = CheckDevicePath(path, 0)) return code;
  if (device != kStorageMemoryDevice) return OpenFile(path, mode, ignored);
  std::string storage;
  if (!StoragePathOfFlashPath(path, storage)) return kFlashPathTooLong;
  return FromStorageLookup(FlashOpen(storage, mode));
}

int32_t FlashPath::CloseOnDevice(int32_t handle, int device) {
  if (device != kStorageMemoryDevice) return CloseFile(handle);
  return FlashClose(handle) == 0 ? 0 : kFlashBadHandle;
}

int FlashPath::GetEntryInfoOnDevice(const char16_t* path, int device, FlashEntryInfo* info) {
  if (int code = CheckDevicePath(path, 0)) return code;
  if (device != kStorageMemoryDevice) return GetEntryInfo(path, info);
  std::string storage;
  if (!StoragePathOfFlashPath(path, storage)) return kFlashPathTooLong;
  // A path with the notebook folder extension is answered from its name alone: the storage memory
  // is not asked, and only the type is set.
  if (storage.size() >= 4 && storage.compare(storage.size() - 4, 4, kNotebookFolderExtension) == 0) {
    info->type = kFlashTypeFolder;
    return 0;
  }
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  int code = FlashGetInfo(storage, &size, &type, &attributes);
  if (code < 0) return FromStorageLookup(code);
  FillStorageInfo(info, size, type, attributes);
  return 0;
}

int FlashPath::CreateOnDevice(const char16_t* path, int device, int kind, const uint32_t* size) {
  if (int code = CheckDevicePath(path, kind == 5 ? 1 : 0)) return code;
  if (device != kStorageMemoryDevice) return CreateEntry(path, kind, size);
  std::string storage;
  if (!StoragePathOfFlashPath(path, storage)) return kFlashPathTooLong;
  // The size is used for the home folder only; the storage memory creates its files without it.
  int code = kind == 5 ? FlashCreateFolder(storage) : FlashCreateFileDefault(storage);
  return code >= 0 ? 0 : FromStorage(code, kFlashBadHandle);
}

int FlashPath::RenameOnDevice(const char16_t* oldPath, const char16_t* newPath, int device, int ignored,
                              int folderFlag) {
  if (int code = CheckDevicePath(oldPath, folderFlag)) return code;
  if (int code = CheckDevicePath(newPath, folderFlag)) return code;
  if (device != kStorageMemoryDevice) return RenameEntry(oldPath, newPath, ignored, folderFlag);
  std::string oldStorage, newStorage;
  if (!StoragePathOfFlashPath(oldPath, oldStorage) || !StoragePathOfFlashPath(newPath, newStorage))
    return kFlashPathTooLong;
  return FlashRename(oldStorage, newStorage);
}

int FlashPath::DeleteOnDevice(const char16_t* path, int device, int ignored) {
  if (int code = CheckDevicePath(path, 0)) return code;
  if (device != kStorageMemoryDevice) return DeleteEntry(path, ignored);
  std::string storage;
  if (!StoragePathOfFlashPath(path, storage)) return kFlashPathTooLong;
  return FromStorageLookup(FlashDelete(storage));
}

int FlashPath::FindFirstOnDevice(const char16_t* pattern, std::unique_ptr<FlashFind>& handle, int device,
                                 char16_t* name, FlashEntryInfo* info) {
  if (int code = CheckDevicePath(pattern, 0)) return code;
  if (device != kStorageMemoryDevice) return FindFirst(pattern, handle, name, info);
  // The caller's handle is emptied first and filled only after a first entry was found, so a
  // failed search leaves nothing to close.
  handle.reset();
  std::string storage;
  if (!StoragePathOfFlashPath(pattern, storage)) return kFlashPathTooLong;
  auto find = std::make_unique<FlashFind>();
  std::string found;
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  int code = FlashFindFirst(storage, find->storage, &found, &size, &type, &attributes);
  if (code < 0) return FromStorageLookup(code);
  WideCopyCalcText(name, found.c_str(), kFlashPathChars);
  // The caller's buffer must hold kFlashPathChars characters; the last one is forced to zero so
  // that a long name still ends inside it.
  name[kFlashPathChars - 1] = 0;
  FillStorageInfo(info, size, type, attributes);
  handle = std::move(find);
  return 0;
}

int FlashPath::FindNextOnDevice(FlashFind* handle, int device, char16_t* name, FlashEntryInfo* info) {
  if (device != kStorageMemoryDevice) return FindNext(handle, name, info);
  // A handle from a home folder search carries no storage search and is refused here.
  if (handle == nullptr || handle->storage == nullptr) return kFlashBadHandle;
  std::string found;
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  int code = FlashFindNext(handle->storage.get(), &found, &size, &type, &attributes);
  // During a search -2 marks the end of the entries, so it is handled before the general mapping
  // and FromStorageLookup is not used.
  if (code == -2) return kFlashNoMoreEntries;
  if (code < 0) return FromStorage(code, kFlashOtherFailure);
  WideCopyCalcText(name, found.c_str(), kFlashPathChars);
  name[kFlashPathChars - 1] = 0;
  FillStorageInfo(info, size, type, attributes);
  return 0;
}

int FlashPath::FindCloseOnDevice(std::unique_ptr<FlashFind>& handle, int device) {
  if (device != kStorageMemoryDevice) return FindClose(handle);
  if (handle == nullptr) return kFlashOtherFailure;
  int code = FlashFindClose(handle->storage);
  // The search object is released even when closing reports an error, so the handle cannot be used
  // again.
  handle.reset();
  return code == 0 ? 0 : FromStorage(code, kFlashOtherFailure);
}
