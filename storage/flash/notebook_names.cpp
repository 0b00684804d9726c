/*
 * Turns the names shown to the user into storage names with extensions and back, and lists and
 * deletes the notebooks stored under them. The suffix helpers work on plain strings, and
 * WshfFlashFileSystem applies them when a name is set or read. Listing collects the folders first
 * and then the files in each one, giving an indexed list whose slots DeleteNotebookFile empties
 * without moving the others. ClearAllNotebooks builds such a list, deletes its files and then the
 * folders.
 */
#include "storage/flash/notebook_names.h"

#include <cstring>

#include "storage/flash/flash_text.h"
#include "storage/files/flash_functions.h"

const char* const kNotebookFolderExtension = ".SHF";
const char* const kNotebookFileExtension = ".WSX";

namespace {

bool EndsWith(const std::string& text, const char* suffix) {
  size_t n = std::strlen(suffix);
  return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// Appends the extension to one part of a path unless it has it already; a
// short part that ends in ".*" is a pattern and stays.
void CompletePart(std::string& part, const char* extension) {
  // In a part of up to four bytes the extension is not looked for, as it would leave no name in
  // front of it. "a.*" stays as it is, while "*" becomes "*.SHF" or "*.WSX".
  if (part.size() <= 4) {
    if ((part.size() == 3 || part.size() == 4) && EndsWith(part, ".*")) return;
  } else if (EndsWith(part, extension)) {
    return;
  }
  part += extension;
}

constexpr size_t kMaxSuffixedLength = 190;

}  // namespace

// "main\notes" becomes "main.SHF\notes.WSX"; "notes" alone becomes "notes.SHF" with the flag set
// and "notes.WSX" without it.
void CompleteNotebookPath(std::string& path, bool bareNameIsFolder) {
  // Every part before a backslash is a folder; the last part is a file, or a
  // folder when it stands alone and the flag says so.
  std::string result;
  size_t start = 0;
  bool hadBackslash = false;
  for (size_t slash; (slash = path.find('\\', start)) != std::string::npos; start = slash + 1) {
    std::string folder = path.substr(start, slash - start);
    CompletePart(folder, kNotebookFolderExtension);
    result += folder + "\\";
    hadBackslash = true;
  }
  std::string last = path.substr(start);
  CompletePart(last, !hadBackslash && bareNameIsFolder ? kNotebookFolderExtension : kNotebookFileExtension);
  path = result + last;
}

int StripSuffix(const char* suffix, std::string& text) {
  if (!EndsWith(text, suffix)) return 0;
  text.resize(text.size() - std::strlen(suffix));
  return 1;
}

void NormaliseSuffix(std::string& text, const char* suffix) {
  if (text.empty() || text.size() > kMaxSuffixedLength) return;
  // Stripping first keeps the suffix from being doubled: "a" and "a.WSX" both end as "a.WSX". The
  // length was tested before this, so a text of 190 bytes can grow to 194 with a four-byte suffix.
  StripSuffix(suffix, text);
  text += suffix;
}

int StripFolderExtension(std::string& text, int device) {
  return device == 8 ? StripSuffix(kNotebookFolderExtension, text) : 0;
}

int StripFileExtension(std::string& text, int device) {
  return device == 8 ? StripSuffix(kNotebookFileExtension, text) : 0;
}

void AddFolderExtension(std::string& text) { NormaliseSuffix(text, kNotebookFolderExtension); }

void AddFileExtension(std::string& text) { NormaliseSuffix(text, kNotebookFileExtension); }

bool StripNotebookExtension(std::string& name, std::u16string* wide, bool folder) {
  // On false, neither name nor wide has been changed.
  if (!StripSuffix(folder ? kNotebookFolderExtension : kNotebookFileExtension, name)) return false;
  if (wide != nullptr) *wide = WidenText(name);
  return true;
}

// ---- The notebook file system ----

void WshfFlashFileSystem::GetItemName(QVString& out) const {
  // The work is done on a copy, so the stored name keeps its extension.
  std::string name = itemName_.Text();
  StripSuffix(kNotebookFileExtension, name);
  out.Assign(name.c_str());
}

void WshfFlashFileSystem::GetFolderName(QVString& out) const {
  std::string name = folderName_.Text();
  StripSuffix(kNotebookFolderExtension, name);
  out.Assign(name.c_str());
}

void WshfFlashFileSystem::SetItemName(const char* name) {
  QVZFlashFileSystem::SetItemName(name);
  // Read back after the base call, since the extension goes on whatever that call left in
  // itemName_.
  std::string text = itemName_.Text();
  NormaliseSuffix(text, kNotebookFileExtension);
  itemName_.Assign(text.c_str());
}

void WshfFlashFileSystem::SetFolderName(const char* name) {
  QVZFlashFileSystem::SetFolderName(name);
  std::string text = folderName_.Text();
  NormaliseSuffix(text, kNotebookFolderExtension);
  folderName_.Assign(text.c_str());
}

int WshfNameValidator::AcceptItem(const char* folder, const char* file) {
  // The comparisons are exact and include the extensions. A null name or another folder is
  // accepted.
  if (folder == nullptr || file == nullptr || std::strcmp(folder, "main.SHF") != 0) return 1;
  return std::strcmp(file, "Worksheaf Save.WSX") != 0 && std::strcmp(file, "Worksheaf Load.WSX") != 0 ? 1 : 0;
}

// ---- The list of notebook files ----

std::string WshfFileEntry::FullPath() const { return file.empty() ? folder : folder + "\\" + file; }

std::string WshfFileEntry::DisplayPath() const {
  std::string shownFolder = folder, shownFile = file;
  StripSuffix(kNotebookFolderExtension, shownFolder);
  StripSuffix(kNotebookFileExtension, shownFile);
  // The folder stands alone only for an entry without a file; a file named just ".WSX" still gets
  // the backslash.
  return shownFile.empty() && file.empty() ? shownFolder : shownFolder + "\\" + shownFile;
}

namespace {

// Each name a search over the storage memory finds, in search order.
template <typename Visit>
void ForEachFound(const std::string& pattern, Visit visit) {
  std::unique_ptr<FlashSearchHandle> handle;
  std::string name;
  uint32_t size = 0;
  uint8_t type = 0;
  // When the first search call fails, visit is not called and no close is made.
  if (FlashFindFirstNoAttributes(pattern, handle, &name, &size, &type) != 0) return;
  do visit(name, size);
  while (FlashFindNextNoAttributes(handle.get(), &name, &size, &type) == 0);
  FlashFindClose(handle);
}

}  // namespace

WshfFileList& BuildNotebookFileList(WshfFileList& list) {
  ClearNotebookFileList(list);
  std::vector<WshfFileEntry> folders;
  // The folder names are gathered before any folder is searched, so no search runs inside another.
  // "main.SHF" is then searched with "main.SHF\*.WSX".
  ForEachFound(std::string("*") + kNotebookFolderExtension,
               [&](const std::string& name, uint32_t) { folders.emplace_back(name, std::string(), 0); });
  for (const WshfFileEntry& folder : folders) {
    ForEachFound(folder.folder + "\\*" + kNotebookFileExtension, [&](const std::string& name, uint32_t size) {
      list.entries.push_back(std::make_unique<WshfFileEntry>(folder.folder, name, size));
    });
  }
  list.count = static_cast<int32_t>(list.entries.size());
  return list;
}

void ClearNotebookFileList(WshfFileList& list) {
  list.entries.clear();
  list.count = 0;
}

namespace {

const WshfFileEntry* EntryAt(const WshfFileList& list, int32_t index) {
  // Indexes start at 1, so 0 is refused. An index in range can still give null, for a slot whose
  // file was deleted.
  if (index < 1 || index > list.count || static_cast<size_t>(index) > list.entries.size()) return nullptr;
  return list.entries[static_cast<size_t>(index - 1)].get();
}

}  // namespace

int NotebookDisplayPath(const WshfFileList& list, int32_t index, std::string& out) {
  const WshfFileEntry* entry = EntryAt(list, index);
  if (entry == nullptr) return 0;
  out = entry->DisplayPath();
  return 1;
}

uint32_t NotebookFileSize(const WshfFileList& list, int32_t index) {
  const WshfFileEntry* entry = EntryAt(list, index);
  return entry != nullptr ? entry->size : 0;
}

bool DeleteNotebookFile(WshfFileList& list, int32_t index) {
  const WshfFileEntry* entry = EntryAt(list, index);
  if (entry == nullptr || FlashDelete(entry->FullPath()) != 0) return false;
  // Only the slot is emptied. The count and the later indexes stay as they are, which lets
  // ClearAllNotebooks delete while it walks from 1 to count.
  list.entries[static_cast<size_t>(index - 1)].reset();
  return true;
}

void DeleteNotebookFolders() {
  // Deleting while a search runs would disturb it: collect the names first.
  std::vector<std::string> folders;
  ForEachFound(std::string("*") + kNotebookFolderExtension,
               [&](const std::string& name, uint32_t) { folders.push_back(name); });
  for (const std::string& folder : folders) FlashDelete(folder);
}

void ClearAllNotebooks() {
  WshfFileList list;
  BuildNotebookFileList(list);
  // A failed delete does not stop the loop.
  for (int32_t index = 1; index <= list.count; ++index) DeleteNotebookFile(list, index);
  DeleteNotebookFolders();
}

// Rounds down: 2047 bytes give 1.
uint32_t StorageFreeKilobytes() { return FlashFreeBytes() / 1024; }
