// The local client's storage-memory operations.
#include "exchange/clients/local_qwx_client.h"
#include "exchange/ui/qwx_dialogs.h"
#include "storage/files/flash_file_system.h"
#include "storage/flash/formats/exchange_file.h"
#include "storage/flash/formats/exchange_record.h"
#include "storage/flash/formats/item_replace.h"

namespace {

// The storage path of an object: a file in a folder is folder\name.
std::string FlashPathOf(const QWXObjectRef& object) {
  QWXObjectRef parent = object->GetParent();
  if (object->GetObjectType() == QWXObjectTypes::kItem && parent &&
      parent->GetObjectType() == QWXObjectTypes::kFolder)
    return parent->GetKeyName() + "\\" + object->KeyNameField();
  return object->GetKeyName();
}

uint32_t HeaderFileSize(const std::string& header) {
  uint32_t size = 0;
  for (size_t i = 0; i < 4; ++i) size = size << 8 | static_cast<uint8_t>(header[i]);
  return size;
}

}  // namespace

bool LocalQWXClient::FlashListChildren(const QWXOperationContext& ctx) {
  FlashFileSystem& fs = FileSystem();
  const int kind = ctx.object->GetObjectType();
  const bool atRoot = kind == QWXObjectTypes::kImage || kind == QWXObjectTypes::kDataParent;
  if (!atRoot && kind != QWXObjectTypes::kFolder) return false;
  const std::string pattern = atRoot ? std::string("*") : FlashPathOf(ctx.object) + "\\*";
  std::string name;
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  std::unique_ptr<FlashSearchHandle> search = fs.FindFirst(pattern, &name, &size, &type, &attributes);
  for (bool found = search != nullptr; found;
       found = fs.FindNext(search.get(), &name, &size, &type, &attributes) != 0) {
    QWXItemInfo info;
    info.name = name;
    info.size = size;
    info.typeKey = atRoot ? "D" : "b";
    info.attribute = attributes != 0 ? 'L' : 'U';
    ctx.object->UpdateItemInfo(info);
  }
  if (search != nullptr) fs.FindClose(std::move(search));
  return true;
}

bool LocalQWXClient::FlashGetExportHeader(const QWXOperationContext& ctx, std::string& out) {
  const std::string path = FlashPathOf(ctx.object);
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  if (FileSystem().GetFileInfo(path, &size, &type, &attributes) < 0) return false;
  out = StorageFileHeader(size, attributes != 0, path);
  out[6] = 'F';  // this client's mark of a storage file
  return true;
}

bool LocalQWXClient::FlashGetExportData(const QWXOperationContext& ctx, std::string& out) {
  return ReadStorageFile(FileSystem(), FlashPathOf(ctx.object), out);
}

bool LocalQWXClient::FlashCheckStore(const QWXOperationContext& ctx, const std::string* header,
                                     const std::string& name, uint8_t& status) {
  FlashFileSystem& fs = FileSystem();
  if (header == nullptr || header->size() < kStorageHeaderFixedBytes) return false;
  if (fs.FreeBytes() < HeaderFileSize(*header)) {
    status = kStoreNoRoom;
    return false;
  }
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  if (fs.GetFileInfo(FlashPathOf(ctx.object) + "\\" + name, &size, &type, &attributes) >= 0) {
    status = attributes != 0 ? kStoreExists | kStoreLocked : kStoreExists;
    return true;
  }
  if (fs.EntryCount() >= FlashFileSystem::kMaxEntries) {
    status = kStoreTooManyItems;
    return false;
  }
  status = kStoreFree;
  return true;
}

bool LocalQWXClient::FlashStore(const QWXOperationContext& ctx, const std::string* header, const std::string* data,
                                const std::string& name) {
  FlashFileSystem& fs = FileSystem();
  if (header == nullptr || data == nullptr || header->size() < kStorageHeaderFixedBytes || data->size() > UINT32_MAX)
    return false;
  // The name comes from outside: one file of the folder.
  if (name.empty() || name.find('\\') != std::string::npos || !IsValidFlashName(name)) return false;
  const std::string folder = FlashPathOf(ctx.object), path = folder + "\\" + name;
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  const bool exists = fs.GetFileInfo(path, &size, &type, &attributes) >= 0;
  // The whole file is written before it takes the old one's place.
  if (ReplaceStorageFile(fs, folder, path, data->data(), static_cast<uint32_t>(data->size()), exists) != 0) return false;
  if ((*header)[5] == 'R') fs.SetFileAttributes(path, 1);
  fs.MarkModified();
  return true;
}

bool LocalQWXClient::FlashRename(QWXObjectRef object, const std::string& newName) {
  const std::string path = FlashPathOf(object);
  const size_t slash = path.rfind('\\');
  const std::string renamed = slash == std::string::npos ? newName : path.substr(0, slash + 1) + newName;
  return FileSystem().Rename(path, renamed) == 0;
}

bool LocalQWXClient::FlashMove(const QWXOperationContext& ctx, QWXObjectRef folder) {
  QWXStatusScope guard(ctx.status);
  const bool moved =
      FileSystem().Rename(FlashPathOf(ctx.object), FlashPathOf(folder) + "\\" + ctx.object->KeyNameField()) == 0;
  if (moved) guard.MarkDone();
  return moved;
}

bool LocalQWXClient::FlashMakeFolder(const QWXOperationContext& ctx, const std::string& name) {
  QWXStatusScope guard(ctx.status);
  const int code = FileSystem().CreateFolder(name);
  if (code == 0 || code == -13) {
    guard.MarkDone();
    return true;
  }
  ShowExchangeError("Error", "Invalid folder name or folder limit reached");
  return false;
}

bool LocalQWXClient::FlashDeleteFolder(QWXObjectRef folder) { return FileSystem().Delete(folder->GetKeyName()) == 1; }

bool LocalQWXClient::FlashDeleteItem(QWXObjectRef item) { return FileSystem().Delete(FlashPathOf(item)) == 1; }
