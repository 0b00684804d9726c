/*
 * Wraps the system's file calls for single entries, open descriptors and paths, keeping no state
 * between calls. Listing builds on StatEntry, so a link in a folder is described as itself. The
 * path functions rest on realpath: CanonicalFolder yields the kind of root that ConfinePath
 * expects, and ConfinePath checks each link it resolves with IsInsideFolder.
 */
#include "platform/files/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/files/write_fault.h"

namespace platform {

namespace {

void FillStatus(const struct stat& info, bool isLink, EntryStatus& status) {
  status.isFolder = S_ISDIR(info.st_mode);
  status.isLink = isLink;
  status.readOnly = (info.st_mode & S_IWUSR) == 0;
  status.isSpecial = !S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode);
  status.size = static_cast<uint64_t>(info.st_size);
}

}  // namespace

int StatEntry(const std::string& path, EntryStatus& status, bool followLinks) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return errno;
  // Noted before stat overwrites info with the link's target: a followed link to a folder comes
  // out with both isLink and isFolder set.
  bool isLink = S_ISLNK(info.st_mode);
  if (isLink && followLinks && stat(path.c_str(), &info) != 0) return errno;
  FillStatus(info, isLink, status);
  return 0;
}

int ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
  entries.clear();
  DIR* folder = opendir(path.c_str());
  if (folder == nullptr) return errno;
  std::vector<FolderEntry> others;
  while (dirent* entry = readdir(folder)) {
    FolderEntry found;
    found.name = entry->d_name;
    if (found.name == "." || found.name == "..") continue;
    if (StatEntry(path + "/" + found.name, found.status, false) != 0) continue;  // vanished meanwhile
    others.push_back(std::move(found));
  }
  closedir(folder);
  // Names compare byte by byte, so "B" comes before "a". The dot entries are put in front
  // separately, because a name such as "!x" would sort ahead of them.
  std::sort(others.begin(), others.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  for (const char* dots : {".", ".."}) {
    FolderEntry entry;
    entry.name = dots;
    entry.status.isFolder = true;
    entries.push_back(entry);
  }
  for (auto& entry : others) entries.push_back(std::move(entry));
  return 0;
}

bool CanWriteInFolder(const std::string& path) {
  if (WriteFaultIsReadOnly()) return false;
  struct stat info;
  // Making or replacing an entry needs search permission on the folder as well as write
  // permission, hence X_OK.
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && access(path.c_str(), W_OK | X_OK) == 0;
}

int MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0755) == 0 ? 0 : errno; }

int RemoveFolder(const std::string& path) { return rmdir(path.c_str()) == 0 ? 0 : errno; }

int RemoveFileEntry(const std::string& path) { return unlink(path.c_str()) == 0 ? 0 : errno; }

int RenameEntryNoReplace(const std::string& oldPath, const std::string& newPath) {
  if (renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two errors mean the flag or the call itself is not supported; another one, such as
  // EEXIST, is the final answer.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without the no-replace flag: check, then rename.
  struct stat info;
  // lstat rather than stat, so that a dangling link at the new name counts as an existing target
  // too.
  if (lstat(newPath.c_str(), &info) == 0) return EEXIST;
  return rename(oldPath.c_str(), newPath.c_str()) == 0 ? 0 : errno;
}

int SetReadOnly(const std::string& path, bool readOnly) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return errno;
  mode_t mode = info.st_mode & 07777;
  // Taking the permission clears it for everyone, while giving it back restores the owner's alone:
  // 0664 becomes 0444, then 0644.
  mode = readOnly ? (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
  return chmod(path.c_str(), mode) == 0 ? 0 : errno;
}

int OpenDescriptor(const std::string& path, OpenMode mode) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::kRead: flags |= O_RDONLY; break;
    case OpenMode::kWrite: flags |= O_WRONLY; break;
    case OpenMode::kReadWrite: flags |= O_RDWR; break;
    case OpenMode::kCreateTruncate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
  }
  // Opened without waiting (a FIFO would wait for its other end forever),
  // then kept only when it is a regular file.
  int descriptor = open(path.c_str(), flags | O_NONBLOCK, S_IRUSR | S_IWUSR);
  if (descriptor < 0) return -errno;
  struct stat info {};
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    // info starts zeroed and a successful fstat sets file type bits, so a mode of 0 means fstat
    // failed and errno holds the reason. The value is taken before close, which may change errno.
    int error = info.st_mode == 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    close(descriptor);
    return -error;
  }
  int status = fcntl(descriptor, F_GETFL);
  // Waiting was to be avoided while opening; the descriptor handed out has ordinary blocking
  // behaviour.
  if (status >= 0) fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK);
  return descriptor;
}

