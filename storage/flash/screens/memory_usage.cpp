/*
 * Builds the rows that show where main memory or the storage memory goes, and empties the flash
 * drive. Both builders fill a row through SetName, which calls SetSize; the row's kind must be set
 * before that, because it decides how the size is found. Category sizes come from folder totals or
 * from the installed hook, and "System" receives what the others leave of the used memory. The
 * notebook builder keeps its file list inside the usage list, since the later deletions address
 * files through it.
 */
#include "storage/flash/screens/memory_usage.h"

#include <iterator>

#include "storage/flash/flash_path.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/screens/progress_popup.h"
#include "storage/memory/main_memory.h"

// The name column is a key as well as a text: SetSize treats "System", "Library" and "User
// Defined" specially and passes the other names to the category hook. Changing one here changes
// how its row is measured.
const MemoryCategory kMemoryCategories[25] = {
    {"Setup", "Setup", 58},
    {"Graph Sheet 2D", "Graph Sheet", 1002},
    {"Graph Sheet 3D", "3D Graph Sheet", 1003},
    {"Graph Summary", "Graph Summary", 1004},
    {"View Window", "View Window", 155},
    {"View Window 3D", "3D View Window", 156},
    {"Factor", "Factor", 675},
    {"Table", "Table", 21},
    {"Conics Eq", "Conics Eqn", 1005},
    {"Sequence", "Sequence", 4},
    {"Diff Eq Graph", "DiffEqGraph", 1581},
    {"Stat List", "Stat List", 1006},
    {"Stat Result", "Stat Result", 1007},
    {"Numeric Solve", "Numeric Solve", 1008},
    {"Ans Memory", "Ans Memory", 1009},
    {"Random Value", "Random Value", 1010},
    {"Main History", "Main History", 1011},
    {"User Defined", "User Defined", 1012},
    {"Library", "Library", 942},
    {"Wshf", "Worksheaf", 0},
    {"Geometry", "Geometry", 9},
    {"Spreadsheet", "Spreadsheet", 1416},
    {"Finance", "Financial", 1522},
    {"System", "System", 12},
    {"Clipboad", "Clipboard", 1013},
};

namespace {

uint32_t NoCategorySize(const char*) { return 0; }

// The static lives inside the function so that it is initialised at first use, even when a hook is
// installed during static initialisation elsewhere.
CategorySizeFn& CategoryHook() {
  static CategorySizeFn hook = NoCategorySize;
  return hook;
}

uint32_t FolderBytes(uint8_t index) {
  uint16_t count = 0;
  uint32_t total = 0;
  return McsCheckFolder(index, &count, &total) == kMcsOk ? total : 0;
}

// The user's folders lie between "@APLWORK" (index 1) and "@LOCAL1": "main"
// and the folders the user made; 0 when either end is missing.
uint32_t UserFoldersBytes() {
  uint8_t* entry = nullptr;
  uint8_t work = 0, local = 0;
  if (McsFindFolder("@APLWORK", &entry, &work) != kMcsOk || McsFindFolder("@LOCAL1", &entry, &local) != kMcsOk)
    return 0;
  uint32_t total = 0;
  // Both end folders are left out: with work 1 and local 5 the indexes 2, 3 and 4 are summed. If
  // local is not above work + 1 the total stays 0.
  for (uint32_t index = work + 1u; index < local; ++index) {
    if (McsGetFolderEntry(static_cast<uint8_t>(index), &entry) != kMcsOk || entry == nullptr || entry[0] == 0) continue;
    total += FolderBytes(static_cast<uint8_t>(index));
  }
  return total;
}

// Rounds up to whole 512-byte blocks: 1 gives 512, 512 stays 512, 513 gives 1024, and 0 stays 0.
uint32_t RoundUp512(uint32_t size) { return (size + 511u) / 512u * 512u; }

}  // namespace

void SetCategorySizeHook(CategorySizeFn hook) { CategoryHook() = hook ? hook : NoCategorySize; }

// The given size counts only for kinds 1 to 3 and for "System"; other rows ignore it and are
// measured by name, so name must already be stored.
void MemoryUsageRow::SetSize(uint32_t givenSize) {
  switch (kind) {
    case 1: size = RoundUp512(givenSize); return;
    case 2: case 3: size = givenSize; return;
    default: break;
  }
  if (name == "System") {
    size = givenSize;
  } else if (name == "Library") {
    uint8_t* entry = nullptr;
    uint8_t index = 0;
    size = McsFindFolder("library", &entry, &index) == kMcsOk ? FolderBytes(index) : 0;
  } else if (name == "User Defined") {
    size = UserFoldersBytes();
  } else {
    size = CategoryHook()(name.c_str());
  }
}

// The name is assigned before SetSize because SetSize reads the member, not the parameter.
void MemoryUsageRow::SetName(const std::string& text, int32_t rowIndex, uint32_t givenSize) {
  name = text;
  SetSize(givenSize);
  index = rowIndex;
}

