// The small dialogs of the storage screen: StoragePopup, the per-file
// message with OK / Skip / Cancel buttons (it asks "Overwrite?" when an
// import meets an existing item), and SearchDialog, the main-memory search
// text with Search, Next and Cancel.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_dialog.h"
#include "storage/objects/qv_string.h"

class QVPegString;
struct PictureBitmap;

// Buttons by mode: 0 OK and Skip; 1 OK, Skip and Cancel; 2 OK and Cancel;
// any other a single OK.
class StoragePopup : public QVDialog {
 public:
  StoragePopup(const char* title, const char* name, const char* message, int32_t mode);
};

// Runs a StoragePopup modally: the id of the button that closed it.
uint16_t RunStoragePopup(const char* title, const char* name, const char* message, int32_t mode);
// The overwrite question of the storage layer's imports: "WARNING!", the
// name, "Overwrite?", OK (1002), Skip (1009) or Cancel (1003).
int AskOverwriteWithPopup(const std::string& name);

class SearchDialog : public QVDialog {
 public:
  SearchDialog(const char* title, const char* prompt, QVString& search, int32_t keyboardMode);
  int32_t HandleMessage(const PegMessage& message) override;

 private:
  QVPegString* edit_ = nullptr;
  QVString& search_;
};

// Runs a SearchDialog on search: 1006 Search, 1007 Next or 1003 Cancel.
uint16_t RunSearchDialog(const char* title, const char* prompt, QVString& search);

// ViewBitmapPOPUP: a picture in a pop-up titled title (size class 2, one OK
// button), centred when it is smaller than its window; runs modally.
uint16_t RunViewBitmapPopup(const char* title, const PictureBitmap& picture);
