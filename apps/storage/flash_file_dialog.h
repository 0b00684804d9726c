// FlashFileDialog: the storage screen configured for files of the flash
// drive (the user's home folder) and of the storage memory: the notebook's
// folders and files (root 8), state files, pictures, bitmaps, CSV tables
// and the folder choosers of the exports. It lists one folder at a time
// through FlashFileDialogModel, creates folders with the storage rules and
// moves notebook files between the storage memory's notebook folders.
#pragma once

#include <cstdint>
#include <string>

#include "apps/storage/storage_manager.h"
#include "storage/flash/screens/file_dialog_model.h"

class FlashFileDialog : public StorageManager {
 public:
  // root -1: the root of the kind; owner: the screen that opened this one
  // as a folder chooser.
  FlashFileDialog(QVString& item, QVString& folder, int32_t kind, uint16_t titleId, int32_t root = -1,
                  StorageManager* owner = nullptr);

  int32_t FillFolderList(QVFileList* list, const char* folder, uint16_t& lineCounter, int32_t depth) override;
  QVString AskMoveTarget() override;
  int32_t CreateMcsFolder(const char* name) override;
  int32_t AskCreateMcsFolder() override;
  uint32_t StorageState() override { return model_.FreeBytes(); }
  int32_t NameLimit() override { return 20; }

  FlashFileDialogModel& Model() { return model_; }

 private:
  FlashFileDialogModel model_;
};

// The folder picker of GetSelectedFlashFolderName: a combo box of the
// storage memory's notebook folders (storage/flash/screens/folder_listing.h).
int RunFlashFolderPicker(const std::string& title, const std::string& prompt, const std::vector<std::string>& names);

// Runs the dialog modally (framework/dialogs/files_screen.h RunFlashFilesScreen).
int32_t RunFlashFileDialog(QVString& item, QVString& folder, int32_t kind, int32_t root, uint16_t titleId);
