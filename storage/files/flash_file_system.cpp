#include "storage/files/flash_file_system.h"

#include <algorithm>
#include <cstring>

#include "storage/objects/calc_text.h"
#include "platform/files/wildcard.h"

namespace {

constexpr char kSeparator[] = ".SHF\\";
constexpr size_t kSeparatorLength = 5;

bool HighLeadByte(unsigned char c) { return CalcIsLead(c); }

int CompareNames(const std::string& a, const std::string& b) { return TextCompare(a.c_str(), b.c_str()); }

// A name that the state file can carry: 1 to 255 bytes without a zero byte.
bool IsStorableName(const std::string& name) {
  return !name.empty() && name.size() <= kFlashMaxNameBytes && name.find('\0') == std::string::npos;
}

bool IsValidStorableName(const std::string& name) { return IsStorableName(name) && IsValidFlashName(name); }

// Inserts in name order: in front of the first element whose name is
// greater. False (and nothing inserted) when the name is present. Lists read
// from a state file need not be sorted, so presence is tested on all of it.
template <typename T>
bool InsertInOrder(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> element) {
  auto position = list.end();
  for (auto it = list.begin(); it != list.end(); ++it) {
    int order = CompareNames((*it)->Name(), element->Name());
    if (order == 0) return false;
    if (order > 0 && position == list.end()) position = it;
  }
  list.insert(position, std::move(element));
  return true;
}

template <typename T>
T* FindByName(const std::vector<std::unique_ptr<T>>& list, const std::string& name) {
  for (const auto& element : list)
    if (CompareNames(element->Name(), name) == 0) return element.get();
  return nullptr;
}

}  // namespace

bool IsValidFlashName(const std::string& name) {
  const size_t dotPosition = (name.size() % 256) - 4;  // wraps for short names, which then allow no dot
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c > 126) {
      ++i;  // the second byte of a two-byte character is not examined
      continue;
    }
    if (c == '\\' || c == '*' || c == '?') return false;
    if (c == '.' && i != dotPosition) return false;
  }
  return true;
}

bool SplitFlashPath(const std::string& path, std::string& folder, std::string& file) {
  size_t at = path.find(kSeparator);
  if (at == std::string::npos) return false;
  folder = path.substr(0, at + 4);
  file = path.substr(at + kSeparatorLength);
  return true;
}

FlashFileSystem::~FlashFileSystem() = default;

FlashFolder* FlashFileSystem::FindFolder(const std::string& name) const { return FindByName(folders_, name); }

uint32_t FlashFileSystem::EntryCount() const {
  uint32_t count = static_cast<uint32_t>(folders_.size());
  for (const auto& folder : folders_) count += static_cast<uint32_t>(folder->files.size());
  return count;
}

uint32_t FlashFileSystem::TotalSize() const {
  uint64_t total = 0;
  for (const auto& folder : folders_)
    for (const auto& file : folder->files) total += file->Size();
  return total > kCapacity ? kCapacity : static_cast<uint32_t>(total);
}

uint32_t FlashFileSystem::FreeBytes() const { return kCapacity - TotalSize(); }

int FlashFileSystem::CreateFolder(const std::string& name) {
  if (!IsValidStorableName(name)) return -2;
  bool exists = FindFolder(name) != nullptr;
  if (!exists && EntryCount() >= kMaxEntries) return -12;
  if (exists) return -13;
  auto folder = std::make_unique<FlashFolder>();
  folder->SetName(name);
  InsertInOrder(folders_, std::move(folder));
  modified_ = true;
  return 0;
}

