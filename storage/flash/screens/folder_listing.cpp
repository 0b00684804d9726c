/*
 * Fills a FileListRecord with the sorted content of a folder, and separately builds a sorted list
 * of the notebook folders. ListFolder makes a folder pass and a file pass as its flags allow,
 * appending to one entry array and sorting each group when it is complete. An entry must pass the
 * type, name and AcceptListEntry checks before it keeps a slot. ListFolderWithProgress wraps this
 * in a pop-up, and GetSelectedFlashFolderName offers the notebook folders to the installed picker.
 */
#include "storage/flash/screens/folder_listing.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "storage/flash/flash_text.h"
#include "storage/flash/screens/progress_popup.h"
#include "storage/files/flash_functions.h"

namespace {

std::string Lowered(const char* text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string Display(const FileListEntry& entry) {
  return std::string(entry.displayName, strnlen(entry.displayName, sizeof entry.displayName));
}

bool EndsWith(const std::string& text, const char* suffix) {
  size_t n = std::strlen(suffix);
  return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

void SortEntries(FileListEntry* begin, FileListEntry* end, int (*compare)(const FileListEntry&, const FileListEntry&)) {
  // A stable sort leaves entries that compare equal in the order the search found them.
  std::stable_sort(begin, end, [compare](const FileListEntry& a, const FileListEntry& b) { return compare(a, b) < 0; });
}

void CopyField(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// The full-list test before an entry: true when no room is left.
bool ListIsFull(const FileListRecord& record, uint32_t index, bool startAtOne) {
  // Both forms leave room for count - 1 entries. With a count of 10, indexes 0 to 8 are filled
  // when starting at 0, and 1 to 9 when starting at 1.
  return startAtOne ? index + 1 > record.count : index + 1 >= record.count;
}

void MakeShortNames(FileListRecord& record, uint32_t from, uint32_t to) {
  for (uint32_t i = from; i < to; ++i) {
    std::u16string shortName;
    MakeShortName(record, i, shortName);
    std::string narrow;
    NarrowText(shortName.c_str(), shortName.size() + 1, narrow);
    CopyField(record.entries[i].name, sizeof record.entries[i].name, narrow);
    // ListFolder zeroes this field for files, so only folders get it rewritten.
    if (record.entries[i].shortName[0] != 0)
      std::memcpy(record.entries[i].shortName, narrow.data(), std::min(narrow.size(), sizeof record.entries[i].shortName));
  }
}

FolderPickerFn& Picker() {
  static FolderPickerFn picker = nullptr;
  return picker;
}

}  // namespace

// Indexes 0 to 5 are four-bit fields in bits 0 to 23, and 6 to 13 are single bits in 24 to 31.
// Index 2 with value 3 puts 3 into bits 8 to 11; index 7 is bit 25. Other indexes change nothing.
void SetFlagField(uint32_t& flags, int index, uint32_t value) {
  if (index >= 0 && index <= 5) {
    flags = (flags & ~(15u << (4 * index))) | ((value & 15u) << (4 * index));
  } else if (index >= 6 && index <= 13) {
    uint32_t bit = 1u << (18 + index);
    flags = value != 0 ? flags | bit : flags & ~bit;
  }
}

const char* FindLastByte(const char* text, int byte) {
  if (text == nullptr || byte < 0 || byte > 255) return nullptr;
  const char* found = nullptr;
  // The loop stops at the terminator, so a search for byte 0 gives null.
  for (const char* p = text; *p != 0; ++p)
    if (static_cast<unsigned char>(*p) == byte) found = p;
  return found;
}

void StripShortExtension(std::string& name) {
  // The dot must be fourth from the end with something before it: "a.txt" becomes "a", while
  // ".txt" and "a.c" stay.
  if (name.size() > 4 && name[name.size() - 4] == '.') name.resize(name.size() - 4);
}

int CompareFolderEntries(const FileListEntry& a, const FileListEntry& b) {
  return CalcTextCompareNoCase(Lowered(Display(a).c_str()), Lowered(Display(b).c_str()));
}

int CompareFileEntries(const FileListEntry& a, const FileListEntry& b) {
  std::string x = Display(a), y = Display(b);
  StripShortExtension(x);
  StripShortExtension(y);
  return CalcTextCompareNoCase(Lowered(x.c_str()), Lowered(y.c_str()));
}

ListFolderFlags DialogListFlags(int device, bool fileLevel) {
  ListFolderFlags flags;
  switch (device) {
    case 1: flags.keepExtensions = true; break;
    case 4: case 5: case 6: flags.onlyFolders = true; break;
    case 8:
      if (fileLevel) flags.skipFolders = true; else flags.onlyFolders = true;
      break;
    default: flags.keepExtensions = true; break;
  }
  return flags;
}

// Returns -1 when the room runs out, otherwise 0, also when there is no entry array. The pattern
// must end in a backslash and "*", since its last two characters are cut to get the folder path.
int ListFolder(FlashPath& flash, const std::u16string& pattern, FileListRecord& record, int device,
               const ListFolderFlags& flags, ProgressPopupRef* progress, ListFolderCounts& counts) {
  counts = ListFolderCounts{};
  const uint16_t word = 1536;
  std::memcpy(record.flags + 4, &word, 2);
  uint32_t index = flags.startAtOne ? 1 : 0;
  counts.first = index;
  if (record.entries == nullptr || pattern.size() < 8) return 0;
  std::u16string folderPath = pattern.substr(0, pattern.size() - 2);
  std::string currentFolder;
  // For "\\fls0\main\*" the path is "\\fls0\main" and the text from position 7 is "main". At the
  // root the path has only six characters, so the minimum keeps the start inside it and
  // currentFolder is empty.
  NarrowText(folderPath.c_str() + std::min<size_t>(7, folderPath.size()), folderPath.size() + 1, currentFolder);
  uint32_t seen = 0;
  char16_t found[kFlashPathChars] = {};
  FlashEntryInfo info;
  int result = 0;

  auto take = [&](bool folderPass) -> int {
    std::unique_ptr<FlashFind> find;
    std::u16string searchPattern = pattern;
    // The storage memory's search completes the notebook extensions itself
    // and finds nothing for "*.wsx"; its files are picked by ".WSX" below.
    if (!folderPass && device != kStorageMemoryDevice) SetListPattern(device, searchPattern);
    for (int code = flash.FindFirstOnDevice(searchPattern.c_str(), find, device, found, &info); code == 0;
         code = flash.FindNextOnDevice(find.get(), device, found, &info)) {
      uint16_t type = info.type;
      if (folderPass ? (type & 31) != kFlashTypeFolder
                     : ((type & 15) == kFlashTypeFolder || (type & 15) == kFlashTypeDot ||
                        (type & 15) == kFlashTypeDotDot || (type & 15) == kFlashTypeVolume ||
                        (type & kFlashAttributeHidden)))
        continue;
      if (ListIsFull(record, index, flags.startAtOne)) {
        // This return skips the close at the end of the pass, so the search is closed here.
        if (find) flash.FindCloseOnDevice(find, device);
        return -1;
      }
      ++seen;
      // The number of entries is not known ahead, so progress is measured against six more than
      // were seen: 6 entries give 600 of 1200. The count runs on from the folder pass into the
      // file pass.
      if (progress != nullptr) progress->Update(seen * 100, (seen + 6) * 100);
      std::string name;
      char narrow[257] = {};
      NarrowCalcText(narrow, found, 256);
      name = narrow;
      if (HasNonPrintable(name.c_str())) continue;
      if (device == kStorageMemoryDevice) {
        const char* extension = folderPass ? ".SHF" : ".WSX";
        if (!EndsWith(name, extension)) continue;
        name.resize(name.size() - 4);
        if (!folderPass && name == "Worksheaf Save" && currentFolder == "main") continue;
      }
      FileListEntry& entry = record.entries[index];
      // The slot is filled in place, but index moves on only at the end of the loop, so the slot
      // of a rejected entry is used again by the next one.
      entry = FileListEntry{};
      if (!AcceptListEntry(record, index, folderPath, WidenText(name).substr(0, name.size()), folderPass ? 1 : 0,
                           device))
        continue;
      std::string shown = name;
      if (!folderPass && !flags.keepExtensions) StripShortExtension(shown);
      CopyField(entry.displayName, sizeof entry.displayName, shown);
      CopyField(entry.name, sizeof entry.name, shown.substr(0, 12));
      if (folderPass) {
        std::memcpy(entry.shortName, shown.data(), std::min(shown.size(), sizeof entry.shortName));
        entry.flags |= kFileListFolderBit;
      } else {
        std::memset(entry.shortName, 0, sizeof entry.shortName);
        // The second size: the storage memory fills only that one, the
        // host's files have their length in both.
        FormatSizeDigits(entry.flags, info.secondSize);
        entry.size = info.secondSize;
      }
      ++index;
    }
    if (find) flash.FindCloseOnDevice(find, device);
    return 0;
  };

  if (!flags.skipFolders) {
    result = take(true);
    counts.folders = index - counts.first;
    // Short names are made before the sort, so they follow the order of the search.
    if (flags.copyNames) MakeShortNames(record, counts.first, index);
    SortEntries(record.entries + counts.first, record.entries + index, CompareFolderEntries);
  }
  // When the folders alone filled the list, the file pass is left out and -1 is returned, with the
  // folders sorted.
  if (result == 0 && !flags.onlyFolders) {
    uint32_t firstFile = index;
    result = take(false);
    if (result == 0 && device == 10) {
      int saved = device;
      // The lambda holds device by reference, so this pass searches device 9. Its files are
      // appended to those of device 10, and both are counted and sorted as one group.
      device = 9;
      result = take(false);
      device = saved;
    }
    counts.files = index - firstFile;
    if (flags.copyNames) MakeShortNames(record, firstFile, index);
    // Where extensions are kept, the comparison leaves them out; otherwise the display names have
    // already lost them.
    SortEntries(record.entries + firstFile, record.entries + index,
                flags.keepExtensions ? CompareFileEntries : CompareFolderEntries);
  }
  uint32_t freeBytes = 0;
  FlashPath::GetFreeSpace(u"fls0", &freeBytes);
  // The free space takes bytes 0 to 3 of flags, in front of the word stored at bytes 4 and 5
  // above.
  std::memcpy(record.flags, &freeBytes, 4);
  return result;
}

int ListFolderWithProgress(FlashPath& flash, const std::u16string& pattern, FileListRecord& record, int device,
                           const ListFolderFlags& flags, const std::string& title, ListFolderCounts& counts) {
  ProgressPopupRef progress;
  progress.Open(title, OneMomentPleaseText(), nullptr);
  int result = ListFolder(flash, pattern, record, device, flags, &progress, counts);
  progress.Update(1, 1);
  progress.Close();
  return result;
}

std::vector<std::string> FillNotebookFolderNames() {
  std::vector<std::string> names;
  std::unique_ptr<FlashSearchHandle> handle;
  std::string name;
  uint32_t size = 0;
  uint8_t type = 0;
  for (int code = FlashFindFirstNoAttributes("*", handle, &name, &size, &type); code == 0;
       code = FlashFindNextNoAttributes(handle.get(), &name, &size, &type)) {
    if (!EndsWith(name, ".SHF")) continue;
    std::string bare = name.substr(0, name.size() - 4);
    // Letter case is ignored first and the exact bytes decide a tie, so "A" and "a" come out in
    // the same order however the search finds them. Inserting at the upper bound keeps the list
    // sorted after each name.
    auto before = [&](const std::string& a, const std::string& b) {
      int lowered = CalcTextCompareNoCase(Lowered(a.c_str()), Lowered(b.c_str()));
      return lowered != 0 ? lowered < 0 : a.compare(b) < 0;
    };
    names.insert(std::upper_bound(names.begin(), names.end(), bare, before), bare);
  }
  if (handle) FlashFindClose(handle);
  return names;
}

int CountNotebookFolders() { return static_cast<int>(FillNotebookFolderNames().size()); }

void SetFolderPicker(FolderPickerFn picker) { Picker() = picker; }

int GetSelectedFlashFolderName(const std::string& title, const std::string& prompt, std::string& name) {
  std::vector<std::string> names = FillNotebookFolderNames();
  name = names.empty() ? std::string() : names.front();
  int chosen = Picker() != nullptr ? Picker()(title, prompt, names) : -1;
  // No picker, a negative answer and an index past the end all leave an empty name and return 0.
  // With no folders, any answer ends here.
  if (chosen < 0 || chosen >= static_cast<int>(names.size())) {
    name.clear();
    return 0;
  }
  name = names[chosen];
  return 1;
}
