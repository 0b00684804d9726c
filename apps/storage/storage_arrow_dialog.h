// StorageArrowDialog: the one-line name entry of the storage screens: a
// prompt, a label ("To:", "Folder:" or "Name:" by form) and an entry line
// (a tab-arrow line container holding a text-only math line). OK, Search
// and Next end it only while the entry holds text, which is then copied
// into the caller's buffer (cut to its size); an input that makes the text
// longer than the maximum (in bytes, a two-byte character twice) is undone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/dialogs/qv_dialog.h"

class MathWindowQV;
class TabArrowMathWindowQV;

enum : int32_t {
  kArrowFormTo = 0,      // "To:" with the text shown; OK and Cancel
  kArrowFormFolder = 1,  // "Folder:"; OK and Cancel
  kArrowFormSearch = 2,  // "Name:"; Search, Next and Cancel
};

constexpr uint16_t kArrowContainerId = 3002;
constexpr uint16_t kArrowEditorId = 2202;

class StorageArrowDialog : public QVDialog {
 public:
  StorageArrowDialog(const char* title, const char* text, char* buffer, size_t bufferSize, int32_t form,
                     uint16_t maxLength, int32_t keyboardMode, uint32_t entryLineFlag);
  int32_t HandleMessage(const PegMessage& message) override;

  MathWindowQV* Editor() const;
  TabArrowMathWindowQV* Container() const { return container_; }
  uint32_t EntryLineFlag() const { return entryLineFlag_; }

 private:
  // The entry's text in calculator bytes.
  void EntryText(std::string& out) const;
  TabArrowMathWindowQV* container_ = nullptr;
  char* buffer_;
  size_t bufferSize_;
  uint16_t maxLength_;
  uint32_t entryLineFlag_;
};
