// StoreDialog: where to save data of the function-graph applications (a
// folder from a drop-down and a typed name), or which saved item of a kind
// to open (a folder, then one of its items of that kind). It only answers
// the folder and the name; the caller writes or reads the data. The caller
// reads folderOut and nameOut when the modal run answers 1002.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "framework/dialogs/qv_dialog.h"
#include "system/folder_table.h"

class PegComboBox;
class PegPrompt;

namespace graphtable {

class LineEdit;

inline constexpr uint16_t kStoreFolderListId = 2083;
inline constexpr uint16_t kStoreNameId = 2084;

class StoreDialog : public QVDialog {
 public:
  // Save mode. kind: 10 list, 77 picture, 80 graph memory; viewWindowLabel
  // names a list "View Window". folderOut and nameOut hold 9 bytes.
  StoreDialog(const char* title, char* folderOut, char* nameOut, uint8_t kind, uint32_t viewWindowLabel);
  // Open mode (openFlag nonzero).
  StoreDialog(const char* title, char* folderOut, char* nameOut, uint8_t kind, uint32_t openFlag,
              uint32_t viewWindowLabel);
  ~StoreDialog() override;

  int32_t HandleMessage(const PegMessage& message) override;

  PegComboBox* FolderList() const { return folder_list_; }
  LineEdit* NameField() const { return name_field_; }
  PegComboBox* NameList() const { return name_list_; }
  // `store mode=save|open folder=F`, then `name TEXT` or one `item NAME` a
  // listed item.
  void Dump(std::FILE* out) const;

 private:
  void Build(uint32_t viewWindowLabel);
  void FillFolderList();
  // The items of the kind in the folder; the folder's record count.
  uint32_t FillNameList(const char* folder);
  // The folder list's chosen entry (null when none).
  const shell::FolderRecord* ChosenFolder();
  bool Accept();

  std::unique_ptr<shell::FolderRecord[]> folders_;
  uint32_t folder_count_ = 0;
  char* folder_out_;
  char* name_out_;
  int32_t open_mode_ = 0;
  uint8_t kind_ = 0;
  PegPrompt* kind_label_ = nullptr;
  PegPrompt* folder_label_ = nullptr;
  PegPrompt* name_label_ = nullptr;
  PegComboBox* folder_list_ = nullptr;
  LineEdit* name_field_ = nullptr;
  PegComboBox* name_list_ = nullptr;
};

// A typed name as save mode takes it: at most 8 bytes, never half a
// character; for kind 10 list1 to list6 (any letter case) become the system
// lists (folder "system", tokens 0xE45D to 0xE462). folder and name hold 9
// bytes.
void StoreDialogName(const char* typed, uint8_t kind, char* folder, char* name);

// 1 after showing error 47 ("Locked or Protected") when the item exists and
// bit 0x40 of its type byte or bit 0 of its flags byte is set; 0 otherwise,
// also when it does not exist.
uint32_t CheckItemWritable(const char* folder, const char* name);

bool DumpStoreDialog(PegThing* dialog, std::FILE* out);

}  // namespace graphtable
