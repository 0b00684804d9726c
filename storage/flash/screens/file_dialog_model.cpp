/*
 * Holds the dialog's file and folder names and carries out its folder creation and listing. On
 * devices 0 and 8 the setters put the notebook extensions on the names; on others the text stays
 * as given. CreateFolder checks a name by the rules of its target before it creates anything.
 * FillList allocates the entry list on its first call and uses the same one for later folders.
 */
#include "storage/flash/screens/file_dialog_model.h"

#include "storage/flash/flash_text.h"
#include "storage/flash/screens/storage_manager_services.h"
#include "storage/files/flash_functions.h"

namespace {

constexpr char kFolderExtension[] = ".SHF";
constexpr char kFileExtension[] = ".WSX";

std::string Without(std::string text, const char* suffix) {
  StripSuffix(suffix, text);
  return text;
}

}  // namespace

FlashFileDialogModel::FlashFileDialogModel(int storageKind, int device, const std::string& folder,
                                           const std::string& file, bool compactList)
    : device_(device >= 0 ? device : StorageDeviceOfKind(storageKind)),
      listStyle_(compactList ? 21 : 256),
      fileName_(file),
      folderName_(folder) {
  if (device_ == kStorageMemoryDevice) {
    StripSuffix(kFolderExtension, folderName_);
    StripSuffix(kFileExtension, fileName_);
  }
}

// A copy of this object would free the same entries a second time, so the class deletes copying.
FlashFileDialogModel::~FlashFileDialogModel() { FreeListEntries(list_); }

int FlashFileDialogModel::SetFileName(const std::string& text) {
  fileName_ = text;
  if (device_ != 0 && device_ != kStorageMemoryDevice) return device_;
  NormaliseSuffix(fileName_, kFileExtension);
  return 0;
}

int FlashFileDialogModel::SetFolderName(const std::string& text) {
  folderName_ = text;
  if (device_ != 0 && device_ != kStorageMemoryDevice) return device_;
  NormaliseSuffix(folderName_, kFolderExtension);
  return 0;
}

std::string FlashFileDialogModel::FileNameWithoutExtension() const { return Without(fileName_, kFileExtension); }
std::string FlashFileDialogModel::FolderNameWithoutExtension() const {
  return Without(folderName_, kFolderExtension);
}

uint32_t FlashFileDialogModel::FreeBytes() const { return FlashFreeBytes(); }

bool FlashFileDialogModel::IsValidNotebookFolderName(const std::string& name) {
  return !name.empty() && !HasTwoByteChar(name) && IsTidyEntryName(name, 1) && HasNoHostForbiddenChar(name, false);
}

int FlashFileDialogModel::CreateFolder(const std::string& name, bool flashFolders,
                                       const std::string& currentFolderPath, const std::vector<std::string>& listed) {
  if (name.empty()) return -2;
  if (flashFolders) {
    if (!IsTidyEntryName(name, 3)) return -2;
    for (const std::string& line : listed)
      if (line == name) return kFlashExists;
    // With the current folder "A" and the name "B" this gives "\\fls0\A\B"; without a current
    // folder, "\\fls0\B".
    std::string path = "\\\\fls0\\" + (currentFolderPath.empty() ? "" : currentFolderPath + "\\") + name;
    return flash_.CreateOnDevice(WidenText(path).c_str(), device_, 5, nullptr);
  }
  // The length is counted in bytes and without the extension, so on the storage memory a name of
  // 20 bytes is created with 24.
  if (static_cast<int>(name.size()) > MaxFolderNameLength() || !IsValidNotebookFolderName(name)) return -3;
  std::string folder = name + kFolderExtension;
  WshfFlashFileSystem fileSystem(1, 0);
  // Any nonzero code from the check is returned as it is, before a folder is created.
  if (int32_t code = fileSystem.CheckFolderName(folder.c_str())) return code;
  return FlashCreateFolder(folder);
}

std::string FlashFileDialogModel::CreateFailureText(int code) const {
  // On device 0 only -12 has a text of its own; -4 and -38 get the general one.
  if (device_ == 0) {
    if (code == -12) return "Too Many Worksheaf Files";
  } else if (code == -4 || code == -12 || code == -38) {
    return "Insufficient Storage Memory";
  }
  return "Can't Create";
}

int FlashFileDialogModel::FillList(const std::string& folder, bool fileLevel, ListFolderCounts& counts) {
  if (list_.entries == nullptr) AllocListEntries(list_);
  std::u16string pattern = WidenText("\\\\fls0\\" + folder + "\\*");
  // With an empty folder the line above would leave two backslashes in a row before the "*".
  if (folder.empty()) pattern = WidenText("\\\\fls0\\*");
  return ListFolderWithProgress(flash_, pattern, list_, device_, DialogListFlags(device_, fileLevel), "Storage",
                                counts);
}
