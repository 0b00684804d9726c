// Folder storage/files: the file systems (main memory, storage memory and
// their compressable variants), memory images and their byte order, the
// state file and the settings-folder snapshot. It calls the memory, stream,
// messages and hooks folders and the platform's files.
//
// The state file (.qvz): the storage memory and the main-memory block of a
// FlashFileSystem in one checked file. Version 2 is a whole state; version 1
// (flash images, .fls) carries the storage memory only.
//
// Loading is all or nothing: the file is read and checked into a separate
// state first, and only a file that loaded completely replaces what the file
// system held. A failed load changes nothing and never touches the file.
#pragma once

#include <cstdint>
#include <string>

class FlashFileSystem;

constexpr uint16_t kStateFileVersion = 2;
constexpr uint16_t kFlashImageVersion = 1;
constexpr uint8_t kChecksumTag = 4;

// Writes version 2, the folders with their files, the memory section and
// the checksum; the old file is replaced only when all was written. A path
// that is a symbolic link saves into the file the link names; an existing
// file keeps its permissions, and one that may not be written is refused
// (untouched). 1 or 0; hostError, when given, receives the host's errno
// value of a failed write (EACCES for a refused target), else 0.
int SaveStateFile(FlashFileSystem& fs, const std::string& path, int* hostError = nullptr);
// Replaces the storage memory (and with a memory record the main memory) by
// the file's. A version-2 file must end in its checksum record, right, with
// nothing after it; a version-1 file has none. Only a regular file is read.
// 1 or 0; on 0 the file system is as it was, except that it
// gets a fresh state when it had no main memory at all, and it records the
// failure (FlashFileSystem::LoadFailed) so that nothing saves over the file
// without the user asking.
int LoadStateFile(FlashFileSystem& fs, const std::string& path);
// Whether the file is a whole state (version 2, every record sound, the
// checksum last) as LoadStateFile would load it; nothing is loaded.
bool IsWholeStateFile(const std::string& path);
// Starts from a fresh state and loads; then makes every storage name safe
// for host file names (names that would become equal are kept apart) and
// saves the file again when any name changed. 1 or 0.
int OpenStateFile(FlashFileSystem& fs, const std::string& path);
