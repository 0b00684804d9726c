/*
 * Reads files through a buffered stream and saves them by building a temporary sibling that a
 * rename puts in the target's place. Both classes treat a non-null file_ as their open state, and
 * their destructors close what is still open. A save runs Open, then Write as often as needed,
 * then Commit; leaving before Commit ends in Discard. The whole-file helpers chain these steps and
 * turn a failure into false.
 */
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/files/folders.h"
#include "platform/files/write_fault.h"

namespace platform {

InputFile::~InputFile() { Close(); }

bool InputFile::Open(const std::string& path) {
  Close();
  int descriptor = OpenDescriptor(path, OpenMode::kRead);
  if (descriptor < 0) return false;
  file_ = fdopen(descriptor, "rb");
  if (file_ == nullptr) {
    // Until fdopen succeeds the bare descriptor has to be closed by hand; afterwards the stream
    // owns it, so the fstat failure below goes through Close() instead.
    close(descriptor);
    return false;
  }
  struct stat info {};
  if (fstat(descriptor, &info) != 0) {
    Close();
    return false;
  }
  size_ = static_cast<uint64_t>(info.st_size);
  position_ = 0;
  return true;
}

void InputFile::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  size_ = position_ = 0;
}

size_t InputFile::Read(void* buffer, size_t count) {
  if (file_ == nullptr || count == 0) return 0;
  size_t got = std::fread(buffer, 1, count, file_);
  position_ += got;
  return got;
}

int InputFile::Peek() {
  if (file_ == nullptr) return -1;
  int c = std::fgetc(file_);
  if (c == EOF) return -1;
  std::ungetc(c, file_);
  return c;
}

int InputFile::Get() {
  if (file_ == nullptr) return -1;
  int c = std::fgetc(file_);
  if (c == EOF) return -1;
  ++position_;
  return c;
}

// size_ is the length at Open, so reading a file that has grown since can carry position_ past it:
// with size 10 and position 12 the unsigned subtraction would wrap to a huge number, so 0 is
// returned.
uint64_t InputFile::Remaining() const { return position_ < size_ ? size_ - position_ : 0; }

SafeOutputFile::~SafeOutputFile() { Discard(); }

namespace {

// The file a path names for writing: symbolic links on the last component
// are followed (a relative link from the folder that holds it), so that
// saving replaces the file a link names and keeps the link. 0 or an errno
// value.
int FollowLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0;; ++hops) {
    struct stat info {};
    // A path that names nothing yet ends the walk as a success, so a new file can be created
    // there, even where a dangling link points.
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    if (hops == 40) return ELOOP;
    std::vector<char> link(PATH_MAX + 1);
    ssize_t length = readlink(target.c_str(), link.data(), link.size() - 1);
    if (length < 0) return errno;
    if (length == 0) return ENOENT;
    std::string named(link.data(), static_cast<size_t>(length));
    size_t slash = target.rfind('/');
    // A link /a/b/l that holds ../c becomes /a/b/../c; when target has no slash, the link's text
    // already is relative to the current folder.
    if (named[0] != '/' && slash != std::string::npos) named = target.substr(0, slash + 1) + named;
    target = named;
  }
}

bool PermitsWriting(const std::string& path, const struct stat& info) {
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), W_OK) == 0;
}

}  // namespace

bool IsReadOnlyFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return !PermitsWriting(path, info);
}

bool SafeOutputFile::Open(const std::string& path) {
  Discard();
  error_ = 0;
  if (WriteFaultIsReadOnly()) {
    error_ = WriteFault();
    return false;
  }
  std::string target;
  if (int error = FollowLinks(path, target)) {
    error_ = error;
    return false;
  }
  // A new file gets the usual permissions; a file saved over keeps its own.
  mode_t mask = umask(0);
  // umask reports the mask only while setting a new one, so the old value goes straight back. A
  // mask of 022 gives a new file 0666 & ~022 = 0644.
  umask(mask);
  mode_t mode = 0666 & ~mask;
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      error_ = EISDIR;
      return false;
    }
    if (!S_ISREG(info.st_mode)) {
      error_ = EINVAL;
      return false;
    }
    // A file nobody may write is refused even where the user could override
    // that (the superuser): it was made read-only to keep it as it is.
    if (!PermitsWriting(target, info)) {
      error_ = EACCES;
      return false;
    }
    mode = info.st_mode & 07777;
  }
  std::string pattern = target + ".tmpXXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  // mkstemp writes the name it chose over the X's, hence the writable copy with its own
  // terminator.
  name.push_back('\0');
  int descriptor = mkstemp(name.data());
  if (descriptor < 0) {
    error_ = errno;
    return false;
  }
  file_ = fdopen(descriptor, "wb");
  if (file_ == nullptr) {
    error_ = errno;
    close(descriptor);
    unlink(name.data());
    return false;
  }
  path_ = target;
  temporaryPath_ = name.data();
  // mkstemp creates the file readable by its owner only.
  fchmod(descriptor, mode);
  return true;
}

bool SafeOutputFile::Write(const void* data, size_t count) {
  if (file_ == nullptr) return false;
  if (count == 0) return true;
  if (WriteFault() != 0) {
    error_ = WriteFault();
    return false;
  }
  if (std::fwrite(data, 1, count, file_) == count) return true;
  error_ = errno;
  return false;
}

bool SafeOutputFile::Commit() {
  if (file_ == nullptr) return false;
  // The stream's buffer goes to the kernel and then to the disk before the rename, so the target's
  // name is not moved to contents still waiting to be written.
  bool ok = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
  if (!ok) error_ = errno;
  if (std::fclose(file_) != 0 && ok) {
    error_ = errno;
    ok = false;
  }
  // fclose ends the stream even when it fails, so the pointer is cleared either way and a later
  // Discard finds nothing to do.
  file_ = nullptr;
  if (ok && std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
    error_ = errno;
    ok = false;
  }
  if (!ok) unlink(temporaryPath_.c_str());
  temporaryPath_.clear();
  return ok;
}

void SafeOutputFile::Discard() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
  unlink(temporaryPath_.c_str());
  temporaryPath_.clear();
}

bool ReadWholeFile(const std::string& path, std::string& contents, size_t maxBytes) {
  InputFile file;
  if (!file.Open(path) || file.Remaining() > maxBytes) return false;
  contents.assign(static_cast<size_t>(file.Remaining()), '\0');
  // The count was fixed at Open, so a file that shrank meanwhile reads short and gives false, with
  // contents already overwritten.
  return file.Read(contents.data(), contents.size()) == contents.size();
}

bool WriteWholeFile(const std::string& path, const void* data, size_t count) {
  SafeOutputFile file;
  return file.Open(path) && file.Write(data, count) && file.Commit();
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

}  // namespace platform