int CloseDescriptor(int descriptor) { return close(descriptor) == 0 ? 0 : errno; }

int64_t ReadDescriptor(int descriptor, void* buffer, uint32_t count) {
  uint32_t total = 0;
  while (total < count) {
    ssize_t got = read(descriptor, static_cast<char*>(buffer) + total, count - total);
    if (got < 0) {
      if (errno == EINTR) continue;
      return -errno;
    }
    // The end of the file gives a short count, not an error: asking for 100 bytes with 60 left
    // returns 60. A read error returns the negated errno even when earlier rounds delivered bytes.
    if (got == 0) break;
    total += static_cast<uint32_t>(got);
  }
  return total;
}

int64_t WriteDescriptor(int descriptor, const void* buffer, uint32_t count) {
  uint32_t total = 0;
  while (total < count) {
    ssize_t put = write(descriptor, static_cast<const char*>(buffer) + total, count - total);
    if (put < 0) {
      if (errno == EINTR) continue;
      return -errno;
    }
    total += static_cast<uint32_t>(put);
  }
  return total;
}

int64_t SeekDescriptor(int descriptor, int64_t offset, int whence) {
  // A whence other than 1 or 2 counts from the start.
  int how = whence == 1 ? SEEK_CUR : whence == 2 ? SEEK_END : SEEK_SET;
  off_t at = lseek(descriptor, static_cast<off_t>(offset), how);
  return at >= 0 ? static_cast<int64_t>(at) : -errno;
}

int64_t DescriptorLength(int descriptor) {
  struct stat info;
  if (fstat(descriptor, &info) != 0) return -errno;
  return static_cast<int64_t>(info.st_size);
}

std::string CanonicalFolder(const std::string& path) {
  if (path.empty()) return std::string();
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return std::string();
  std::string result = resolved;
  std::free(resolved);
  struct stat info;
  // realpath resolves files as well, so the result still has to prove to be a folder.
  if (stat(result.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::string();
  return result;
}

std::string ResolvedFilePath(const std::string& path) {
  if (path.empty()) return path;
  if (char* resolved = realpath(path.c_str(), nullptr)) {
    std::string result = resolved;
    std::free(resolved);
    return result;
  }
  const size_t slash = path.find_last_of('/');
  // For a file not there yet, "new.txt" is looked up in ".", "/new.txt" in "/" and "/a/new.txt" in
  // "/a". A path ending in a slash leaves no name and is returned as given.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string canonical = CanonicalFolder(folder);
  if (canonical.empty() || name.empty()) return path;
  return canonical == "/" ? "/" + name : canonical + "/" + name;
}

bool IsInsideFolder(const std::string& canonicalRoot, const std::string& path) {
  if (canonicalRoot.empty()) return false;
  if (path == canonicalRoot) return true;
  // The root folder needs its own case, because its slash is already part of the prefix and the
  // test below looks for another one after it.
  if (canonicalRoot == "/") return !path.empty() && path[0] == '/';
  // The slash after the prefix keeps "/database" from passing as inside "/data"; the size test
  // comes first so that this index exists.
  return path.size() > canonicalRoot.size() && path.compare(0, canonicalRoot.size(), canonicalRoot) == 0 &&
         path[canonicalRoot.size()] == '/';
}

int ConfinePath(const std::string& canonicalRoot, const std::vector<std::string>& components, bool followLast,
                std::string& out) {
  std::string current = canonicalRoot;
  for (size_t i = 0; i < components.size(); ++i) {
    const std::string& part = components[i];
    if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos) return EINVAL;
    std::string next = current == "/" ? "/" + part : current + "/" + part;
    struct stat info;
    bool last = i + 1 == components.size();
    // A missing entry fails lstat and is appended as it is. A link in last place stays unresolved
    // without followLast, so the caller can act on the link itself.
    if (lstat(next.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && (!last || followLast)) {
      char* resolved = realpath(next.c_str(), nullptr);
      if (resolved == nullptr) return EACCES;  // a dangling link could lead anywhere
      std::string target = resolved;
      std::free(resolved);
      if (!IsInsideFolder(canonicalRoot, target)) return EACCES;
      // The walk goes on from the resolved place: under root /m, a link x to /m/d makes the next
      // component y into /m/d/y, while a link to /etc has already ended in EACCES.
      next = target;
    }
    current = next;
  }
  // Written on success alone, so a refused path leaves out unchanged; an empty component list
  // gives the root.
  out = current;
  return 0;
}

}  // namespace platform
