// The applications' Open and Save dialog: the storage screen "Files" over
// main memory. Applications never include the storage screens; they call
// RunFilesScreen, which runs the screen the storage screens install at
// start in the framework's hooks (FrameworkShellHooks::RunStorageDialog;
// until then, and in tests without them, the screen answers Cancel).
//
// Kinds: 0 Open, 1 Save, 2 Open and Save, 4 Export; itemType lists only
// items of that type (0: every item). The two strings are the caller's: the
// screen keeps the chosen item and folder in them while it runs. The screen
// owns the validator (null: every folder and item) and deletes it.
#pragma once

#include <cstdint>

class FileValidater;
class QVString;

enum : int32_t {
  kFilesOpen = 0,
  kFilesSave = 1,
  kFilesOpenSave = 2,
  kFilesExport = 4,
};

// Runs the screen modally: 1002 Open, 1006 Save, 1043 Export, 1003 Cancel.
// titleId 0 keeps the screen's own title "Files".
int32_t RunFilesScreen(QVString& item, QVString& folder, int32_t kind, uint8_t itemType,
                       FileValidater* validator = nullptr, uint16_t titleId = 0);