int FlashFileSystem::CreateFile(const std::string& path, bool allowOneMore) {
  uint32_t limit = allowOneMore ? kMaxEntries + 1 : kMaxEntries;
  if (EntryCount() >= limit) return -12;
  std::string folderName, fileName;
  if (!SplitFlashPath(path, folderName, fileName)) return -2;
  if (!IsValidStorableName(fileName)) return -3;
  FlashFolder* folder = FindFolder(folderName);
  if (folder == nullptr || FindByName(folder->files, fileName) != nullptr) return -13;
  auto file = std::make_unique<FlashFile>();
  file->SetName(fileName);
  InsertInOrder(folder->files, std::move(file));
  modified_ = true;
  return 0;
}

int FlashFileSystem::SetFileAttributes(const std::string& path, uint8_t attributes) {
  std::string folderName, fileName;
  if (!SplitFlashPath(path, folderName, fileName) || folders_.empty()) return -1;
  FlashFolder* folder = FindFolder(folderName);
  FlashFile* file = folder != nullptr ? FindByName(folder->files, fileName) : nullptr;
  if (file == nullptr) return -1;
  file->attributes = attributes;
  return 0;
}

int FlashFileSystem::GetFileInfo(const std::string& path, uint32_t* size, uint8_t* type, uint8_t* attributes) {
  std::string folderName, fileName;
  if (!SplitFlashPath(path, folderName, fileName) || folders_.empty()) return -1;
  FlashFolder* folder = FindFolder(folderName);
  FlashFile* file = folder != nullptr ? FindByName(folder->files, fileName) : nullptr;
  if (file == nullptr) return -1;
  if (size != nullptr) *size = file->Size();
  if (type != nullptr) *type = file->type;
  if (attributes != nullptr) *attributes = file->attributes;
  return 0;
}

bool FlashFileSystem::FolderHasOpenFile(const FlashFolder& folder) const {
  return std::any_of(folder.files.begin(), folder.files.end(), [](const auto& file) { return file->open; });
}

int FlashFileSystem::Delete(const std::string& path) {
  std::string folderName, fileName;
  if (SplitFlashPath(path, folderName, fileName)) {
    FlashFolder* folder = FindFolder(folderName);
    if (folder == nullptr) return 0;
    auto it = std::find_if(folder->files.begin(), folder->files.end(),
                           [&](const auto& file) { return CompareNames(file->Name(), fileName) == 0; });
    // A file with an open handle stays: the handle would point at nothing.
    if (it == folder->files.end() || (*it)->open) return 0;
    folder->files.erase(it);
  } else {
    auto it = std::find_if(folders_.begin(), folders_.end(),
                           [&](const auto& folder) { return CompareNames(folder->Name(), path) == 0; });
    if (it == folders_.end() || FolderHasOpenFile(**it)) return 0;
    folders_.erase(it);
  }
  modified_ = true;
  return 1;
}

int FlashFileSystem::Rename(const std::string& oldPath, const std::string& newPath) {
  if (oldPath == newPath) return 0;
  std::string oldFolder, oldFile, newFolder, newFile;
  bool oldIsFile = SplitFlashPath(oldPath, oldFolder, oldFile);
  bool newIsFile = SplitFlashPath(newPath, newFolder, newFile);
  if (oldIsFile != newIsFile) return -2;
  if (!oldIsFile) {
    auto it = std::find_if(folders_.begin(), folders_.end(),
                           [&](const auto& folder) { return CompareNames(folder->Name(), oldPath) == 0; });
    if (it == folders_.end() || FindFolder(newPath) != nullptr || !IsValidStorableName(newPath)) return -2;
    std::unique_ptr<FlashFolder> folder = std::move(*it);
    folders_.erase(it);
    folder->SetName(newPath);
    InsertInOrder(folders_, std::move(folder));
  } else {
    if (!IsValidStorableName(newFile)) return -2;
    FlashFolder* source = FindFolder(oldFolder);
    FlashFolder* target = FindFolder(newFolder);
    if (source == nullptr || target == nullptr) return -2;
    if (FindByName(target->files, newFile) != nullptr) return -13;
    auto it = std::find_if(source->files.begin(), source->files.end(),
                           [&](const auto& file) { return CompareNames(file->Name(), oldFile) == 0; });
    if (it == source->files.end()) return -2;
    std::unique_ptr<FlashFile> file = std::move(*it);
    source->files.erase(it);
    file->SetName(newFile);
    InsertInOrder(target->files, std::move(file));
  }
  modified_ = true;
  return 0;
}

