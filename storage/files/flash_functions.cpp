#include "storage/files/flash_functions.h"

FlashFileSystem& FlashGetFileSystem() {
  static FlashFileSystem fileSystem;
  return fileSystem;
}

int FlashOpen(const std::string& path, int mode) {
  int result = FlashGetFileSystem().Open(path, mode);
  return result == 0 ? -2 : result;
}

int FlashClose(int handle) { return FlashGetFileSystem().Close(handle) != 0 ? 0 : -2; }

int FlashCreateFile(const std::string& path, int, bool allowOneMore) {
  return FlashGetFileSystem().CreateFile(path, allowOneMore);
}

int FlashCreateFileDefault(const std::string& path) { return FlashGetFileSystem().CreateFile(path, false); }

int FlashSetAttributes(const std::string& path, uint8_t attributes) {
  return FlashGetFileSystem().SetFileAttributes(path, attributes);
}

int FlashRead(int handle, void* destination, uint32_t count) {
  return FlashGetFileSystem().Read(handle, destination, count);
}

int FlashWrite(int handle, const void* source, uint32_t count) {
  return FlashGetFileSystem().Write(handle, source, count, -1);
}

int FlashDelete(const std::string& path) { return FlashGetFileSystem().Delete(path) == 1 ? 0 : -2; }

int FlashRename(const std::string& oldPath, const std::string& newPath) {
  return FlashGetFileSystem().Rename(oldPath, newPath);
}

int FlashCreateFolder(const std::string& name) { return FlashGetFileSystem().CreateFolder(name); }

uint32_t FlashFileSize(int handle) { return FlashGetFileSystem().HandleFileSize(handle); }

uint32_t FlashFreeBytes() { return FlashGetFileSystem().FreeBytes(); }

int FlashGetInfo(const std::string& path, uint32_t* size, uint8_t* type, uint8_t* attributes) {
  return FlashGetFileSystem().GetFileInfo(path, size, type, attributes);
}

int FlashFindFirst(const std::string& pattern, std::unique_ptr<FlashSearchHandle>& handle, std::string* name,
                   uint32_t* size, uint8_t* type, uint8_t* attributes) {
  handle = FlashGetFileSystem().FindFirst(pattern, name, size, type, attributes);
  return handle != nullptr ? 0 : -2;
}

int FlashFindFirstNoAttributes(const std::string& pattern, std::unique_ptr<FlashSearchHandle>& handle,
                               std::string* name, uint32_t* size, uint8_t* type) {
  uint8_t attributes = 0;
  return FlashFindFirst(pattern, handle, name, size, type, &attributes);
}

int FlashFindNext(FlashSearchHandle* handle, std::string* name, uint32_t* size, uint8_t* type, uint8_t* attributes) {
  return FlashGetFileSystem().FindNext(handle, name, size, type, attributes) == 1 ? 0 : -2;
}

int FlashFindNextNoAttributes(FlashSearchHandle* handle, std::string* name, uint32_t* size, uint8_t* type) {
  uint8_t attributes = 0;
  return FlashFindNext(handle, name, size, type, &attributes);
}

int FlashFindClose(std::unique_ptr<FlashSearchHandle>& handle) {
  return FlashGetFileSystem().FindClose(std::move(handle)) == 1 ? 0 : -2;
}

uint32_t FlashEntryCount() { return FlashGetFileSystem().EntryCount(); }

int FlashExists(const std::string& path) { return FlashGetFileSystem().Exists(path); }
