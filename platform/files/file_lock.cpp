#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The lock files this process holds (device and inode): a question about a
// lock is never answered by the asker's own. Never destroyed, since locks
// kept in static objects are let go while the program exits.
using FileId = std::pair<dev_t, ino_t>;
std::vector<FileId>& HeldHere() {
  static auto* held = new std::vector<FileId>();
  return *held;
}

}  // namespace

FileLock::~FileLock() { Release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      guardedFd_(std::exchange(other.guardedFd_, -1)),
      path_(std::move(other.path_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    guardedFd_ = std::exchange(other.guardedFd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

namespace {

// A lock that fails only while another holder keeps it, retried when a
// signal interrupts it: 0 taken, EWOULDBLOCK held elsewhere, else errno.
int TryFlock(int fd, int how) {
  int locked = 0;
  do {
    locked = ::flock(fd, how | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  return locked == 0 ? 0 : errno;
}

bool HeldByThisProcess(int fd) {
  struct stat named {};
  const std::vector<FileId>& here = HeldHere();
  return ::fstat(fd, &named) == 0 &&
         std::find(here.begin(), here.end(), FileId(named.st_dev, named.st_ino)) != here.end();
}

void ForgetHeldHere(int fd) {
  struct stat held {};
  if (::fstat(fd, &held) != 0) return;
  std::vector<FileId>& here = HeldHere();
  const auto at = std::find(here.begin(), here.end(), FileId(held.st_dev, held.st_ino));
  if (at != here.end()) here.erase(at);
}

// The exclusive lock of an existing file itself: its descriptor, -1 when
// the file cannot be opened (it does not exist yet: nothing to guard), or
// -2 when another holder has it.
int LockGuardedFile(const std::string& guarded) {
  if (guarded.empty()) return -1;
  const int fd = ::open(guarded.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  if (HeldByThisProcess(fd)) {
    ::close(fd);
    return -1;
  }
  const int failed = TryFlock(fd, LOCK_EX);
  if (failed != 0) {
    ::close(fd);
    return failed == EWOULDBLOCK ? -2 : -1;
  }
  struct stat held {};
  if (::fstat(fd, &held) == 0) HeldHere().emplace_back(held.st_dev, held.st_ino);
  return fd;
}

}  // namespace

int FileLock::Acquire(const std::string& path, const std::string& guarded) {
  if (fd_ >= 0 && path == path_) return kLocked;
  // A holder that lets go removes the file: a lock taken on a file that was
  // removed (or replaced) meanwhile is no lock of the path, so it is taken
  // again on the file the path names now.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return kNoLock;
    int locked = 0;
    do {
      locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      const bool busy = errno == EWOULDBLOCK;
      ::close(fd);
      return busy ? kBusy : kNoLock;
    }
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      const int guardedFd = LockGuardedFile(guarded);
      if (guardedFd == -2) {
        // The file is held under another of its names: the lock file made
        // here is removed again while still held.
        ::unlink(path.c_str());
        ::close(fd);
        return kBusy;
      }
      Release();
      fd_ = fd;
      guardedFd_ = guardedFd;
      path_ = path;
      HeldHere().emplace_back(held.st_dev, held.st_ino);
      return kLocked;
    }
    ::close(fd);
  }
  return kNoLock;
}

bool FileLock::IsHeld(const std::string& path, const std::string& guarded) {
  // A shared lock is refused only while a holder has the exclusive one; it
  // is let go at once.
  auto heldElsewhere = [](const std::string& file, int flags) {
    if (file.empty()) return false;
    const int fd = ::open(file.c_str(), flags | O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const bool held = !HeldByThisProcess(fd) && TryFlock(fd, LOCK_SH) == EWOULDBLOCK;
    ::close(fd);
    return held;
  };
  return heldElsewhere(path, O_NOFOLLOW) || heldElsewhere(guarded, 0);
}

void FileLock::Release() {
  if (fd_ < 0) return;
  ForgetHeldHere(fd_);
  if (guardedFd_ >= 0) {
    ForgetHeldHere(guardedFd_);
    ::close(guardedFd_);
    guardedFd_ = -1;
  }
  // Removed while still held, so that nobody takes a lock on it meanwhile.
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}

}  // namespace platform
