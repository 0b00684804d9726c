// A calculator memory (a state file or image opened through a local
// client) as one node: its two parts, "Storage" (the storage memory's
// folders) and "Main" (main memory's folders), list their folders and
// items through the client, and a transfer into the node lands in the part
// of the source's storage. Items may be renamed and deleted unless the
// client is read-only.
#pragma once

#include <string>

#include "exchange/objects/qwx_folders.h"

class LocalMemoryDataParent : public InterfaceQWXObject<FolderParentQWXObject<FolderQWXObject>> {
 public:
  LocalMemoryDataParent(QWExchangeDocument* document, QWXObjectRef parent, const std::string& key,
                        QWXGlyphCache* cache, QWXClientOps* ops)
      : InterfaceQWXObject<FolderParentQWXObject<FolderQWXObject>>(document, std::move(parent), key, cache, ops,
                                                                   new StateFileMenus) {}
  int GetObjectType() const override { return kDataParent; }
};

class LocalMemoryQWXObject : public SplitDataQWXObject<LocalMemoryDataParent> {
 public:
  // Owns the client; name is the node's display name.
  LocalMemoryQWXObject(LocalQWXClient* client, const std::string& name, QWXGlyphCache* cache = nullptr)
      : SplitDataQWXObject<LocalMemoryDataParent>(nullptr, QWXObjectRef(), name, cache, client), client_(client) {
    SetName(name);
  }
  int GetObjectType() const override { return kImage; }
  int GetIconIndex() const override { return QWXIcons::kStateFile; }
  QWXObjectRef FindChild(const std::string&) override { return QWXObjectRef(); }
  std::string GetKeyName() const override { return KeyNameField(); }
  bool CanDeleteChildren() const override { return !client_->IsReadOnly(); }
  std::string GetFlashPartName() const override { return "Storage"; }
  std::string GetMemoryPartName() const override { return "Main"; }
  LocalQWXClient* Client() const { return client_; }
  // The main-memory part, listed.
  QWXObjectRef Main() {
    CreateChildren();
    return MemoryPart();
  }

 private:
  LocalQWXClient* client_;
};

// A container's child by key, the container listed again first (its
// storage may have changed underneath); made when missing.
QWXObjectRef ListedChild(const QWXObjectRef& container, const std::string& key);