// The pointer goes into the vector, so it holds only until rows is cleared or assigned again by
// Release or a builder.
MemoryUsageRow* MemoryUsageList::Row(uint32_t i) {
  if (rows.empty() || i >= rows.size()) return nullptr;
  return &rows[i];
}

void MemoryUsageList::Release() {
  rows.clear();
  count = 0;
  // The notebook list is cleared through its own function while it still exists; reset then
  // destroys the record.
  if (notebooks) ClearNotebookFileList(*notebooks);
  notebooks.reset();
}

void BuildCategoryUsage(MemoryUsageList& list, bool withProgress) {
  const uint32_t total = std::size(kMemoryCategories);
  list.rows.assign(total, MemoryUsageRow{});
  list.count = total;
  ProgressPopupRef progress;
  if (withProgress) progress.Open(NowCalculatingTitle(), OneMomentPleaseText(), nullptr);
  // 64 bits wide, so adding 32-bit sizes of all the rows cannot wrap before the comparison with
  // used.
  uint64_t sum = 0;
  MemoryUsageRow* system = nullptr;
  for (uint32_t i = 0; i < total; ++i) {
    MemoryUsageRow& row = list.rows[i];
    // Kind 0 sends SetSize to its choice by name.
    row.kind = 0;
    row.SetName(kMemoryCategories[i].name, static_cast<int32_t>(i), 0);
    if (row.name == "System")
      system = &row;
    else
      sum += row.size;
    progress.Update(i, total);
  }
  uint32_t all = 0, used = 0, free = 0;
  McsGetMemorySizes(&all, &used, &free);
  // "System" is the remainder: with 500000 bytes used and 420000 in the other rows it gets 80000.
  // When the others add up to used or more it gets 0 instead of wrapping below zero.
  if (system != nullptr) {
    system->size = used > sum ? static_cast<uint32_t>(used - sum) : 0;
    system->marker = 1;
  }
  list.freeAmount = free;
  progress.Close();
}

void BuildNotebookUsage(MemoryUsageList& list, bool withProgress) {
  ProgressPopupRef progress;
  if (withProgress) progress.Open(NowCalculatingTitle(), OneMomentPleaseText(), nullptr);
  list.notebooks = std::make_unique<WshfFileList>();
  BuildNotebookFileList(*list.notebooks);
  uint32_t total = static_cast<uint32_t>(list.notebooks->count);
  list.rows.assign(total, MemoryUsageRow{});
  list.count = total;
  for (uint32_t i = 0; i < total; ++i) {
    MemoryUsageRow& row = list.rows[i];
    row.kind = 1;
    std::string path;
    // The notebook list counts from 1 and the rows from 0, so row 0 shows notebook 1. The index -1
    // marks that these rows have no place in the category table.
    NotebookDisplayPath(*list.notebooks, static_cast<int32_t>(i + 1), path);
    row.SetName(path, -1, NotebookFileSize(*list.notebooks, static_cast<int32_t>(i + 1)));
    progress.Update(i, total);
  }
  list.freeAmount = StorageFreeKilobytes();
  progress.Close();
}

// Row r of the usage list is entry r + 1 here. Only count drops; the rows vector is not touched.
bool DeleteNotebookRow(MemoryUsageList& list, int32_t i) {
  if (!list.notebooks || !DeleteNotebookFile(*list.notebooks, i)) return false;
  if (list.count > 0) --list.count;
  return true;
}

void DeleteAllNotebooks(MemoryUsageList& list) {
  if (list.notebooks)
    for (int32_t i = 1; i <= list.notebooks->count; ++i) DeleteNotebookFile(*list.notebooks, i);
  DeleteNotebookFolders();
}

// Read-only protection is off from here until just before the return, and there is no early return
// between, so it is switched on again even when single deletions fail. The result is 0 in any
// case.
int ClearFlashDrive(ProgressPopupRef* progress, uint32_t* counter, uint32_t total, bool keepAddins) {
  SetProtectReadOnly(0);
  FlashPath flash;
  std::unique_ptr<FlashFind> find;
  char16_t name[kFlashPathChars] = {};
  FlashEntryInfo info;
  const std::u16string root = u"\\\\fls0\\";
  std::vector<std::u16string> names;
  for (int found = flash.FindFirst((root + u"*").c_str(), find, name, &info); found == 0;
       found = flash.FindNext(find.get(), name, &info)) {
    std::u16string entry = name;
    if (entry == u"." || entry == u"..") continue;
    bool isFile = (info.type & 15) != kFlashTypeFolder;
    // The name test applies to files only, so a folder is deleted whatever its name ends in.
    if (!(isFile && keepAddins && IsAddinOrLanguageFileName(entry))) names.push_back(entry);
    // Kept files are counted too, so total has to cover them for the bar to reach its end.
    if (counter != nullptr) {
      ++*counter;
      if (progress != nullptr) progress->Update(*counter, total);
    }
  }
  if (find) flash.FindClose(find);
  // Deleted after the search, so that the search never sees a folder change
  // under it; failures are skipped.
  for (const std::u16string& entry : names) flash.DeleteEntry((root + entry).c_str());
  SetProtectReadOnly(1);
  return 0;
}
