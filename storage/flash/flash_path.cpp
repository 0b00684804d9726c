/*
 * Carries out the file operations of the flash drive on host files below one home folder. A path
 * is checked for length and drive kind, then MapPath splits it and confines it to the home folder,
 * and the platform calls work on the host path that results. Open files are handed out as numbers
 * that combine the drive kind with the host descriptor, and a descriptor is accepted only while it
 * is in a set shared by the whole process. While base_ is empty no path can be mapped; Reset(1)
 * fills it from the home folder setting. Host errors are returned as flash codes.
 */
#include "storage/flash/flash_path.h"

#include <cerrno>
#include <cstring>
#include <set>

#include "platform/files/files.h"
#include "storage/flash/home_folder.h"
#include "storage/files/flash_file_system.h"

namespace {

constexpr char kFlashPrefix[] = "\\\\fls0\\";
constexpr size_t kFlashPrefixLength = 7;
// Both limits count the path without its flash prefix.
constexpr size_t kMaxFolderPathBytes = 244;
constexpr size_t kMaxFilePathBytes = 256;
// Bits 24 to 27 of a handle hold the drive kind and the remaining bits the descriptor. With a kind
// of 1, descriptor 5 would give 0x01000005.
constexpr uint32_t kKindBits = 0x0F000000;
constexpr int kKindShift = 24;

// This setting is shared by the whole process. While it is nonzero, DeleteEntry refuses a
// read-only file; DeletePairedFile clears it for a single deletion.
int protectReadOnly = 1;

// Descriptors opened through the layer: a handle that names any other
// descriptor of the process is refused rather than used.
std::set<int>& OpenDescriptors() {
  static std::set<int> descriptors;
  return descriptors;
}

bool HasFlashPrefix(const std::string& path) { return path.compare(0, kFlashPrefixLength, kFlashPrefix) == 0; }

// The descriptor of a handle of the flash drive, or a code.
int DescriptorOf(int32_t handle, int32_t* descriptor) {
  uint32_t kind = (static_cast<uint32_t>(handle) & kKindBits) >> kKindShift;
  // The sign test catches the code of a failed open that is passed on as a handle: a negative
  // number has its upper bits set and could look like some drive kind.
  if (handle < 0 || (kind != kDriveFlash && kind != kDriveHost)) return kFlashNotOnDrive;
  *descriptor = static_cast<int32_t>(static_cast<uint32_t>(handle) & ~kKindBits);
  if (OpenDescriptors().count(*descriptor) == 0) return kFlashBadHandle;
  return 0;
}

bool IsHiddenName(const std::string& name) { return !name.empty() && name[0] == '.' && name != "." && name != ".."; }

// Folders nested deeper than this are not walked when a tree is deleted: a
// flash path is at most a few hundred bytes, so only a host folder that
// leads back into itself gets this deep.
constexpr int kMaxDeleteDepth = 256;

// Deletes a host folder with everything in it (links are removed, never
// followed); the first file that cannot be removed ends it with its code.
int DeleteTree(const std::string& folder, int depth = 0) {
  if (depth > kMaxDeleteDepth) return kFlashOtherFailure;
  std::vector<platform::FolderEntry> entries;
  if (platform::ListFolder(folder, entries) != 0) return kFlashCannotSearch;
  for (const auto& entry : entries) {
    if (entry.name == "." || entry.name == "..") continue;
    std::string path = folder + "/" + entry.name;
    if (entry.status.isFolder && !entry.status.isLink) {
      // The result of a subfolder is not looked at here. Whatever stays behind in it makes
      // RemoveFolder fail on this folder, and that failure is what the caller gets.
      DeleteTree(path, depth + 1);
      continue;
    }
    if (!entry.status.isLink) platform::SetReadOnly(path, false);
    if (int error = platform::RemoveFileEntry(path)) return FlashCodeFromHostError(error);
  }
  platform::SetReadOnly(folder, false);
  if (int error = platform::RemoveFolder(folder)) return FlashCodeFromHostError(error);
  return 0;
}

// The longest path below a folder, for the length check of a folder rename:
// false when any file's path, re-rooted at newRoot, reaches 265 bytes.
bool TreeFitsUnder(const std::string& folder, const std::string& newRoot, int depth) {
  std::vector<platform::FolderEntry> entries;
  // A folder that cannot be listed does not hold up the rename.
  if (platform::ListFolder(folder, entries) != 0) return true;
  for (const auto& entry : entries) {
    if (entry.name == "." || entry.name == "..") continue;
    std::string moved = newRoot + "/" + entry.name;
    // One byte is kept for the terminating zero.
    if (moved.size() + 1 > kFlashPathChars) return false;
    // Links are not entered, and the walk goes no deeper than 128 levels, which bounds the
    // recursion when a host folder leads back into itself.
    if (entry.status.isFolder && !entry.status.isLink && depth < 128 &&
        !TreeFitsUnder(folder + "/" + entry.name, moved, depth + 1))
      return false;
  }
  return true;
}

std::string NameWithoutControls(const std::string& name) {
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 32 || c == 127) {
      static const char kDigits[] = "0123456789ABCDEF";
      // The name ends at its first control character, shown as two hex digits: "a", a tab and "b"
      // become "a_09", without the "b".
      return name.substr(0, i) + "_" + kDigits[c >> 4] + kDigits[c & 15];
    }
  }
  return name;
}

}  // namespace

