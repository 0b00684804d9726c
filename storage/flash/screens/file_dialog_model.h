// Folder storage/flash/screens: the logic behind the storage screens and
// the flash file dialog — the dialog's names and folder creation, the
// folder listing and the storage file list, the validator of one kind of
// item, the remembered storage names, the memory-usage lists, the hooks of
// the storage and variable managers' services and the progress pop-up's
// reference. The GUI kit and the screens install their windows through
// hooks; it calls the flash access layer (storage/flash), main memory and
// the storage files.
//
// What the flash file dialog adds to the storage screen, apart from its
// widgets: the names it shows and returns (with the notebook extensions
// normalised on devices 0 and 8), folder creation with its name rules, the
// texts of a failed creation, and its list filled from a folder. The kit's
// FlashFileDialog owns one and draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/flash/flash_path.h"
#include "storage/flash/screens/folder_listing.h"
#include "storage/flash/notebook_names.h"
#include "storage/flash/screens/storage_file_list.h"

class FlashFileDialogModel {
 public:
  // device: the one given, or -1 for the storage screens' device of the
  // storage kind. The initial names lose ".SHF" / ".WSX" on device 8.
  FlashFileDialogModel(int storageKind, int device, const std::string& folder, const std::string& file,
                       bool compactList = false);
  ~FlashFileDialogModel();
  FlashFileDialogModel(const FlashFileDialogModel&) = delete;
  FlashFileDialogModel& operator=(const FlashFileDialogModel&) = delete;

  int Device() const { return device_; }
  int ListStyle() const { return listStyle_; }

  // 0, or the device number on devices other than 0 and 8 (the text is kept
  // as stored).
  int SetFileName(const std::string& text);
  int SetFolderName(const std::string& text);
  const std::string& FileName() const { return fileName_; }
  const std::string& FolderName() const { return folderName_; }
  std::string FileNameWithoutExtension() const;
  std::string FolderNameWithoutExtension() const;
  uint32_t FreeBytes() const;

  // Creates a folder below the current folder (host folders when
  // flashFolders is set, else a notebook folder of the storage memory);
  // listed holds the names the list shows. 0 or a code.
  int CreateFolder(const std::string& name, bool flashFolders, const std::string& currentFolderPath,
                   const std::vector<std::string>& listed);
  // The longest name the create-folder entry takes.
  int MaxFolderNameLength() const { return device_ == kStorageMemoryDevice ? 20 : 244; }
  // The name rule of the storage-memory branch (the entry dialog shows
  // "Invalid Name", code 38, when it fails).
  static bool IsValidNotebookFolderName(const std::string& name);
  // The "Can't Create" box's text for a creation code (empty for none).
  std::string CreateFailureText(int code) const;

  // Lists the folder into the dialog's entry list: 0 or -1 (list full).
  int FillList(const std::string& folder, bool fileLevel, ListFolderCounts& counts);
  const FileListRecord& List() const { return list_; }

 private:
  int device_;
  int listStyle_;
  std::string fileName_;
  std::string folderName_;
  FlashPath flash_;
  FileListRecord list_;
};
