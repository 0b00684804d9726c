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
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

int FileLock::Acquire(const std::string& path) {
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
      Release();
      fd_ = fd;
      path_ = path;
      HeldHere().emplace_back(held.st_dev, held.st_ino);
      return kLocked;
    }
    ::close(fd);
  }
  return kNoLock;
}

bool FileLock::IsHeld(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat named {};
  const std::vector<FileId>& here = HeldHere();
  if (::fstat(fd, &named) == 0 && std::find(here.begin(), here.end(), FileId(named.st_dev, named.st_ino)) != here.end()) {
    ::close(fd);
    return false;
  }
  // A shared lock is refused only while a holder has the exclusive one; it
  // is let go at once.
  int locked = 0;
  do {
    locked = ::flock(fd, LOCK_SH | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  const bool held = locked != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  struct stat held {};
  if (::fstat(fd_, &held) == 0) {
    std::vector<FileId>& here = HeldHere();
    const auto at = std::find(here.begin(), here.end(), FileId(held.st_dev, held.st_ino));
    if (at != here.end()) here.erase(at);
  }
  // Removed while still held, so that nobody takes a lock on it meanwhile.
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}

}  // namespace platform
