#include "exchange/clients/local_qwx_client.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "exchange/objects/qwx_object_functions.h"
#include "exchange/ui/qwx_dialogs.h"
#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "platform/files/wildcard.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/flash_functions.h"
#include "storage/files/memory_images.h"
#include "storage/files/state_file.h"
#include "storage/files/state_file_lock.h"
#include "storage/hooks/setup_services.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"

namespace {

bool IsImagePath(const std::string& path) {
  return platform::WildcardMatch(path, "*.fls") || platform::WildcardMatch(path, "*.mcs");
}

// Loads the file into fs, a fresh calculator first (and left when the file
// cannot be read). False when a file that holds something could not be
// read; a missing or empty file is a state made new (its place until the
// first commit).
bool LoadInto(FlashFileSystem& fs, const std::string& path) {
  NewCalculatorState(fs);
  const bool loaded = platform::WildcardMatch(path, "*.mcs") ? ReadMemoryImageFile(fs, path) == 1
                                                             : LoadStateFile(fs, path) == 1;
  platform::EntryStatus status;
  return loaded || platform::StatEntry(path, status, true) != 0 || (!status.isFolder && status.size == 0);
}

// Whether the user may change the file where it is: write it and its folder.
bool MayChange(const std::string& path) {
  platform::EntryStatus status;
  if (platform::StatEntry(path, status, true) != 0) return false;
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  return !status.readOnly && platform::CanWriteInFolder(folder);
}

// The operations of one kind of item, forwarded to the owning client.
class MCSQWXClientOps : public DualInterfaceQWXClientOps {
 public:
  explicit MCSQWXClientOps(LocalQWXClient* owner) : owner_(owner) {}
  uint32_t GetTag() override { return kQWXTagMainMemory; }
  bool IsHiddenFolder(const std::string& name) override { return !name.empty() && name[0] == '@' && name != "@APLWORK"; }
  bool IsSystemFolder(const std::string& name) override { return name == "system" || name == "@APLWORK"; }
  int GetStorageKind() override { return 5; }
  std::string GetNewFolderName() override { return "NewFolde"; }
  int GetMaxNameLength() override { return 8; }
  bool IsValidName(const std::string& name) override;
  std::string FormatSize(int bytes) override { return FormatMemorySize(bytes); }
  std::string GetTypeText(const std::string& code) override { return code; }
  std::string GetLockText(char mark) override { return mark == 'L' ? "Locked" : ""; }
  bool ListChildren(const QWXOperationContext& ctx) override {
    return !owner_->IsUnreadable() && owner_->MemoryListChildren(ctx);
  }
  bool GetExportHeader(const QWXOperationContext& ctx, std::string& out, int) override {
    return owner_->MemoryGetExportHeader(ctx, out);
  }
  bool GetExportData(const QWXOperationContext& ctx, std::string& out) override {
    return owner_->MemoryGetExportData(ctx, out);
  }
  bool CheckStore(const QWXOperationContext& ctx, const std::string* header, const std::string& name, uint8_t& status,
                  int) override {
    return !owner_->IsUnreadable() && owner_->MemoryCheckStore(ctx, header, name, status);
  }
  bool Store(const QWXOperationContext& ctx, const std::string* header, const std::string* data,
             const std::string& name) override {
    return !owner_->IsUnreadable() && owner_->MemoryStore(ctx, header, data, name);
  }
  bool Move(const QWXOperationContext& ctx, QWXObjectRef folder) override {
    return !owner_->IsUnreadable() && owner_->MemoryMove(ctx, folder);
  }
  bool Rename(QWXObjectRef object, const std::string& name) override {
    return !owner_->IsUnreadable() && owner_->MemoryRename(object, name);
  }
  bool CreateFolder(const QWXOperationContext& ctx, const std::string& name) override {
    return !owner_->IsUnreadable() && owner_->MemoryMakeFolder(ctx, name);
  }
  bool ReservedOperation(const QWXOperationContext& ctx, QWXObjectRef object) override {
    return owner_->MemoryReservedOperation(ctx, object);
  }
  bool DeleteFolder(QWXObjectRef folder) override {
    return !owner_->IsUnreadable() && owner_->MemoryDeleteFolder(folder);
  }
  bool DeleteItem(QWXObjectRef item) override {
    return !owner_->IsUnreadable() && owner_->MemoryDeleteItem(item);
  }

