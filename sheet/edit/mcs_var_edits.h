// The main-memory variable fields of the import and export dialogs: a name,
// or folder\name, checked against the shell's name rules and main memory.
// "list1" to "list6" need no folder; an import field also takes a system
// variable by its reserved name.
#pragma once

#include <cstdint>
#include <string>

#include "framework/dialogs/qv_validating_edits.h"

class QVMCSVarEdit : public QVValidateString {
 public:
  // allowNew: a name that does not exist yet is accepted (export).
  QVMCSVarEdit(int16_t width, const char* text, uint16_t id, uint16_t style = kValidatingEditStyle,
               uint16_t limit = kValidatingEditMaxLength, bool allowNew = false);
  uint32_t Validate() override;
  const std::string& ItemName() const { return item_; }
  const std::string& FolderName() const { return folder_; }

 protected:
  // Whether the split item is taken without a folder.
  virtual bool TakenWithoutFolder();
  std::string item_;
  std::string folder_;
  uint8_t allowNew_;
};

class QVMCSImportEdit : public QVMCSVarEdit {
 public:
  using QVMCSVarEdit::QVMCSVarEdit;

 protected:
  bool TakenWithoutFolder() override;
};

// The text split at its first "\": folder and item; without one the item
// is the whole text and the folder the current main-memory folder.
void SplitVariableText(const std::string& text, std::string* folder, std::string* item);
