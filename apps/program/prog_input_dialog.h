// ProgInputDialog: asks for a type, a folder and a name for "New File",
// "Open File", "Save As" and "Backup File". Mode 1 (open) picks an existing
// program from a list; modes 2 (new) and 3 (save as, backup) take a new name
// typed into a field. OK checks the choice and keeps the dialog open after
// an error.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_dialog.h"

class PegComboBox;
class PegString;
class ProgFileComboBox;
class ProgFolderComboBox;

enum : uint32_t {
  kProgDialogOpen = 1,
  kProgDialogNew = 2,
  kProgDialogSaveAs = 3,
};

// Program types of the dialog: 0 normal, 2 text, 3 function.
enum : uint8_t {
  kProgTypeNormal = 0,
  kProgTypeText = 2,
  kProgTypeFunction = 3,
};

enum : uint16_t {
  kIdProgDialogType = 1,
  kIdProgDialogFolder = 2,
  kIdProgDialogFile = 3,
  kIdProgDialogName = 4,
};

class ProgInputDialog : public QVDialog {
 public:
  // folderOut and nameOut are 9-byte buffers; nameOut holds the name to start
  // from in mode 1; *typeOut is the given type in mode 3.
  ProgInputDialog(const char* title, char* folderOut, char* nameOut, uint8_t* typeOut, uint32_t mode);
  ~ProgInputDialog() override;

  int32_t HandleMessage(const PegMessage& message) override;

  PegComboBox* TypeCombo() const { return typeCombo_; }
  ProgFolderComboBox* FolderCombo() const { return folderCombo_; }
  ProgFileComboBox* FileCombo() const { return fileCombo_; }
  PegString* NameEntry() const { return nameEntry_; }

 private:
  // The OK checks by mode; true when the dialog may end with 1002.
  bool Accept();
  void RefillFiles();

  PegComboBox* typeCombo_ = nullptr;
  ProgFolderComboBox* folderCombo_ = nullptr;
  ProgFileComboBox* fileCombo_ = nullptr;
  PegString* nameEntry_ = nullptr;
  char* folderOut_;
  char* nameOut_;
  uint8_t* typeOut_;
  uint32_t mode_;
  uint32_t listKind_ = 3;
};

// Runs the dialog modally: 1002 when accepted (the buffers then hold the
// choice), else the button that closed it.
uint16_t RunProgInputDialog(const char* title, char* folderOut, char* nameOut, uint8_t* typeOut, uint32_t mode);
