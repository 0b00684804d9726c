// Folder storage/flash: the flash drive — its access layer, path texts and
// result codes, the home folder, notebook names, the zlib wrappers and the
// key flags programs wait on; the files kept on it in formats/, the logic
// of the storage screens in screens/. It calls storage, the platform and
// the managers' services (screens/).
//
// The flash-drive access layer: calculator paths that begin with "\\fls0\"
// name files of the user's home folder (host-folder back end); the storage
// device number 8 sends the same operations to the storage memory instead.
//
// Every path is confined to the home folder: only paths with the flash
// prefix reach the host, and a path whose part after the prefix holds an
// empty, "." or ".." component, a drive colon, or a symbolic link leading
// out of the home folder is refused (-3 for a name, -14 for a link). Host
// paths of the calculator (drive letters, "\\server") never reach the host.
// Results are 0 or a positive value on success, a negative FlashCode on
// failure; nothing throws.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/folders.h"
#include "storage/flash/flash_codes.h"
#include "storage/flash/flash_text.h"

class FlashSearchHandle;

// The entry information that GetEntryInfo and the searches fill.
struct FlashEntryInfo {
  uint16_t id = 0;            // 4094 when filled by GetEntryInfo
  uint16_t type = 0;          // FlashEntryType plus 16 hidden, 32 read-only, 64 archive
  uint32_t size = 0;
  uint32_t secondSize = 0;
  uint32_t reserved = 0;
  uint32_t marker = 0;        // 0x00270000 when filled by GetEntryInfo
  uint32_t readOnly = 0;
};

constexpr uint16_t kFlashInfoId = 4094;
constexpr uint32_t kFlashInfoMarker = 0x00270000;
constexpr uint16_t kFlashAttributeHidden = 16;
constexpr uint16_t kFlashAttributeReadOnly = 32;
constexpr uint16_t kFlashAttributeArchive = 64;

// Drive kinds of a path.
constexpr int kDriveFlash = 1;
constexpr int kDriveHost = 3;
constexpr int kDriveInvalid = -1;

// The storage device of the storage memory.
constexpr int kStorageMemoryDevice = 8;

constexpr uint32_t kFlashDriveFreeSpace = 2147483647;
constexpr uint32_t kHostPathFreeSpace = 0x10000000;

// A search in progress (host folder or storage memory).
struct FlashFind {
  FlashFind();
  ~FlashFind();
  std::vector<platform::FolderEntry> entries;
  std::string folder;   // the host folder searched
  size_t next = 0;
  std::string pattern;
  std::unique_ptr<FlashSearchHandle> storage;
};

// Whether deleting may act in a home folder (canonical form): never in an
// unset one or in the root of the host's file system.
bool IsHomeFolderSafeToClear(const std::string& canonicalHome);

// The protect-read-only flag (initially 1): while set, deleting a single
// file of the flash drive leaves its read-only attribute, so that a
// read-only file cannot be deleted.
void SetProtectReadOnly(int flag);
int ProtectReadOnly();

class FlashPath {
 public:
  static constexpr size_t kBaseBytes = 265;

  FlashPath() { Reset(1); }
  // Mode 1: the home folder followed by one separator; mode 0: cleared.
  void Reset(int mode);
  const std::string& Base() const { return base_; }

  static int GetDriveKind(const char16_t* path);
  // 0 or -48: the part after the prefix (the whole path otherwise) is at
  // most 244 bytes for a folder operation, 256 for any other.
  static int CheckPathLength(const char16_t* path, int folderFlag);
  static int GetFreeSpace(const char16_t* device, uint32_t* freeBytes);
  static int RequireFlashDrive(const char16_t* device);

  // The host path of a flash path, confined to the home folder (0 or a code).
  int MapPath(const char16_t* path, bool followLast, std::string& host) const;

  // ---- Handles ----
  int32_t OpenFile(const char16_t* path, int mode, int ignored = 0);
  int32_t CloseFile(int32_t handle);
  int32_t ReadFile(int32_t handle, void* buffer, int32_t count, int32_t position);
  int32_t WriteFile(int32_t handle, const void* buffer, int32_t count);
  int32_t SeekFile(int32_t handle, int32_t position, int whence);
  int32_t TellFile(int32_t handle);
  int32_t GetFileLength(int32_t handle);

  // ---- Entries ----
  int CreateEntry(const char16_t* path, int kind, const uint32_t* size);
  int DeleteEntry(const char16_t* path, int ignored = 0);
  int RenameEntry(const char16_t* oldPath, const char16_t* newPath, int ignored, int folderFlag);
  int GetEntryInfo(const char16_t* path, FlashEntryInfo* info);
  int EntryExists(const char16_t* path, int* isFile);
  int FindFirst(const char16_t* pattern, std::unique_ptr<FlashFind>& handle, char16_t* name, FlashEntryInfo* info);
  int FindNext(FlashFind* handle, char16_t* name, FlashEntryInfo* info);
  int FindClose(std::unique_ptr<FlashFind>& handle);
  // Deletes everything in the home folder (never the folder itself): 0, -6
  // when the home folder is unset, the file-system root or cannot be
  // searched, -5 when the device is not the flash drive.
  int DeleteAllFiles(const char16_t* device);
  // Writes a whole file so that the old one stays until the new one is
  // complete: 0, -4 when writing failed, or a mapping code.
  int WriteWholeFile(const char16_t* path, const void* data, size_t count);
  // Reads a whole file of at most limit bytes: 0, -4 when larger, or a code.
  int ReadWholeFile(const char16_t* path, size_t limit, std::string& contents);

  // ---- Devices: 8 the storage memory, any other the host folder ----
  int32_t OpenOnDevice(const char16_t* path, int device, int mode, int ignored = 0);
  int32_t CloseOnDevice(int32_t handle, int device);
  int GetEntryInfoOnDevice(const char16_t* path, int device, FlashEntryInfo* info);
  int CreateOnDevice(const char16_t* path, int device, int kind, const uint32_t* size);
  int RenameOnDevice(const char16_t* oldPath, const char16_t* newPath, int device, int ignored, int folderFlag);
  int DeleteOnDevice(const char16_t* path, int device, int ignored = 0);
  int FindFirstOnDevice(const char16_t* pattern, std::unique_ptr<FlashFind>& handle, int device, char16_t* name,
                        FlashEntryInfo* info);
  int FindNextOnDevice(FlashFind* handle, int device, char16_t* name, FlashEntryInfo* info);
  int FindCloseOnDevice(std::unique_ptr<FlashFind>& handle, int device);

 private:
  // The canonical home folder and the components of a flash path's rest.
  int SplitFlashPath(const char16_t* path, std::string& home, std::vector<std::string>& components) const;
  int CheckRenameLengths(const char16_t* oldPath, const char16_t* newPath, int folderFlag);
  int FillFound(FlashFind* find, char16_t* name, FlashEntryInfo* info);

  std::string base_;
};

// ---- Paired files (paths in calculator text) ----

// The path with "._" before its last component; "" for a path longer than
// 262 bytes.
std::string PairedPath(const std::string& path);
void DeletePairedFile(const std::string& path);
int PairedFileExists(const std::string& path);
// Moves the paired file of old to the paired name of new: RenameEntry's
// result, -5 when a paired path cannot be made.
int RenameWithPairedFile(const std::string& oldPath, const std::string& newPath, int folderFlag);

// The storage path of a device-8 operation: the flash prefix dropped,
// narrowed, and completed with the notebook extensions.
bool StoragePathOfFlashPath(const char16_t* path, std::string& storagePath);
