// The storage memory: an in-memory drive of folders and files, reached by
// paths "folder.SHF\file". One global FlashFileSystem is the calculator's;
// further instances read or write other state files.
//
// Result codes: −1 not found (attributes), −2 bad path or name, not found or
// failed operation, −3 bad file name, −4 storage memory full, −8 file already
// open, −12 too many entries, −13 entry exists (or its folder is missing when
// creating a file), −14 file is read-only. A failing operation changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/files/flash_objects.h"
#include "storage/files/flash_write_handle.h"
#include "storage/files/memory_snapshot.h"

// The host's save operation, run when a file opened for appending is closed
// after a change.
class FlashFileSystemSaveCallback {
 public:
  virtual ~FlashFileSystemSaveCallback() = default;
  virtual void Save() = 0;
};

class FlashFileSystem;

// A search over the folders or over the files of one folder.
class FlashSearchHandle {
 public:
  virtual ~FlashSearchHandle() = default;
  // Finds the next matching entry: 1 found, 0 none. All four out arguments
  // must be given.
  virtual int FindNext(std::string* name, uint32_t* size, uint8_t* type, uint8_t* attributes);

 protected:
  std::string pattern_;
  std::string lastFound_;
  bool hasLastFound_ = false;
  FlashFileSystem* owner_ = nullptr;
};

class FlashFileSearchHandle : public FlashSearchHandle {
 public:
  FlashFileSearchHandle(FlashFileSystem* owner, const std::string& pattern);
  int FindNext(std::string* name, uint32_t* size, uint8_t* type, uint8_t* attributes) override;

 private:
  std::string folderName_;
  std::string filePattern_;
};

class FlashFolderSearchHandle : public FlashSearchHandle {
 public:
  FlashFolderSearchHandle(FlashFileSystem* owner, const std::string& pattern);
  int FindNext(std::string* name, uint32_t* size, uint8_t* type, uint8_t* attributes) override;
};

// Open modes that write: a read-only file refuses them.
constexpr int kFlashModeAppend = 2;

class FlashFileSystem {
 public:
  static constexpr uint32_t kCapacity = 5767168;  // 5.5 × 1,048,576 bytes of contents
  static constexpr uint32_t kMaxEntries = 65535;  // folders plus files

  FlashFileSystem() = default;
  ~FlashFileSystem();
  FlashFileSystem(const FlashFileSystem&) = delete;
  FlashFileSystem& operator=(const FlashFileSystem&) = delete;

  int CreateFolder(const std::string& name);
  int CreateFile(const std::string& path, bool allowOneMore);
  int SetFileAttributes(const std::string& path, uint8_t attributes);
  int GetFileInfo(const std::string& path, uint32_t* size, uint8_t* type, uint8_t* attributes);
  // 1 when deleted, 0 when not found (or when a file to delete is open).
  int Delete(const std::string& path);
  int Rename(const std::string& oldPath, const std::string& newPath);

  // A handle (1 or more) or a negative code.
  int Open(const std::string& path, int mode);
  // The file's open flag before closing (0 for an unknown handle).
  int Close(int handle);
  int Read(int handle, void* destination, uint32_t count);
  // Writes at position (the current position when negative): count, −4 or −2.
  int Write(int handle, const void* source, uint32_t count, int64_t position);
  // The file's size, 0 for an unknown handle.
  uint32_t HandleFileSize(int handle) const;

  uint32_t FreeBytes() const;
  uint32_t TotalSize() const;
  uint32_t EntryCount() const;
  int Exists(const std::string& path);

  std::unique_ptr<FlashSearchHandle> FindFirst(const std::string& pattern, std::string* name, uint32_t* size,
                                               uint8_t* type, uint8_t* attributes);
  int FindNext(FlashSearchHandle* handle, std::string* name, uint32_t* size, uint8_t* type, uint8_t* attributes);
  int FindClose(std::unique_ptr<FlashSearchHandle> handle);

  void SetSaveCallback(std::unique_ptr<FlashFileSystemSaveCallback> callback) { saveCallback_ = std::move(callback); }
  void MarkModified() { modified_ = true; }
  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  // Set when loading a state file failed and cleared by a successful load or
  // save: while it is set the state does not come from the file, and the
  // host must not save over the file unless the user asks.
  bool LoadFailed() const { return loadFailed_; }
  void SetLoadFailed(bool failed) { loadFailed_ = failed; }
  static uint32_t MaxEntries() { return kMaxEntries; }
  // Destroys all folders and files (and any open handles) and clears the
  // modified flag.
  void ClearFolders();
  // The same, keeping the modified flag.
  void DestroyFolders();

  FlashFolder* FindFolder(const std::string& name) const;
  std::vector<std::unique_ptr<FlashFolder>>& Folders() { return folders_; }
  const std::vector<std::unique_ptr<FlashFolder>>& Folders() const { return folders_; }

  // The main-memory side of the file system: its block and change snapshot.
  MemorySnapshot& Memory() { return memory_; }
  const MemorySnapshot& Memory() const { return memory_; }

 private:
  FlashWriteHandle* HandleEntry(int handle) const;
  bool FolderHasOpenFile(const FlashFolder& folder) const;

  MemorySnapshot memory_;
  std::unique_ptr<FlashFileSystemSaveCallback> saveCallback_;
  std::vector<std::unique_ptr<FlashFolder>> folders_;
  std::vector<std::unique_ptr<FlashWriteHandle>> handles_;
  bool modified_ = false;
  bool loadFailed_ = false;
};

// The name check of the storage memory: a name is refused when it holds a
// backslash, "*" or "?", or a "." anywhere but at byte position
// (length mod 256) − 4. A byte above 126 leads a two-byte character whose
// second byte is not examined. An empty name passes.
bool IsValidFlashName(const std::string& name);

// Splits a path at the first ".SHF\": the folder part keeps ".SHF". False
// when the path has no separator.
bool SplitFlashPath(const std::string& path, std::string& folder, std::string& file);
