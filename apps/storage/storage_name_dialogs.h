// The name dialogs of the storage screens over main memory: the folder
// chooser (GetSelectedFolderName and its form GetSelectedFolderName3, which
// the Move of checked items asks) and RenameDialog. Every output buffer
// comes with its size; lengths count bytes, a two-byte character twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/dialogs/qv_dialog.h"
#include "system/folder_table.h"

class PegComboBox;
class QVPegString;

constexpr size_t kFolderNameBufferSize = 9;
constexpr uint16_t kFolderComboId = 2503;

// A dialog with a text, "To:" and a combo box of the main-memory folders;
// choosing one copies its name (at most 8 bytes) into the 9-byte buffer.
class GetSelectedFolderName : public QVDialog {
 public:
  GetSelectedFolderName(const char* title, const char* text, char* result);
  ~GetSelectedFolderName() override;
  int32_t HandleMessage(const PegMessage& message) override;
  // The combo box answers 1 to its items' focus signals; only a button's id
  // ends the modal loop.
  int32_t DispatchModalMessage(const PegMessage& message) override;

  PegComboBox* Combo() const { return combo_; }

 protected:
  // The combo box's items: every record except, unless showAll, "library"
  // and "Wshf"; the one named selected is chosen and copied.
  void FillCombo(bool showAll, const char* selected);
  void Choose(const char* name);

  std::vector<shell::FolderRecord> table_;
  char* result_;
  PegComboBox* combo_ = nullptr;
};

class GetSelectedFolderName3 : public GetSelectedFolderName {
 public:
  // The default is the current folder, or "main" (without showAll) when that
  // is "library" or "Wshf"; it is in the buffer at once.
  GetSelectedFolderName3(char* buffer, const char* title, const char* text, bool showAll);
};

// The old name, "To:" and an edit line of at most maxLength bytes; OK with
// text copies it (cut to the buffer) and ends with 1002, OK without text
// does nothing.
class RenameDialog : public QVDialog {
 public:
  RenameDialog(const char* title, const char* oldName, char* buffer, size_t bufferSize, uint16_t maxLength);
  int32_t HandleMessage(const PegMessage& message) override;
  QVPegString* Edit() const { return edit_; }

 private:
  QVPegString* edit_ = nullptr;
  char* buffer_;
  size_t bufferSize_;
};