 private:
  LocalQWXClient* owner_;
};

class FlashQWXClientOps : public DualInterfaceQWXClientOps {
 public:
  explicit FlashQWXClientOps(LocalQWXClient* owner) : owner_(owner) {}
  uint32_t GetTag() override { return kQWXTagFlash; }
  bool IsHiddenFolder(const std::string& name) override {
    return name == "sys_data" || name == "user_data" || name == "user_bin" || name == "resources";
  }
  int GetStorageKind() override { return 4; }
  std::string GetNewFolderName() override { return "New Folder"; }
  int GetMaxNameLength() override { return 20; }
  bool IsValidName(const std::string& name) override;
  std::string GetFolderExtension() override { return ".SHF"; }
  std::string GetFileExtension() override { return ".WSX"; }
  std::string FormatSize(int bytes) override { return FormatFlashSize(bytes); }
  std::string GetTypeText(const std::string& code) override {
    if (code == "b") return "Worksheaf";
    if (code == "D") return "Folder";
    if (code == "p") return "Add-in Application";
    return code;
  }
  std::string GetLockText(char mark) override { return mark == 'L' ? "Locked" : ""; }
  std::string GetDefaultFolderName() override { return "main.SHF"; }
  bool ListChildren(const QWXOperationContext& ctx) override {
    return !owner_->IsUnreadable() && owner_->FlashListChildren(ctx);
  }
  bool GetExportHeader(const QWXOperationContext& ctx, std::string& out, int) override {
    return owner_->FlashGetExportHeader(ctx, out);
  }
  bool GetExportData(const QWXOperationContext& ctx, std::string& out) override {
    return owner_->FlashGetExportData(ctx, out);
  }
  bool CheckStore(const QWXOperationContext& ctx, const std::string* header, const std::string& name, uint8_t& status,
                  int) override {
    return !owner_->IsUnreadable() && owner_->FlashCheckStore(ctx, header, name, status);
  }
  bool Store(const QWXOperationContext& ctx, const std::string* header, const std::string* data,
             const std::string& name) override {
    return !owner_->IsUnreadable() && owner_->FlashStore(ctx, header, data, name);
  }
  bool Move(const QWXOperationContext& ctx, QWXObjectRef folder) override {
    return !owner_->IsUnreadable() && owner_->FlashMove(ctx, folder);
  }
  bool Rename(QWXObjectRef object, const std::string& name) override {
    return !owner_->IsUnreadable() && owner_->FlashRename(object, name);
  }
  bool CreateFolder(const QWXOperationContext& ctx, const std::string& name) override {
    return !owner_->IsUnreadable() && owner_->FlashMakeFolder(ctx, name);
  }
  bool ReservedOperation(const QWXOperationContext& ctx, QWXObjectRef object) override {
    return owner_->FlashReservedOperation(ctx, object);
  }
  bool DeleteFolder(QWXObjectRef folder) override {
    return !owner_->IsUnreadable() && owner_->FlashDeleteFolder(folder);
  }
  bool DeleteItem(QWXObjectRef item) override {
    return !owner_->IsUnreadable() && owner_->FlashDeleteItem(item);
  }

 private:
  LocalQWXClient* owner_;
};

bool MCSQWXClientOps::IsValidName(const std::string& name) {
  // The name check looks at the client's memory.
  ClientMemoryScope scope(*owner_);
  return shell::NormalizeVariableName(name.c_str()) == 0 && !shell::IsReservedFolderName(name.c_str());
}

bool FlashQWXClientOps::IsValidName(const std::string& name) {
  const std::string folder = name + ".SHF";
  for (unsigned char c : folder)
    if (c < 32 || c > 126) return false;
  return IsValidFlashName(folder);
}

}  // namespace

// ---- backings -------------------------------------------------------------------

FlashFileSystem& ActiveFlashFileSystem::GetFileSystem() { return FlashGetFileSystem(); }

LazyFlashFileSystem::LazyFlashFileSystem(const std::string& path) : path_(path) {}

LazyFlashFileSystem::~LazyFlashFileSystem() = default;

