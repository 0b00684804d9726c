// One calculator at a time keeps a state file: for as long as it runs, its
// holder has the lock of the hidden lock file ".NAME.lock" beside it (NAME
// and its folder those of the file with symbolic links resolved) and a lock
// on the file itself, so that another name of the same file (a hard link)
// finds it held too. Every path that opens a state file as its calculator or
// writes one asks here first; a file another calculator holds is neither
// read as one's own nor written (its contents are that calculator's to save).
#pragma once

#include <string>

#include "platform/files/file_lock.h"

// The lock file of a state file.
std::string StateFileLockPath(const std::string& path);
// Takes the lock of the state file at path for the holder: false when
// another calculator holds it, and the holder keeps the lock it had (a lock
// file that cannot be made locks nothing and answers true).
bool LockStateFile(const std::string& path, platform::FileLock* lock);
// Whether another calculator has the lock of the state file at path now
// (this program's own lock is not counted).
bool IsStateFileHeld(const std::string& path);
// What a refusal says: "The state file is in use by another calculator: PATH".
std::string StateFileInUseText(const std::string& path);
