// Replacing a main-memory item or a storage-memory file so that a failure
// leaves the old one: the new item or file is complete before the old one
// goes. The exchange-file imports of the storage screens and of the desktop
// program both store through these.
#pragma once

#include <cstdint>
#include <string>

class FlashFileSystem;

// Stores the item, replacing one of that name. An old item is set aside in
// host memory and put back (with its flags) when the new one cannot be
// stored. Returns the main-memory code: 0, the delete's code when the old
// item could not be removed (deleteFailed set, nothing changed), else the
// store's code.
int32_t ReplaceMainMemoryItem(const char* folder, const char* name, uint8_t type, uint32_t size, const void* data,
                              bool* deleteFailed);

// A file name that no entry of the storage-memory folder has yet (the work
// name a replacement is written under), or empty when none is free.
std::string FreeStorageWorkFile(FlashFileSystem& fs, const std::string& folder);

// Writes the file's contents under a free work name in the folder and gives
// it the target's name only when complete; an existing target (exists set)
// goes only then. 0, or an exchange error code: 114 the drive's table is
// full, 4 no room, 144 the work file or the rename failed.
int32_t ReplaceStorageFile(const std::string& folder, const std::string& target, const void* data, uint32_t length,
                           bool exists);
// The same in the storage memory of fs (the running calculator's above).
int32_t ReplaceStorageFile(FlashFileSystem& fs, const std::string& folder, const std::string& target, const void* data,
                           uint32_t length, bool exists);
