// An exclusive lock that one process at a time holds on a lock file, for as
// long as the lock object lives. The holder removes the lock file when it
// lets the lock go; a holder that ends without doing so (killed) still
// drops the lock, which the operating system releases with the process's
// descriptors, and the file left behind is taken over by the next holder.
#pragma once

#include <string>

namespace platform {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;

  // The answers of Acquire.
  static constexpr int kLocked = 1;   // the lock is this object's now
  static constexpr int kBusy = 0;     // another holder has it
  static constexpr int kNoLock = -1;  // the lock file cannot be made or opened

  // Takes the lock on the file at path (made when missing, never through a
  // link), without waiting. A lock held before is released once the new one
  // is taken, and kept when it is not (kBusy, kNoLock). When guarded names
  // an existing file, that file itself is locked as well, so that each of
  // its names (a hard link in another folder, with a lock file of its own)
  // finds it held: kBusy when another holder has it.
  int Acquire(const std::string& path, const std::string& guarded = std::string());
  // Whether another holder has the lock on the file at path now, or on the
  // guarded file itself, without taking it: a lock of this process is not
  // counted, nor a lock file left by a holder that was killed.
  static bool IsHeld(const std::string& path, const std::string& guarded = std::string());
  // Removes the lock file and lets the lock go.
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  int guardedFd_ = -1;  // the guarded file's own lock, -1 without one
  std::string path_;
};

}  // namespace platform
