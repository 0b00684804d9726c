/*
 * Reads regular files through a counted position and replaces files whole. SafeOutputFile writes
 * to a temporary file beside the target; Commit renames it over the target, and a failure or a
 * missing Commit removes it, leaving the old contents in place. The whole-file helpers are built
 * on these two classes.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {

InputFile::~InputFile() { Close(); }

bool InputFile::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) return false;
  struct stat info {};
  // fopen can open a directory for reading, so the type is checked on the open descriptor.
  if (fstat(fileno(file_), &info) != 0 || !S_ISREG(info.st_mode)) {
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
  // The byte goes back into the stream, so position_ stays as it was.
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

// A file that grew after Open can be read past size_: size 10, position 12 gives 0, not a wrapped
// huge number.
uint64_t InputFile::Remaining() const { return position_ < size_ ? size_ - position_ : 0; }

SafeOutputFile::~SafeOutputFile() { Discard(); }

bool SafeOutputFile::Open(const std::string& path) {
  Discard();
  path_ = path;
  // Same directory as the target, since rename cannot cross file systems.
  std::string pattern = path + ".tmpXXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int descriptor = mkstemp(name.data());
  if (descriptor < 0) return false;
  file_ = fdopen(descriptor, "wb");
  if (file_ == nullptr) {
    close(descriptor);
    unlink(name.data());
    return false;
  }
  temporaryPath_ = name.data();
  // mkstemp creates the file readable by its owner only; give it the usual
  // permissions of a new file.
  mode_t mask = umask(0);
  umask(mask);
  // A umask of 022 gives 0644.
  fchmod(descriptor, 0666 & ~mask);
  return true;
}

bool SafeOutputFile::Write(const void* data, size_t count) {
  if (file_ == nullptr) return false;
  if (count == 0) return true;
  return std::fwrite(data, 1, count, file_) == count;
}

bool SafeOutputFile::Commit() {
  if (file_ == nullptr) return false;
  // The data reaches the disk before the rename makes it visible under the real name.
  bool ok = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
  // fclose stands first so that the stream is closed even when flushing failed.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (ok) ok = std::rename(temporaryPath_.c_str(), path_.c_str()) == 0;
  if (!ok) unlink(temporaryPath_.c_str());
  temporaryPath_.clear();
  return ok;
}

void SafeOutputFile::Discard() {
  // After Commit file_ is null, so the destructor removes nothing.
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
  unlink(temporaryPath_.c_str());
  temporaryPath_.clear();
}

bool ReadWholeFile(const std::string& path, std::string& contents) {
  InputFile file;
  if (!file.Open(path)) return false;
  contents.assign(static_cast<size_t>(file.Remaining()), '\0');
  // An empty file succeeds with 0 == 0; one that shrank since Open fails.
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
