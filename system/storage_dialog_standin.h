// Stand-in for the storage manager's dialog (the storage screen, not built
// yet) behind the framework's storage-dialog service: a small dialog with
// the folder and the item name of a main-memory item. Mode 0 offers Open
// (1002), mode 1 Save (1006), mode 2 both; Cancel answers 1003. The storage
// manager installs its own dialog in place of this one when it exists.
// The folder line has id 101, the name line 102.
#pragma once

#include <cstdint>

#include "framework/qv_dialog.h"

class PegString;
class QVString;

namespace shell {

class StorageDialogStandIn : public QVDialog {
 public:
  // Open and Save write the typed names into folder and item (which
  // outlive the dialog) before it closes.
  StorageDialogStandIn(const char* title, QVString* folder, QVString* item, uint32_t mode);
  int32_t HandleMessage(const PegMessage& message) override;

 private:
  void TakeNames();

  QVString* folderOut_;
  QVString* itemOut_;
  PegString* folder_ = nullptr;
  PegString* item_ = nullptr;
};

// The service: runs the dialog modally and, on 1002 or 1006, leaves the
// typed names in item and folder (the item type is not looked at).
uint16_t RunStorageDialogStandIn(QVString& item, QVString& folder, uint32_t mode, uint8_t itemType,
                                 const char* prompt);

}  // namespace shell