FlashFind::FlashFind() = default;
FlashFind::~FlashFind() = default;

// The path must be canonical, since only then is the comparison with "/" enough to recognise the
// root. An empty path means that the home folder could not be resolved.
bool IsHomeFolderSafeToClear(const std::string& canonicalHome) {
  return !canonicalHome.empty() && canonicalHome != "/";
}

void SetProtectReadOnly(int flag) { protectReadOnly = flag; }
int ProtectReadOnly() { return protectReadOnly; }

void FlashPath::Reset(int mode) {
  // Clearing comes first, so any mode but 1, an empty home folder or one that is too long leaves
  // base_ empty, and SplitFlashPath then refuses every path.
  base_.clear();
  if (mode != 1) return;
  std::string home = GetHomeFolder();
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  // Two bytes are kept for the slash added below and the terminating zero.
  if (home.empty() || home.size() + 2 > kBaseBytes) return;
  // A filled base_ ends in exactly one slash: "/home/x//" becomes "/home/x/", and the root stays
  // "/".
  base_ = home == "/" ? home : home + "/";
}

int FlashPath::GetDriveKind(const char16_t* path) {
  std::string text;
  NarrowText(path, kFlashPathChars, text);
  // The leading double backslash is optional for the flash drive, so "\\fls0\a" and "fls0\a" give
  // the same kind. Other paths with a double backslash, and those like "C:\a", count as host
  // paths.
  size_t at = text.compare(0, 2, "\\\\") == 0 ? 2 : 0;
  if (text.compare(at, 4, "fls0") == 0) return kDriveFlash;
  // The comparison below starts at offset 1 or 3, and std::string::compare throws when the start
  // lies past the end. Three bytes are enough for both.
  if (text.size() < 3) return kDriveInvalid;
  if (text.compare(at + 1, 2, ":\\") == 0 || at == 2) return kDriveHost;
  return kDriveInvalid;
}

int FlashPath::CheckPathLength(const char16_t* path, int folderFlag) {
  std::string text;
  if (!NarrowText(path, kFlashPathChars, text)) return kFlashPathTooLong;
  size_t length = HasFlashPrefix(text) ? text.size() - kFlashPrefixLength : text.size();
  // The limits themselves are still allowed: a folder path of 244 bytes after the prefix passes
  // and one of 245 is refused.
  return length > (folderFlag ? kMaxFolderPathBytes : kMaxFilePathBytes) ? kFlashPathTooLong : 0;
}

int FlashPath::GetFreeSpace(const char16_t* device, uint32_t* freeBytes) {
  int kind = GetDriveKind(device);
  if (kind == kDriveFlash) {
    *freeBytes = kFlashDriveFreeSpace;
    return 0;
  }
  if (kind == kDriveHost) {
    *freeBytes = kHostPathFreeSpace;
    return 0;
  }
  return kFlashNotOnDrive;
}

