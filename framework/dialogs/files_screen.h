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

// The storage-memory file dialog (FlashFileDialog): the file screen over a
// folder tree of the flash drive (the user's home folder) or of the storage
// memory, by root: 2 state files, 8 the storage memory's notebook folders
// and files, 9 pictures, 10 bitmaps, 11 CSV tables, 4 to 6 the folder
// choosers of the exports; root -1 takes the root of the kind. folder is a
// path below the drive ("" its root folder), item a file name, both in
// calculator text; on 1002 (Open) or 1006 (Save) they name the chosen file
// (with ".SHF" and ".WSX" on root 8). titleId 0 keeps "Files".
int32_t RunFlashFilesScreen(QVString& item, QVString& folder, int32_t kind, int32_t root, uint16_t titleId);