FlashWriteHandle* FlashFileSystem::HandleEntry(int handle) const {
  if (handle < 1 || static_cast<size_t>(handle) > handles_.size()) return nullptr;
  return handles_[static_cast<size_t>(handle) - 1].get();
}

int FlashFileSystem::Open(const std::string& path, int mode) {
  std::string folderName, fileName;
  if (!SplitFlashPath(path, folderName, fileName)) return -2;
  if (!IsValidFlashName(fileName)) return -3;
  FlashFolder* folder = FindFolder(folderName);
  FlashFile* file = folder != nullptr ? FindByName(folder->files, fileName) : nullptr;
  if (file == nullptr) return -1;
  if (file->IsReadOnly() && (mode == 2 || mode == 3 || mode == 131)) return -14;
  if (file->open) return -8;
  auto entry = std::make_unique<FlashWriteHandle>(*file, mode == kFlashModeAppend);
  size_t slot = 0;
  while (slot < handles_.size() && handles_[slot] != nullptr) ++slot;
  if (slot == handles_.size()) handles_.emplace_back();
  handles_[slot] = std::move(entry);
  return static_cast<int>(slot + 1);
}

int FlashFileSystem::Close(int handle) {
  FlashWriteHandle* entry = HandleEntry(handle);
  if (entry == nullptr) return 0;
  int wasOpen = entry->File().open ? 1 : 0;
  modified_ = modified_ || entry->Written();
  if (entry->Append() && modified_ && saveCallback_ != nullptr) saveCallback_->Save();
  entry->File().open = false;
  handles_[static_cast<size_t>(handle) - 1].reset();
  return wasOpen;
}

int FlashFileSystem::Read(int handle, void* destination, uint32_t count) {
  FlashWriteHandle* entry = HandleEntry(handle);
  if (entry == nullptr) return -2;
  const uint32_t size = entry->File().Size();
  const uint32_t at = entry->Position();
  if (at > size || count > size - at) return -2;
  if (count > 0) std::memcpy(destination, entry->File().data.data() + at, count);
  entry->SetPosition(at + count);
  return static_cast<int>(count);
}

int FlashFileSystem::Write(int handle, const void* source, uint32_t count, int64_t position) {
  FlashWriteHandle* entry = HandleEntry(handle);
  if (entry == nullptr) return -2;
  const uint32_t free = FreeBytes();
  if (count > free) return -4;
  if (position > static_cast<int64_t>(kCapacity)) return -4;
  // Growing beyond the capacity (possible when writing past the end) is
  // refused like any other lack of room; a refused write changes nothing.
  const uint64_t end = static_cast<uint64_t>(position >= 0 ? position : entry->Position()) + count;
  const uint32_t size = entry->File().Size();
  if (end > size && end - size > free) return -4;
  if (entry->Write(source, count, position) == 0) return -4;
  return static_cast<int>(count);
}

uint32_t FlashFileSystem::HandleFileSize(int handle) const {
  FlashWriteHandle* entry = HandleEntry(handle);
  return entry != nullptr ? entry->File().Size() : 0;
}

int FlashFileSystem::Exists(const std::string& path) {
  std::string name;
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  std::unique_ptr<FlashSearchHandle> handle = FindFirst(path, &name, &size, &type, &attributes);
  if (handle == nullptr) return 0;
  int found = 0;
  do {
    if (name == path) {
      found = 1;
      break;
    }
  } while (handle->FindNext(&name, &size, &type, &attributes) == 1);
  return found;
}

