#include "exchange/exported_data_import.h"

#include "guikit/core/destroy_processing.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/flash_functions.h"
#include "storage/flash/formats/item_replace.h"
#include "storage/flash/screens/storage_manager_services.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_layout.h"
#include "system/applications.h"
#include "system/messages.h"

namespace exchange {
namespace {

constexpr uint8_t kProgramType = 71;
constexpr uint8_t kMemoryDataType = 78;
constexpr uint8_t kGeometryType = 84;
// Room an item needs in main memory beyond its data: its record.
constexpr uint32_t kItemRecordBytes = 20;

ExportedDataOrigin& Origin() {
  static ExportedDataOrigin origin;
  return origin;
}

// The table index of the application with that identifier, 0 when this
// build does not have it.
int32_t RegisteredApplication(const char* identifier) {
  const int index = shell::ApplicationIndexOf(identifier);
  return index > 0 && shell::IsApplicationRegistered(index) ? index : 0;
}

// An item goes back to the folder it came from, "system" too (where the
// applications keep their documents, as the exchange window's copy puts
// them). Work and local folders are the running calculator's own, a name
// longer than main memory keeps cannot be made, and the summary of "system"
// is never stored: such items go to "main".
bool IsInstallFolderName(const std::string& folder, const std::string& name) {
  if (folder == "system") return name != "summary";
  return !folder.empty() && folder.size() <= kMcsNameSize && folder[0] != '@';
}

bool ImportMainMemoryRecord(ExportedDataRecord& record) {
  if (record.header.size() < kMainMemoryHeaderBytes || record.data.empty() || record.data.size() > UINT32_MAX)
    return false;
  std::string folder = record.folder;
  if (!IsInstallFolderName(folder, record.name)) {
    folder = "main";
  } else if (McsFindFolder(folder.c_str(), nullptr, nullptr) != kMcsOk) {
    const int32_t code = McsCreateFolder(folder.c_str(), nullptr);
    if (code != kMcsOk && code != kMcsFolderExists) folder = "main";
  }
  // Main memory keeps 8 bytes of a name: a longer one would land on another item.
  if (record.name.empty() || record.name.size() > kMcsNameSize) return false;
  const char* name = record.name.c_str();
  const auto size = static_cast<uint32_t>(record.data.size());
  uint32_t oldSize = 0;
  const bool exists = McsFindItem(folder.c_str(), name, nullptr, nullptr, nullptr, &oldSize) == kMcsOk;
  const uint64_t room = uint64_t{McsGetFreeBytes(nullptr)} + (exists ? oldSize : 0);
  if (room < uint64_t{size} + kItemRecordBytes) return false;
  const auto type = static_cast<uint8_t>(record.header[36]);
  if (ReplaceMainMemoryItem(folder.c_str(), name, type, size, record.data.data(), nullptr) != kMcsOk) return false;
  record.folder = folder;
  if (type == kProgramType) {
    record.appIndex = RegisteredApplication("PROGRAM");
  } else if (type == kGeometryType) {
    record.appIndex = RegisteredApplication("GEOM");
  } else if (type == kMemoryDataType && ItemHasIdentification(folder.c_str(), name, "Spreadsheet", "Sheet")) {
    record.appIndex = RegisteredApplication("SHEET");
  }
  return true;
}

bool ImportFlashRecord(ExportedDataRecord& record) {
  // The names come from outside: one folder and one file of it.
  for (const std::string* part : {&record.folder, &record.name})
    if (part->empty() || part->find('\\') != std::string::npos || !IsValidFlashName(*part)) return false;
  if (record.data.empty() || record.data.size() > UINT32_MAX) return false;
  if (!FlashExists(record.folder)) FlashCreateFolder(record.folder);
  const std::string path = record.folder + "\\" + record.name;
  uint32_t oldSize = 0;
  uint8_t oldType = 0, attributes = 0;
  const bool exists = FlashGetInfo(path, &oldSize, &oldType, &attributes) >= 0;
  if (ReplaceStorageFile(record.folder, path, record.data.data(), static_cast<uint32_t>(record.data.size()), exists))
    return false;
  record.appIndex = RegisteredApplication("WORKSHF");
  return true;
}

}  // namespace

bool ImportExportedData(ExportedDataRecord& record) {
  record.appIndex = 0;
  if (record.tag == kExchangeTagMainMemory) return ImportMainMemoryRecord(record);
  if (record.tag == kExchangeTagStorage) return ImportFlashRecord(record);
  return false;
}

bool FinishExportedDataOpen(ExportedDataRecord& record) {
  if (record.appIndex > 0) {
    PegSetPendingFile(record.folder.c_str(), record.name.c_str());
    shell::SetCurrentApplicationIndex(record.appIndex);
    return true;
  }
  // The desktop program's own text, string 330 of its table.
  const std::string text =
      "Install " + GetRecordTypeText(record) + " \"" + record.name + "\" to \"" + record.folder + "\"";
  shell::ShowMessageBox("Veltrane Manager", text.c_str(), shell::kBoxStyleError);
  return true;
}

const ExportedDataOrigin& CurrentExportedDataOrigin() { return Origin(); }

void RememberExportedDataOrigin(const std::string& path, const ExportedDataRecord& record) {
  Origin() = ExportedDataOrigin{path, record.folder, record.name, record.tag};
}

void ForgetExportedDataOrigin() { Origin() = ExportedDataOrigin{}; }

}  // namespace exchange
