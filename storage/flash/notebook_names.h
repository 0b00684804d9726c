// Notebook documents in the storage memory: folders named "*.SHF" holding
// files named "*.WSX", shown to the user without the two extensions. The
// naming rules, the file-system variant through which notebooks are read and
// written, the notebook dialog's name validator and the list of all notebook
// files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/files/compressable_file_system.h"
#include "storage/flash/screens/storage_manager_services.h"

extern const char* const kNotebookFolderExtension;  // ".SHF"
extern const char* const kNotebookFileExtension;    // ".WSX"

// Adds ".SHF" to each folder part of a storage path and ".WSX" to its last
// part (or ".SHF" to a bare name when bareNameIsFolder is set), leaving
// parts that have them already and the patterns "*" and "?.*".
void CompleteNotebookPath(std::string& path, bool bareNameIsFolder);
// 1 when the text ended in the suffix (exact case) and lost it, else 0.
int StripSuffix(const char* suffix, std::string& text);
// A text of 1 to 190 bytes ends in the suffix afterwards (stripped once,
// appended once); empty and longer texts are left alone.
void NormaliseSuffix(std::string& text, const char* suffix);
int StripFolderExtension(std::string& text, int device);
int StripFileExtension(std::string& text, int device);
void AddFolderExtension(std::string& text);
void AddFileExtension(std::string& text);
// Removes ".SHF" (folder) or ".WSX" from a storage name; when it did, the
// shortened name is written back and widened into wide. Returns whether.
bool StripNotebookExtension(std::string& name, std::u16string* wide, bool folder);

// The notebook file system: the storage-memory variant whose names are
// shown and set without the extensions.
class WshfFlashFileSystem : public QVZFlashFileSystem {
 public:
  WshfFlashFileSystem(int readingForm, int buffered) : QVZFlashFileSystem(readingForm, buffered) {}
  void GetItemName(QVString& out) const override;
  void GetFolderName(QVString& out) const override;
  void SetItemName(const char* name) override;
  void SetFolderName(const char* name) override;
};

// The notebook file dialog's validator: refuses the notebook application's
// two work files in "main.SHF".
class WshfNameValidator : public FileValidater {
 public:
  int AcceptItem(const char* folder, const char* file) override;
};

struct WshfFileEntry {
  WshfFileEntry(std::string folderName, std::string fileName, uint32_t fileSize)
      : folder(std::move(folderName)), file(std::move(fileName)), size(fileSize) {}
  std::string folder;  // with ".SHF"
  std::string file;    // with ".WSX"; empty for a folder entry
  uint32_t size = 0;
  std::string FullPath() const;
  std::string DisplayPath() const;
};

struct WshfFileList {
  std::vector<std::unique_ptr<WshfFileEntry>> entries;
  int32_t count = 0;
};

WshfFileList& BuildNotebookFileList(WshfFileList& list);
void ClearNotebookFileList(WshfFileList& list);
// 1-based: the display path (0 and nothing for an empty slot), the size.
int NotebookDisplayPath(const WshfFileList& list, int32_t index, std::string& out);
uint32_t NotebookFileSize(const WshfFileList& list, int32_t index);
// Deletes the entry's file and frees the entry; false for an empty slot or a
// failed delete.
bool DeleteNotebookFile(WshfFileList& list, int32_t index);
void DeleteNotebookFolders();
// Deletes every notebook file of the list, then every notebook folder.
void ClearAllNotebooks();
// The free storage in kilobytes (0 when negative).
uint32_t StorageFreeKilobytes();