int FlashPath::RequireFlashDrive(const char16_t* device) {
  return GetDriveKind(device) == kDriveFlash ? 0 : kFlashNotOnDrive;
}

int FlashPath::SplitFlashPath(const char16_t* path, std::string& home, std::vector<std::string>& components) const {
  std::string text;
  if (!NarrowText(path, kFlashPathChars, text)) return kFlashPathTooLong;
  // A host path carries single bytes: a character from U+0100 up would be
  // narrowed to another (a NUL among them), so such a name is refused.
  for (size_t i = 0; i < text.size(); ++i)
    if (path[i] > 0xFF || text[i] == '\0') return kFlashInvalidName;
  // Only the flash prefix leads to the host, and only into the home folder.
  if (!HasFlashPrefix(text)) return kFlashInvalidName;
  if (base_.empty()) return kFlashPathTooLong;
  std::string rest = text.substr(kFlashPrefixLength);
  // Base and rest together have to leave room for the terminating zero.
  if (base_.size() + rest.size() >= kFlashPathChars) return kFlashPathTooLong;
  home = platform::CanonicalFolder(base_);
  if (home.empty()) return kFlashNotFound;
  components.clear();
  // One trailing separator is dropped, so "a\" names the folder "a". With two of them an empty
  // component remains, and the loop refuses it.
  if (!rest.empty() && (rest.back() == '\\' || rest.back() == '/')) rest.pop_back();
  size_t start = 0;
  // An empty rest leaves no components, which stands for the home folder itself. A rest of
  // "a\b.txt" gives "a" and "b.txt".
  while (!rest.empty()) {
    size_t end = rest.find_first_of("\\/", start);
    std::string part = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Dot components are refused rather than resolved, so a path cannot climb out of the home
    // folder by its text; links are left to ConfinePath.
    if (part.empty() || part == "." || part == ".." || part.find(':') != std::string::npos) return kFlashInvalidName;
    components.push_back(part);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return 0;
}

// The followLast flag decides about a link in the last component. Opening, creating and asking for
// information follow it to its target, while deleting and renaming pass false and act on the link
// itself.
int FlashPath::MapPath(const char16_t* path, bool followLast, std::string& host) const {
  std::string home;
  std::vector<std::string> components;
  if (int code = SplitFlashPath(path, home, components)) return code;
  int error = platform::ConfinePath(home, components, followLast, host);
  if (error == EACCES) return kFlashAccessDenied;
  if (error != 0) return kFlashInvalidName;
  return 0;
}

// ---- Handles ----

int32_t FlashPath::OpenFile(const char16_t* path, int mode, int) {
  if (int code = CheckPathLength(path, 0)) return code;
  int kind = GetDriveKind(path);
  // A host path gets through this test but still ends with kFlashInvalidName in MapPath, which
  // accepts the flash prefix only.
  if (kind != kDriveFlash && kind != kDriveHost) return kFlashNotOnDrive;
  std::string host;
  if (int code = MapPath(path, true, host)) return code;
  platform::EntryStatus status;
  // A host can let a folder be opened for reading, so folders are turned away first. If the entry
  // cannot be examined, the open below reports the reason.
  if (platform::StatEntry(host, status, true) == 0 && status.isFolder) return kFlashAccessDenied;
  platform::OpenMode how = (mode == 1 || mode == 128) ? platform::OpenMode::kRead
                           : mode == 2                ? platform::OpenMode::kWrite
                                                      : platform::OpenMode::kReadWrite;
  int descriptor = platform::OpenDescriptor(host, how);
  // The platform calls return a failure as a negated error number, hence the change of sign.
  if (descriptor < 0) return FlashCodeFromHostError(-descriptor);
  // A descriptor that reaches into the kind bits could not be recovered from the handle, so it is
  // closed again and reported as too many open files.
  if (static_cast<uint32_t>(descriptor) & kKindBits) {
    platform::CloseDescriptor(descriptor);
    return kFlashTooManyOpen;
  }
  OpenDescriptors().insert(descriptor);
  return static_cast<int32_t>((static_cast<uint32_t>(kDriveFlash) << kKindShift) | static_cast<uint32_t>(descriptor));
}

int32_t FlashPath::CloseFile(int32_t handle) {
  int32_t descriptor;
  if (int code = DescriptorOf(handle, &descriptor)) return code;
  // The descriptor leaves the set whatever the close returns. The host may give the same number to
  // another file afterwards, and the old handle must not reach that one.
  OpenDescriptors().erase(descriptor);
  int error = platform::CloseDescriptor(descriptor);
  return error == 0 ? 0 : error == EBADF ? kFlashBadHandle : kFlashOtherFailure;
}

int32_t FlashPath::ReadFile(int32_t handle, void* buffer, int32_t count, int32_t position) {
  int32_t descriptor;
  if (int code = DescriptorOf(handle, &descriptor)) return code;
  if (count < 0 || buffer == nullptr) return kFlashBadHandle;
  // A negative position means reading on from where the last access ended.
  if (position >= 0) {
    int64_t at = platform::SeekDescriptor(descriptor, position, 0);
    if (at < 0) return FlashCodeFromHostError(static_cast<int>(-at));
  }
  int64_t got = platform::ReadDescriptor(descriptor, buffer, static_cast<uint32_t>(count));
  return got < 0 ? FlashCodeFromHostError(static_cast<int>(-got)) : static_cast<int32_t>(got);
}

int32_t FlashPath::WriteFile(int32_t handle, const void* buffer, int32_t count) {
  int32_t descriptor;
  // An unknown handle is an access error when writing, although reading calls it a bad handle. The
  // host's EBADF, which a descriptor opened only for reading gives, is mapped to the same code
  // below.
  if (int code = DescriptorOf(handle, &descriptor)) return code == kFlashBadHandle ? kFlashAccessDenied : code;
  if (count < 1) return 0;
  int64_t put = platform::WriteDescriptor(descriptor, buffer, static_cast<uint32_t>(count));
  if (put == -EBADF) return kFlashAccessDenied;
  // A partial write counts as a full device too, so the file may already hold some of the bytes
  // when this code comes back.
  return put < static_cast<int64_t>(count) ? kFlashDeviceFull : static_cast<int32_t>(put);
}

int32_t FlashPath::SeekFile(int32_t handle, int32_t position, int whence) {
  int32_t descriptor;
  if (int code = DescriptorOf(handle, &descriptor)) return code;
  // A whence of 2 moves from the current position, not from the end: at position 100, -20 leads to
  // 80. Every other value counts from the start, where a negative position is refused.
  bool relative = whence == 2 && (static_cast<uint32_t>(handle) & kKindBits) >> kKindShift == kDriveFlash;
  if (!relative && position < 0) return kFlashBadPosition;
  int64_t at = platform::SeekDescriptor(descriptor, position, relative ? 1 : 0);
  if (at < 0) return FlashCodeFromHostError(static_cast<int>(-at));
  // Offsets and error codes share one int32_t, so a larger offset would turn into a false value or
  // a false code when narrowed.
  return at > INT32_MAX ? kFlashBadPosition : static_cast<int32_t>(at);
}

int32_t FlashPath::TellFile(int32_t handle) {
  int32_t descriptor;
  if (int code = DescriptorOf(handle, &descriptor)) return code;
  int64_t at = platform::SeekDescriptor(descriptor, 0, 1);
  if (at < 0) return FlashCodeFromHostError(static_cast<int>(-at));
  return at > INT32_MAX ? kFlashBadPosition : static_cast<int32_t>(at);
}

int32_t FlashPath::GetFileLength(int32_t handle) {
  int32_t descriptor;
  // All failures are reported as kFlashBadHandle, including a length that does not fit in an
  // int32_t.
  if (DescriptorOf(handle, &descriptor) != 0) return kFlashBadHandle;
  int64_t length = platform::DescriptorLength(descriptor);
  return length < 0 || length > INT32_MAX ? kFlashBadHandle : static_cast<int32_t>(length);
}

// ---- Entries ----

int FlashPath::CreateEntry(const char16_t* path, int kind, const uint32_t* size) {
  bool folder = kind == 5;
  if (int code = CheckPathLength(path, folder ? 1 : 0)) return code;
  int drive = GetDriveKind(path);
  if (drive != kDriveFlash && drive != kDriveHost) return kFlashNotOnDrive;
  std::string text;
  NarrowText(path, kFlashPathChars, text);
  if (!IsPermittedDeviceName(text)) return kFlashInvalidName;
  std::string host;
  if (int code = MapPath(path, true, host)) return code;
  if (host == platform::CanonicalFolder(base_)) return kFlashExists;  // the home folder itself
  if (folder) {
    int error = platform::MakeFolder(host);
    // The host gives ENOENT when the parent folder is missing. Folders and files both report it as
    // kFlashPathTooLong, not as kFlashNotFound.
    if (error == ENOENT) return kFlashPathTooLong;
    if (error == EINVAL) return kFlashBadHandle;
    return FlashCodeFromHostError(error);
  }
  int descriptor = platform::OpenDescriptor(host, platform::OpenMode::kCreateTruncate);
  if (descriptor == -ENOENT) return kFlashPathTooLong;
  if (descriptor < 0) return FlashCodeFromHostError(-descriptor);
  int result = 0;
  if (size != nullptr && *size > 0) {
    static const char kZeros[32768] = {};
    // The new file is filled with zeros up to the requested size: 70000 bytes are written as
    // 32768, 32768 and 4464.
    for (uint32_t left = *size; left > 0 && result == 0;) {
      uint32_t piece = left < sizeof kZeros ? left : static_cast<uint32_t>(sizeof kZeros);
      if (platform::WriteDescriptor(descriptor, kZeros, piece) != piece) result = kFlashDeviceFull;
      left -= piece;
    }
  }
  int error = platform::CloseDescriptor(descriptor);
  // A failed write keeps its code; a close error counts only when the writing went well.
  if (result == 0 && error != 0) result = error == EBADF ? kFlashBadHandle : kFlashOtherFailure;
  return result;
}

int FlashPath::DeleteEntry(const char16_t* path, int) {
  if (int code = CheckPathLength(path, 0)) return code;
  int drive = GetDriveKind(path);
  if (drive != kDriveFlash && drive != kDriveHost) return kFlashNotOnDrive;
  std::string host;
  if (int code = MapPath(path, false, host)) return code;
  std::string home = platform::CanonicalFolder(base_);
  // Never the home folder itself, and nothing when the home folder is the
  // root of the host's file system.
  if (host == home || !IsHomeFolderSafeToClear(home)) return kFlashAccessDenied;
  platform::EntryStatus status;
  if (int error = platform::StatEntry(host, status, false)) return FlashCodeFromHostError(error);
  // The read-only test below covers single files only: DeleteTree lifts the protection of the
  // files it meets whatever protectReadOnly says.
  if (status.isFolder && !status.isLink) return DeleteTree(host);
  if (!status.isLink && status.readOnly) {
    if (protectReadOnly) return kFlashAccessDenied;
    platform::SetReadOnly(host, false);
  }
  return FlashCodeFromHostError(platform::RemoveFileEntry(host));
}

int FlashPath::CheckRenameLengths(const char16_t* oldPath, const char16_t* newPath, int folderFlag) {
  for (const char16_t* path : {oldPath, newPath}) {
    std::string text;
    NarrowText(path, kFlashPathChars, text);
    size_t rest = HasFlashPrefix(text) ? text.size() - kFlashPrefixLength : text.size();
    // Each path is measured with base_ in front and may reach 247 bytes: a base of 20 leaves 227
    // for the part after the prefix.
    if (base_.size() + rest > kMaxFolderPathBytes + 3) return kFlashPathTooLong;
  }
  if (!folderFlag) return 0;
  std::string oldHost, newHost;
  // A path that cannot be mapped passes here, because RenameEntry maps both paths again and
  // returns the proper code.
  if (MapPath(oldPath, false, oldHost) != 0 || MapPath(newPath, false, newHost) != 0) return 0;
  platform::EntryStatus status;
  if (platform::StatEntry(oldHost, status, false) != 0 || !status.isFolder) return kFlashInvalidName;
  return TreeFitsUnder(oldHost, newHost, 0) ? 0 : kFlashPathTooLong;
}

int FlashPath::RenameEntry(const char16_t* oldPath, const char16_t* newPath, int, int folderFlag) {
  if (int code = CheckPathLength(oldPath, folderFlag)) return code;
  if (int code = CheckPathLength(newPath, folderFlag)) return code;
  if (int code = CheckRenameLengths(oldPath, newPath, folderFlag)) return code;
  if (GetDriveKind(oldPath) != kDriveFlash) return kFlashNotOnDrive;
  std::string newText;
  NarrowText(newPath, kFlashPathChars, newText);
  if (!IsPermittedDeviceName(newText)) return kFlashInvalidName;
  std::string oldHost, newHost;
  if (int code = MapPath(oldPath, false, oldHost)) return code;
  if (int code = MapPath(newPath, false, newHost)) return code;
  std::string home = platform::CanonicalFolder(base_);
  if (oldHost == home || newHost == home) return kFlashAccessDenied;
  platform::EntryStatus status;
  if (platform::StatEntry(oldHost, status, false) != 0) return kFlashCannotSearch;
  // Links are not followed here, so a link at the new path counts as an existing entry even when
  // its target is gone.
  if (platform::StatEntry(newHost, status, false) == 0) return kFlashExists;
  return FlashCodeFromHostError(platform::RenameEntryNoReplace(oldHost, newHost));
}

int FlashPath::GetEntryInfo(const char16_t* path, FlashEntryInfo* info) {
  if (int code = CheckPathLength(path, 0)) return code;
  if (GetDriveKind(path) != kDriveFlash) return kFlashNotOnDrive;
  std::string host;
  if (int code = MapPath(path, true, host)) return code;
  platform::EntryStatus status;
  if (platform::StatEntry(host, status, true) != 0) return kFlashNotFound;
  *info = FlashEntryInfo{};
  info->id = kFlashInfoId;
  info->marker = kFlashInfoMarker;
  if (status.isFolder) {
    std::vector<platform::FolderEntry> entries;
    // The entries themselves are not used: listing the folder, like opening the file further down,
    // only proves that it can be read. What cannot be read is reported as not found.
    if (platform::ListFolder(host, entries) != 0) return kFlashNotFound;
    info->type = kFlashTypeFolder;
    info->size = info->secondSize = 4096;
    return 0;
  }
  int descriptor = platform::OpenDescriptor(host, platform::OpenMode::kRead);
  if (descriptor < 0) return kFlashNotFound;
  platform::CloseDescriptor(descriptor);
  std::string text;
  NarrowText(path, kFlashPathChars, text);
  info->type = ClassifyFlashFileName(text, false);
  // A size beyond 32 bits is held at the maximum, since plain narrowing would show a file of 5 GiB
  // as 1 GiB.
  uint32_t size = status.size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(status.size);
  info->size = info->secondSize = size;
  info->readOnly = status.readOnly ? 1 : 0;
  return 0;
}

int FlashPath::EntryExists(const char16_t* path, int* isFile) {
  if (CheckPathLength(path, 0) != 0 || GetDriveKind(path) != kDriveFlash) return 0;
  std::string host;
  if (MapPath(path, true, host) != 0) return 0;
  platform::EntryStatus status;
  if (platform::StatEntry(host, status, true) != 0) return 0;
  // The isFile flag is written only when the entry exists, so a caller must not read it after a
  // result of 0.
  if (isFile != nullptr) *isFile = status.isFolder ? 0 : 1;
  return 1;
}

int FlashPath::FillFound(FlashFind* find, char16_t* name, FlashEntryInfo* info) {
  while (find->next < find->entries.size()) {
    // The index moves on before any test, so a skipped entry is not met again and the next call
    // resumes behind the last one delivered.
    platform::FolderEntry& entry = find->entries[find->next++];
    if (!MatchPattern(entry.name, find->pattern)) continue;
    platform::EntryStatus status = entry.status;
    if (status.isLink) {
      // A link is listed as what it leads to, and only when that stays
      // inside the home folder.
      std::string home = platform::CanonicalFolder(base_);
      if (!platform::IsInsideFolder(home, find->folder)) continue;
      std::vector<std::string> parts;
      // For a home of "/h" and a folder "/h/a/b", skip is 3 and the relative part "a/b". When the
      // home is the root, only its single slash is skipped.
      size_t skip = home == "/" ? 1 : home.size() + 1;
      std::string relative = find->folder.size() > skip ? find->folder.substr(skip) : "";
      for (size_t start = 0; !relative.empty();) {
        size_t end = relative.find('/', start);
        parts.push_back(relative.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
      }
      parts.push_back(entry.name);
      std::string resolved;
      // A link whose target is missing is left out of the listing in the same way.
      if (platform::ConfinePath(home, parts, true, resolved) != 0 ||
          platform::StatEntry(resolved, status, true) != 0)
        continue;
    }
    // Only the displayed name is altered; the type and the hidden mark below are taken from the
    // real one.
    std::string shown = entry.name == "." || entry.name == ".." ? entry.name : NameWithoutControls(entry.name);
    WideCopyCalcText(name, shown.c_str(), kFlashPathChars);
    name[kFlashPathChars - 1] = 0;
    if (entry.name == ".")
      info->type = kFlashTypeDot;
    else if (entry.name == "..")
      info->type = kFlashTypeDotDot;
    else if (status.isFolder)
      info->type = kFlashTypeFolder;
    else
      info->type = ClassifyFlashFileName(entry.name, true);
    if (IsHiddenName(entry.name)) info->type |= kFlashAttributeHidden;
    if (status.readOnly && !status.isFolder) info->type |= kFlashAttributeReadOnly;
    // Folders are listed with a size of 0, whereas GetEntryInfo gives them 4096.
    uint32_t size = status.isFolder ? 0 : status.size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(status.size);
    info->size = info->secondSize = size;
    info->readOnly = status.readOnly && !status.isFolder ? 1 : 0;
    return 0;
  }
  return kFlashNoMoreEntries;
}

int FlashPath::FindFirst(const char16_t* pattern, std::unique_ptr<FlashFind>& handle, char16_t* name,
                         FlashEntryInfo* info) {
  handle.reset();
  if (GetDriveKind(pattern) != kDriveFlash) return kFlashNotOnDrive;
  std::string text;
  if (!NarrowText(pattern, kFlashPathChars, text)) return kFlashPathTooLong;
  if (!HasFlashPrefix(text)) return kFlashInvalidName;
  // The prefix was checked above and contains a backslash, so this search succeeds. The pattern
  // "\\fls0\a\*.txt" splits into the folder "\\fls0\a" and "*.txt".
  size_t slash = text.rfind('\\');
  std::u16string folder = WidenText(text.substr(0, slash));
  // The backslash has to go back on, because a bare "\\fls0" would not match the flash prefix in
  // MapPath.
  folder += u'\\';
  auto find = std::make_unique<FlashFind>();
  find->pattern = text.substr(slash + 1);
  if (int code = MapPath(folder.c_str(), true, find->folder)) return code;
  if (int error = platform::ListFolder(find->folder, find->entries)) return FlashCodeFromHostError(error);
  int code = FillFound(find.get(), name, info);
  // Having no match at all is kFlashNotFound; kFlashNoMoreEntries is kept for the end of a search
  // that has delivered something.
  if (code == kFlashNoMoreEntries) return kFlashNotFound;
  handle = std::move(find);
  return code;
}

int FlashPath::FindNext(FlashFind* handle, char16_t* name, FlashEntryInfo* info) {
  if (handle == nullptr) return kFlashBadHandle;
  // The walk goes through the list that FindFirst read, so entries created since then do not
  // appear.
  return FillFound(handle, name, info);
}

int FlashPath::FindClose(std::unique_ptr<FlashFind>& handle) {
  if (handle == nullptr) return kFlashOtherFailure;
  handle.reset();
  return 0;
}

int FlashPath::DeleteAllFiles(const char16_t* device) {
  if (RequireFlashDrive(device) != 0) return kFlashNotOnDrive;
  std::string home = platform::CanonicalFolder(base_);
  // Nothing is deleted when the home folder cannot be resolved or is the root of the host.
  if (!IsHomeFolderSafeToClear(home)) return kFlashCannotSearch;
  std::vector<platform::FolderEntry> entries;
  if (platform::ListFolder(home, entries) != 0) return kFlashCannotSearch;
  for (const auto& entry : entries) {
    if (entry.name == "." || entry.name == "..") continue;
    std::string path = home + "/" + entry.name;
    if (entry.status.isFolder && !entry.status.isLink) {
      // Results of single entries are not collected: the loop goes on past one that cannot be
      // removed, and the call still returns 0. The home folder itself stays.
      DeleteTree(path);
    } else {
      if (!entry.status.isLink) platform::SetReadOnly(path, false);
      platform::RemoveFileEntry(path);
    }
  }
  return 0;
}

int FlashPath::WriteWholeFile(const char16_t* path, const void* data, size_t count) {
  if (int code = CheckPathLength(path, 0)) return code;
  if (GetDriveKind(path) != kDriveFlash) return kFlashNotOnDrive;
  std::string host;
  if (int code = MapPath(path, true, host)) return code;
  platform::EntryStatus status;
  // A file that does not exist yet fails StatEntry and passes this test, so it can be created.
  if (platform::StatEntry(host, status, true) == 0 && (status.isFolder || status.readOnly)) return kFlashAccessDenied;
  return platform::WriteWholeFile(host, data, count) ? 0 : kFlashDeviceFull;
}

int FlashPath::ReadWholeFile(const char16_t* path, size_t limit, std::string& contents) {
  contents.clear();
  int32_t handle = OpenFile(path, 1);
  if (handle < 0) return handle;
  int32_t length = GetFileLength(handle);
  int code = 0;
  if (length < 0) {
    code = length;
  } else if (static_cast<size_t>(length) > limit) {
    code = kFlashDeviceFull;
  } else {
    contents.resize(static_cast<size_t>(length));
    int32_t got = length > 0 ? ReadFile(handle, contents.data(), length, 0) : 0;
    if (got < 0) code = got;
    // The contents are cut to the bytes that were really read, which matters when the file became
    // shorter after its length was taken; a failed read leaves them empty.
    contents.resize(got < 0 ? 0 : static_cast<size_t>(got));
  }
  CloseFile(handle);
  return code;
}

// ---- Paired files ----

std::string PairedPath(const std::string& path) {
  // The two added characters bring a path of 262 bytes to 264. An empty result tells the callers
  // that there is no paired path.
  if (path.size() > 262) return std::string();
  size_t slash = path.rfind('\\');
  size_t at = slash == std::string::npos ? 0 : slash + 1;
  // The mark goes in front of the file name, not the whole path: "\\fls0\a\b.txt" gives
  // "\\fls0\a\._b.txt".
  return path.substr(0, at) + "._" + path.substr(at);
}

void DeletePairedFile(const std::string& path) {
  std::string paired = PairedPath(path);
  if (paired.empty()) return;
  // The setting is process-wide, so it has to be put back after the deletion; a return added in
  // between would leave read-only files unprotected. The result of the deletion is ignored.
  int saved = ProtectReadOnly();
  SetProtectReadOnly(0);
  FlashPath flash;
  flash.DeleteEntry(WidenText(paired).c_str());
  SetProtectReadOnly(saved);
}

int PairedFileExists(const std::string& path) {
  std::string paired = PairedPath(path);
  if (paired.empty()) return 0;
  FlashPath flash;
  return flash.EntryExists(WidenText(paired).c_str(), nullptr);
}

// Only the paired file is renamed here; the main file is left to the caller. A path too long for a
// paired name gives kFlashNotOnDrive.
int RenameWithPairedFile(const std::string& oldPath, const std::string& newPath, int folderFlag) {
  std::string oldPaired = PairedPath(oldPath), newPaired = PairedPath(newPath);
  if (oldPaired.empty() || newPaired.empty()) return kFlashNotOnDrive;
  FlashPath flash;
  return flash.RenameEntry(WidenText(oldPaired).c_str(), WidenText(newPaired).c_str(), 0, folderFlag);
}
