/*
 * Compares and orders object names, holds the current state file's path for the run, and turns
 * main-memory folder tables into QWXItemInfo records pushed to a receiver. Lookup, sorting and the
 * path test go through one comparison that drops the two-byte mark. The two listings share
 * g_folderCursor: while ListMemoryFolders is inside UpdateItemInfo, a nested ListMemoryItems with
 * an empty name reads the folder the cursor stands on. Cursor and path are plain globals, so calls
 * belong on one thread.
 */
#include "exchange/objects/qwx_object_functions.h"

#include "exchange/memory_type_names.h"
#include "platform/files/settings_file.h"
#include "storage/flash/flash_text.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_layout.h"

namespace {

// The folder-table index ListMemoryFolders is at (0: no listing runs).
uint32_t g_folderCursor = 0;

// The current state file once set in this run.
bool g_hasCurrentPath = false;
std::string g_currentPath;
CurrentDocumentPathWriter g_currentPathWriter = nullptr;

std::string WithoutMark(const std::string& name) {
  // A name made of the mark alone keeps it, since the size must exceed 2; the mark followed by
  // "AB" gives "AB".
  return name.size() > 2 && name.compare(0, 2, "\xEE\x7B") == 0 ? name.substr(2) : name;
}

// A name field of main memory: up to 8 bytes, ending at a 0 byte.
std::string NameField(const uint8_t* field) {
  size_t length = 0;
  while (length < kMcsNameSize && field[length] != 0) ++length;
  // The length is passed because a name that fills the field has no 0 byte after it.
  return std::string(reinterpret_cast<const char*>(field), length);
}

}  // namespace

int CompareNamesIgnoringMark(const std::string& a, const std::string& b) {
  return CalcTextCompareNoCase(WithoutMark(a), WithoutMark(b));
}

QWXObjectRef FindChildByName(const QWXObjectRef& parent, const std::string& name) {
  if (!parent) return QWXObjectRef();
  parent->RefreshSilently();
  for (const QWXObjectRef& child : parent->Children())
    if (child->GetObjectType() != QWXObjectTypes::kDummy && CompareNamesIgnoringMark(child->GetName(), name) == 0)
      return child;
  return QWXObjectRef();
}

int CompareObjects(QWXObjectRef a, QWXObjectRef b) {
  const int ta = a->GetObjectType(), tb = b->GetObjectType();
  // A pass decides only when exactly one side has its type. Two objects of the same listed type
  // fall through to the name comparison.
  for (int first : {int{QWXObjectTypes::kHandheldAssistant}, int{QWXObjectTypes::kActiveDocumentRoot},
                    int{QWXObjectTypes::kSystemFolder}}) {
    if (ta == first && tb != first) return -1;
    if (tb == first && ta != first) return 1;
  }
  return CompareNamesIgnoringMark(a->GetName(), b->GetName());
}

std::string GetCurrentDocumentPath() {
  // The flag, not an empty test, decides: a path set to "" counts as held and keeps the settings
  // file from being read.
  if (g_hasCurrentPath) return g_currentPath;
  const std::string folder = platform::SettingsFolder();
  if (folder.empty()) return "";
  platform::SettingsFile settings;
  settings.Load(folder + "/Settings.ini");
  return settings.GetString("App", "LastDocumentPath", "");
}

bool IsCurrentDocumentPath(const std::string& path) {
  return CompareNamesIgnoringMark(path, GetCurrentDocumentPath()) == 0;
}

void SetCurrentDocumentPath(const std::string& path, platform::FileLock* held) {
  g_hasCurrentPath = true;
  g_currentPath = path;
  // The path is stored first, so a writer that asks for the current path already gets the new one.
  if (g_currentPathWriter != nullptr) g_currentPathWriter(path, held);
}

void SetCurrentDocumentPathWriter(CurrentDocumentPathWriter writer) { g_currentPathWriter = writer; }

void ResetCurrentDocumentPath() {
  g_hasCurrentPath = false;
  g_currentPath.clear();
}

std::string GetMemoryTypeName(uint8_t type) { return exchange::MemoryTypeName(type); }

int ListMemoryFolders(QWXObject& receiver) {
  // A second run would move the cursor under the listing that is still calling its receiver.
  if (g_folderCursor != 0) return 1;
  for (g_folderCursor = 1; g_folderCursor <= kMcsFolderCount; ++g_folderCursor) {
    uint8_t* entry = nullptr;
    if (McsGetFolderEntry(static_cast<uint8_t>(g_folderCursor), &entry) != kMcsOk || entry == nullptr) continue;
    const std::string name = NameField(entry + McsFolderEntry::kName);
    if (name.empty()) continue;
    QWXItemInfo info;
    info.name = name;
    info.size = McsLoad16(entry + McsFolderEntry::kCount);
    info.typeKey = "Folder";
    info.attribute = (entry[McsFolderEntry::kFlags] & McsFolderEntry::kFlagLocked) != 0 ? 'L' : 'U';
    receiver.UpdateItemInfo(info);
  }
  // The loop leaves the cursor at kMcsFolderCount + 1; without this reset each later call would
  // answer 1.
  g_folderCursor = 0;
  return 0;
}

void ListMemoryItems(const std::string& folder, QWXObject& receiver) {
  uint8_t* entry = nullptr;
  if (folder.empty()) {
    if (g_folderCursor == 0 || McsGetFolderEntry(static_cast<uint8_t>(g_folderCursor), &entry) != kMcsOk) return;
  } else if (McsFindFolder(folder.c_str(), &entry, nullptr) != kMcsOk) {
    return;
  }
  if (entry == nullptr) return;
  const uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
  const uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
  // Count and address are read once, so the receiver must not move or resize this folder while it
  // is being reported.
  for (uint32_t i = 0; records != nullptr && i < count; ++i) {
    const uint8_t* record = records + i * kMcsRecordSize;
    // An empty record is a gap, not the end: with a count of 3 and record 1 empty, records 0 and 2
    // are reported.
    if (record[0] == 0) continue;
    receiver.UpdateItemInfo(MemoryItemInfo(record));
  }
}

QWXItemInfo MemoryItemInfo(const uint8_t* record) {
  QWXItemInfo info;
  info.name = NameField(record + McsItemRecord::kName);
  info.size = McsLoad32(record + McsItemRecord::kDataSize);
  info.typeKey = GetMemoryTypeName(record[McsItemRecord::kType]);
  info.attribute = (record[McsItemRecord::kFlags] & kMcsItemLocked) != 0 ? 'L' : 'U';
  return info;
}
