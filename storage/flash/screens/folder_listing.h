// What the flash file dialog lists: a folder of the flash drive (or the
// storage memory on device 8) read into the storage file list, folders
// first, each part sorted by name without regard to letter case; the
// notebook folders that the folder picker offers; and the small helpers of
// the list entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/flash/flash_path.h"
#include "storage/flash/screens/storage_file_list.h"

class ProgressPopupRef;

// Stores value into the flag word: indexes 0 to 5 the 4-bit field at bit
// 4 * index, indexes 6 to 13 the single bit 18 + index; others nothing.
void SetFlagField(uint32_t& flags, int index, uint32_t value);
// The last occurrence of a byte value below 256, or null.
const char* FindLastByte(const char* text, int byte);
// Removes a final dot and three characters when the name is longer than 4
// bytes and its fourth byte from the end is a dot.
void StripShortExtension(std::string& name);

// Orderings of two entries by display name (lowered ASCII letters, then
// CalcTextCompareNoCase); the file order ignores a final three-letter
// extension.
int CompareFolderEntries(const FileListEntry& a, const FileListEntry& b);
int CompareFileEntries(const FileListEntry& a, const FileListEntry& b);

struct ListFolderFlags {
  bool startAtOne = false;
  bool onlyFolders = false;
  bool skipFolders = false;
  bool copyNames = false;
  bool keepExtensions = false;
};

struct ListFolderCounts {
  uint32_t first = 0;    // index of the first entry
  uint32_t folders = 0;  // folder entries from first on
  uint32_t files = 0;    // file entries after the folders
};

// Lists "\\fls0\" + folder + "\*" (the pattern) into the record, whose
// entries must be allocated: 0, or -1 when the list became full (the
// entries found so far stay). The record's flag bytes get the drive's free
// space and the word 1536.
int ListFolder(FlashPath& flash, const std::u16string& pattern, FileListRecord& record, int device,
               const ListFolderFlags& flags, ProgressPopupRef* progress, ListFolderCounts& counts);
// The same under a progress pop-up with the title and "One moment please".
int ListFolderWithProgress(FlashPath& flash, const std::u16string& pattern, FileListRecord& record, int device,
                           const ListFolderFlags& flags, const std::string& title, ListFolderCounts& counts);

// The listing flags the dialog uses for a device (fileLevel: the storage
// screen's file-level flag on device 8).
ListFolderFlags DialogListFlags(int device, bool fileLevel);

// The storage memory's notebook folders without ".SHF", in ascending order
// of their lowered names (names equal when lowered by the unlowered ones).
int CountNotebookFolders();
std::vector<std::string> FillNotebookFolderNames();

// The folder picker's window: shows the names and returns the chosen index
// (or -1 when cancelled). The kit installs it; without one nothing is
// chosen.
using FolderPickerFn = int (*)(const std::string& title, const std::string& prompt,
                               const std::vector<std::string>& names);
void SetFolderPicker(FolderPickerFn picker);
// GetSelectedFlashFolderName: 1 with the chosen name, else 0 with the name
// cleared. The first name is preset before the picker runs.
int GetSelectedFlashFolderName(const std::string& title, const std::string& prompt, std::string& name);