FlashFileSystem& LazyFlashFileSystem::GetFileSystem() {
  if (needsLoad_) {
    const McsBlock previous = McsGetCurrentBlock();
    fileSystem_ = std::make_unique<FlashFileSystem>();
    unreadable_ = !LoadInto(*fileSystem_, path_);
    needsLoad_ = false;
    McsSetCurrentBlock(previous);
  }
  return *fileSystem_;
}

// ---- the client -------------------------------------------------------------------

ClientMemoryScope::ClientMemoryScope(LocalQWXClient& client) : previous_(McsGetCurrentBlock()) {
  MakeMemoryCurrent(client.FileSystem());
}

ClientMemoryScope::~ClientMemoryScope() { McsSetCurrentBlock(previous_); }

LocalQWXClient::LocalQWXClient()
    : path_(GetCurrentDocumentPath()), backing_(std::make_unique<ActiveFlashFileSystem>()) {}

LocalQWXClient::LocalQWXClient(const std::string& path)
    : isImage_(IsImagePath(path)), path_(path), backing_(std::make_unique<LazyFlashFileSystem>(path)) {
  platform::EntryStatus status;
  // A file the owner may not write is shown read-only (an image is never written back in any case).
  if (platform::StatEntry(path, status, true) == 0) readOnly_ = status.readOnly;
}

LocalQWXClient::~LocalQWXClient() = default;

bool LocalQWXClient::SetPath(const std::string& path) {
  backing_->SetPath(path);
  path_ = path;
  return true;
}

DualInterfaceQWXClientOps* LocalQWXClient::GetMCSOps() { return new MCSQWXClientOps(this); }

DualInterfaceQWXClientOps* LocalQWXClient::GetFlashOps() { return new FlashQWXClientOps(this); }

void LocalQWXClient::Reload() {
  FlashFileSystem& fs = FileSystem();
  DiscardAll(fs);
  backing_->SetUnreadable(!LoadInto(fs, path_));
  MakeMemoryCurrent(fs);
}

bool LocalQWXClient::IsUnreadable() {
  FileSystem();
  return backing_->IsUnreadable();
}

void LocalQWXClient::Commit() {
  ClientMemoryScope scope(*this);
  FlashFileSystem& fs = FileSystem();
  // A file that could not be read holds only the fresh memory put in its
  // place: writing that would destroy the damaged file, so it never is.
  if (IsUnreadable()) return;
  // A state file made new (Add Virtual Veltrane) is written at its first commit.
  if (!isImage_ && (MemoryChanged(fs) != 0 || !platform::FileExists(path_))) {
    if (readOnly_) {
      Reload();
    } else {
      // While the file is written no other calculator starts on it; one
      // that holds it keeps it (the lock this program holds on its own
      // file is no refusal).
      platform::FileLock lock;
      if (!LockStateFile(path_, &lock) && IsStateFileHeld(path_)) {
        ShowExchangeError("Error", StateFileInUseText(path_), false);
        Reload();
        return;
      }
      if (systemDataWritten_) SystemDataVersionCheck();
      int error = 0;
      if (SaveStateFile(fs, path_, &error) != 1) {
        const std::string reason = error != 0 ? std::strerror(error) : "the write failed";
        ShowExchangeError("Error", "Unable to save changes to " + path_ + ": " + reason);
        Reload();
        readOnly_ = true;
      }
    }
  }
  platform::EntryStatus status;
  if (platform::StatEntry(path_, status, true) == 0) readOnly_ = !MayChange(path_);
}

std::string LocalQWXClient::HeldStateFile() {
  if (isImage_ || path_.empty()) return std::string();
  return IsStateFileHeld(path_) ? path_ : std::string();
}

// ---- the operations' own answers ----------------------------------------------------

std::string FormatMemorySize(int bytes) { return std::to_string(bytes + 20) + " bytes"; }

std::string FormatFlashSize(int bytes) {
  const int64_t rounded = (static_cast<int64_t>(bytes) + 511) / 512 * 512;
  if (rounded < 1000) return std::to_string(rounded) + " bytes";
  if (rounded < 1000000) return std::to_string((rounded + 999) / 1000) + " K";
  if (rounded < 1000000000) return std::to_string((rounded + 999999) / 1000000) + " M";
  return "OV-";
}
