// Folders and files of the host as the flash-drive layer needs them: listing,
// creating, removing, renaming, status, descriptor-level file access and the
// confinement of a path to a root folder. Every operation returns 0 or an
// errno value (a descriptor or count on success where said); nothing throws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct EntryStatus {
  bool isFolder = false;
  bool isLink = false;      // the entry itself is a symbolic link (not followed)
  bool readOnly = false;    // the owner may not write it
  bool isSpecial = false;   // neither a folder nor a regular file (a device, a pipe, a socket)
  uint64_t size = 0;
};

struct FolderEntry {
  std::string name;
  EntryStatus status;
};

// Status of the entry; followLinks decides whether a symbolic link is
// followed. 0 or an errno value (ENOENT when missing).
int StatEntry(const std::string& path, EntryStatus& status, bool followLinks);

// The names in a folder, "." and ".." first, then the others sorted by
// name. Links are reported as themselves (isLink), never followed.
int ListFolder(const std::string& path, std::vector<FolderEntry>& entries);

int MakeFolder(const std::string& path);
// True when this process may create and replace files in the folder.
bool CanWriteInFolder(const std::string& path);
int RemoveFolder(const std::string& path);
// Removes a file or a symbolic link (never what a link points to).
int RemoveFileEntry(const std::string& path);
// Renames without ever replacing an existing target (EEXIST).
int RenameEntryNoReplace(const std::string& oldPath, const std::string& newPath);
// Gives or takes the owner's write permission.
int SetReadOnly(const std::string& path, bool readOnly);

// Descriptor-level access. OpenDescriptor returns a descriptor (0 or above)
// or the negated errno value; it opens regular files only (EISDIR for a
// folder, EINVAL for a FIFO, device or socket) and never waits.
enum class OpenMode { kRead, kWrite, kReadWrite, kCreateTruncate };
int OpenDescriptor(const std::string& path, OpenMode mode);
int CloseDescriptor(int descriptor);
// Byte counts (0 or above) or negated errno values.
int64_t ReadDescriptor(int descriptor, void* buffer, uint32_t count);
int64_t WriteDescriptor(int descriptor, const void* buffer, uint32_t count);
// whence 0 from the start, 1 from the current position, 2 from the end.
int64_t SeekDescriptor(int descriptor, int64_t offset, int whence);
int64_t DescriptorLength(int descriptor);

// The canonical form of an existing folder (symbolic links resolved), or ""
// when it does not exist or cannot be resolved.
std::string CanonicalFolder(const std::string& path);
// The path of a file with symbolic links resolved: the canonical form of the
// file when it exists, else its canonical folder joined with its name; the
// path as given when neither can be resolved.
std::string ResolvedFilePath(const std::string& path);

// Joins the components onto the canonical root, resolving every symbolic
// link met on the way (the last one only when followLast is set) and
// refusing, with EACCES, a link that leads outside the root or cannot be
// resolved. Components that do not exist yet are appended as they are.
// The components must be plain names (no "", ".", ".." or "/").
int ConfinePath(const std::string& canonicalRoot, const std::vector<std::string>& components, bool followLast,
                std::string& out);

// True when path equals root or lies below it (both canonical).
bool IsInsideFolder(const std::string& canonicalRoot, const std::string& path);

}  // namespace platform
