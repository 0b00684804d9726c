// Reading files, and writing them so that a failed write never damages the
// file that was there before: the new contents go to a temporary file in the
// same folder, which replaces the old file only when everything was written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

// A file opened for reading bytes, with one byte of look-ahead. Only regular
// files open (a folder, FIFO or device does not, and opening never waits).
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens the file; false when it cannot be opened.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  // Reads up to count bytes; returns how many were read.
  size_t Read(void* buffer, size_t count);
  // The next byte without taking it, or -1 at the end of the file.
  int Peek();
  // Takes the next byte, or -1 at the end of the file.
  int Get();
  // Bytes between the read position and the end of the file.
  uint64_t Remaining() const;

 private:
  std::FILE* file_ = nullptr;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
};

// A file written as a whole: Open creates a temporary file next to the
// target, Commit makes it the target (replacing any old file in one rename),
// Discard (or destruction without Commit) removes it and leaves the target
// as it was. A target that is a symbolic link is followed: the file it names
// is replaced and the link kept. An existing target keeps its permission
// bits; one that is not a regular file, or that may not be written (no
// write permission for anyone, or none for this user), is refused at Open.
class SafeOutputFile {
 public:
  SafeOutputFile() = default;
  ~SafeOutputFile();
  SafeOutputFile(const SafeOutputFile&) = delete;
  SafeOutputFile& operator=(const SafeOutputFile&) = delete;

  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  // Writes all count bytes; false when they could not all be written.
  bool Write(const void* data, size_t count);
  // Flushes the data to the disk and renames the temporary file over the
  // target; false (and the target untouched) when any step failed.
  bool Commit();
  void Discard();
  // The errno value of the last failure (EACCES for a target that may not
  // be written), 0 when none.
  int Error() const { return error_; }

 private:
  std::FILE* file_ = nullptr;
  int error_ = 0;
  std::string path_;
  std::string temporaryPath_;
};

// Reads a whole file; false when it cannot be read or holds more than
// maxBytes (checked before anything is read).
bool ReadWholeFile(const std::string& path, std::string& contents, size_t maxBytes = SIZE_MAX);
// Writes a whole file through SafeOutputFile.
bool WriteWholeFile(const std::string& path, const void* data, size_t count);
bool FileExists(const std::string& path);
// Whether SafeOutputFile would refuse to replace the existing file at path
// for its permissions: nobody may write it, or this user may not. False
// for a path that names no file.
bool IsReadOnlyFile(const std::string& path);
bool RemoveFile(const std::string& path);

}  // namespace platform