std::unique_ptr<FlashSearchHandle> FlashFileSystem::FindFirst(const std::string& pattern, std::string* name,
                                                              uint32_t* size, uint8_t* type, uint8_t* attributes) {
  if (name == nullptr || size == nullptr || type == nullptr || attributes == nullptr) return nullptr;
  std::unique_ptr<FlashSearchHandle> handle;
  if (pattern.find(kSeparator) != std::string::npos) {
    handle = std::make_unique<FlashFileSearchHandle>(this, pattern);
  } else {
    handle = std::make_unique<FlashFolderSearchHandle>(this, pattern);
  }
  if (handle->FindNext(name, size, type, attributes) != 1) return nullptr;
  return handle;
}

int FlashFileSystem::FindNext(FlashSearchHandle* handle, std::string* name, uint32_t* size, uint8_t* type,
                              uint8_t* attributes) {
  return handle != nullptr ? handle->FindNext(name, size, type, attributes) : 0;
}

int FlashFileSystem::FindClose(std::unique_ptr<FlashSearchHandle> handle) { return handle != nullptr ? 1 : 0; }

void FlashFileSystem::DestroyFolders() {
  handles_.clear();
  folders_.clear();
  folders_.shrink_to_fit();
}

void FlashFileSystem::ClearFolders() {
  DestroyFolders();
  modified_ = false;
}

int FlashSearchHandle::FindNext(std::string* name, uint32_t* size, uint8_t* type, uint8_t* attributes) {
  return (name != nullptr && size != nullptr && type != nullptr && attributes != nullptr) ? 1 : 0;
}

namespace {

// Where a search continues: behind the last found name when it is still
// there, else from the start.
template <typename T>
size_t ResumeIndex(const std::vector<std::unique_ptr<T>>& list, bool hasLast, const std::string& last) {
  if (!hasLast) return 0;
  for (size_t i = 0; i < list.size(); ++i)
    if (CompareNames(list[i]->Name(), last) == 0) return i + 1;
  return 0;
}

}  // namespace

FlashFileSearchHandle::FlashFileSearchHandle(FlashFileSystem* owner, const std::string& pattern) {
  owner_ = owner;
  pattern_ = pattern;
  SplitFlashPath(pattern, folderName_, filePattern_);
}

int FlashFileSearchHandle::FindNext(std::string* name, uint32_t* size, uint8_t* type, uint8_t* attributes) {
  if (FlashSearchHandle::FindNext(name, size, type, attributes) != 1) return 0;
  FlashFolder* folder = owner_->FindFolder(folderName_);
  if (folder == nullptr) return 0;
  for (size_t i = ResumeIndex(folder->files, hasLastFound_, lastFound_); i < folder->files.size(); ++i) {
    const FlashFile& file = *folder->files[i];
    if (!platform::WildcardMatch(file.Name(), filePattern_, HighLeadByte)) continue;
    *name = file.Name();
    *size = file.Size();
    *type = file.type;
    *attributes = file.attributes;
    lastFound_ = file.Name();
    hasLastFound_ = true;
    return 1;
  }
  return 0;
}

FlashFolderSearchHandle::FlashFolderSearchHandle(FlashFileSystem* owner, const std::string& pattern) {
  owner_ = owner;
  pattern_ = pattern;
}

int FlashFolderSearchHandle::FindNext(std::string* name, uint32_t* size, uint8_t* type, uint8_t* attributes) {
  if (FlashSearchHandle::FindNext(name, size, type, attributes) != 1) return 0;
  const auto& folders = owner_->Folders();
  for (size_t i = ResumeIndex(folders, hasLastFound_, lastFound_); i < folders.size(); ++i) {
    if (!platform::WildcardMatch(folders[i]->Name(), pattern_, HighLeadByte)) continue;
    *name = folders[i]->Name();
    *size = 0;
    *type = 5;
    *attributes = 0;
    lastFound_ = folders[i]->Name();
    hasLastFound_ = true;
    return 1;
  }
  return 0;
}
