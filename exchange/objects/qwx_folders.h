// The folder and file nodes every storage's tree is made of: a folder's
// key, display name and columns, what may be dropped on it, its copy (a
// like-named folder first), move and rename; a file's columns from its
// item record, its copy, move and rename with the conflict questions; and
// the layers of a container of folders (with its own menu object), of an
// object whose data splits into a storage-memory part and a main-memory
// part, and of a file that carries its own client.
#pragma once

#include <memory>
#include <string>

#include "exchange/clients/local_qwx_client.h"
#include "exchange/objects/qwx_templates.h"
#include "exchange/objects/qwx_transfers.h"

// A key as a display name: the extension taken off, keyword tokens spelled out.
std::string DisplayNameOfKey(const std::string& key);

class FolderQWXObject : public QWXObject {
 public:
  FolderQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& key, QWXGlyphCache* cache);
  int GetObjectType() const override { return kFolder; }
  int GetIconIndex() const override { return QWXIcons::kFolderClosed; }
  int GetOpenIconIndex() const override { return QWXIcons::kFolderOpen; }
  // A file object for the name (made, not looked up).
  QWXObjectRef FindChild(const std::string& name) override;
  std::string GetKeyName() const override { return KeyNameField(); }
  std::string GetColumnText(int column) const override;
  // Items and exported-data files of this folder's storage, unless read-only.
  bool CanDrop(QWXObjectRef object) const override;
  // A like-named folder made (or found) in target, then every child copied into it.
  bool CopyInto(QWXStatus* status, QWXObjectRef target) override;
  bool MoveInto(QWXStatus* status, QWXObjectRef target) override { return MoveFolderInto(*this, status, target); }
  bool GetContextMenu(std::vector<QWXMenuItem>& menu) override;
  bool IsValidName(const std::string& name) const override;
  int GetLimit() const override;
  bool CanCreateFolder() const override { return !IsReadOnly(); }
  bool Delete() override;
  // To its own display name: true, nothing asked. Otherwise the key (the
  // name and the storage's folder extension) must be free among the
  // siblings ("Folder already exists") and the client must agree.
  bool Rename(const std::string& newName) override;
  void Open() override { RaiseUpdate(kFolderOpened); }
};

class FileQWXObject : public QWXObject {
 public:
  FileQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& key, QWXGlyphCache* cache);
  int GetObjectType() const override { return kItem; }
  int GetIconIndex() const override { return QWXIcons::kFile; }
  QWXObjectRef FindChild(const std::string&) override { return QWXObjectRef(); }
  // The folder's key, a backslash and the own key.
  std::string GetKeyName() const override;
  std::string GetColumnText(int column) const override;
  bool IsLeaf() const override { return true; }
  bool CanHaveChildren() const override { return false; }
  void CreateChildren() override {}
  bool CanDrop(QWXObjectRef) const override { return false; }
  // The record with its three texts from the storage's operations.
  void SetItemInfo(const QWXItemInfo& info) override;
  void UpdateItemInfo(const QWXItemInfo& info) override { SetItemInfo(info); }
  const QWXItemInfo& ItemInfo() const { return info_; }
  bool IsValidName(const std::string& name) const override;
  int GetLimit() const override;
  bool CopyInto(QWXStatus* status, QWXObjectRef target) override;
  bool MoveInto(QWXStatus* status, QWXObjectRef target) override;
  bool Rename(const std::string& newName) override;
  bool Delete() override;
  bool GetContextMenu(std::vector<QWXMenuItem>& menu) override;

 private:
  // The header, the check and the question a copy and a move share: 1 go
  // on, 2 skipped, 0 failed or cancelled.
  int PrepareTransfer(QWXStatus* status, QWXObjectRef target, std::string& header, bool showRefusal);

  std::string typeText_, sizeText_, attributesText_;
  QWXItemInfo info_;
};

// A file on the computer read through a client of its own kind (an
// exported-data file, an add-in): its blocks come from that client, its
// deletion and moves go to its folder's.
class ClientFileQWXObject : public SingleInterfaceQWXObject<FileQWXObject> {
 public:
  using SingleInterfaceQWXObject<FileQWXObject>::SingleInterfaceQWXObject;
  bool GetExportHeader(QWXStatus* status, std::string& out, int flag) override;
  bool GetExportData(QWXStatus* status, std::string& out) override;
  // The computer's file-name rule.
  bool IsValidName(const std::string& name) const override;
  int GetLimit() const override { return 255; }
};

// A container of folders with its own menu object.
template <typename T>
class FolderParentQWXObject : public T {
 public:
  template <typename... Args>
  FolderParentQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& key,
                        QWXGlyphCache* cache, QWXMenuObject* menus, Args&&... more)
      : T(document, std::move(parent), key, cache, std::forward<Args>(more)...), menus_(menus) {}

  // A folder the storage hides gives none; others are made on demand.
  QWXObjectRef FindChild(const std::string& name) override {
    QWXClientOps* ops = this->GetChildClientOps();
    if (ops != nullptr && ops->IsHiddenFolder(name)) return QWXObjectRef();
    QWXObjectFactoryTemplate<FolderQWXObject> factory;
    return this->CreateChild(name, this->GetObjectGlyphCache(), &factory, false, true,
                             ops != nullptr && ops->IsSystemFolder(name));
  }
  bool CanDrop(QWXObjectRef object) const override {
    if (!object) return false;
    const int type = object->GetObjectType();
    if (type == QWXObjectTypes::kHandheld || type == QWXObjectTypes::kBookmark) return true;
    if (type == QWXObjectTypes::kImage || type == QWXObjectTypes::kFolder)
      return object->GetTag() == const_cast<FolderParentQWXObject*>(this)->GetTag();
    return false;
  }
  // The contents land in target directly.
  bool CopyInto(QWXStatus* status, QWXObjectRef target) override {
    return CopyFolderParentInto(*this, status, std::move(target));
  }
  bool CanCreateFolder() const override { return !this->IsReadOnly(); }
  std::string GetNewFolderName() const override {
    QWXClientOps* ops = Ops();
    return ops != nullptr ? ops->GetNewFolderName() : std::string();
  }
  int GetChildNameLimit() const override {
    QWXClientOps* ops = Ops();
    return ops != nullptr ? ops->GetMaxNameLength() : 0;
  }
  bool IsValidChildName(const std::string& name) const override {
    QWXClientOps* ops = Ops();
    return ops != nullptr && ops->IsValidName(name);
  }
  std::string GetFolderExtension() const override {
    QWXClientOps* ops = Ops();
    return ops != nullptr ? ops->GetFolderExtension() : std::string();
  }
  virtual std::string GetFileExtension() const {
    QWXClientOps* ops = Ops();
    return ops != nullptr ? ops->GetFileExtension() : std::string();
  }
  QWXMenuObject* GetMenuObject() override { return menus_.get(); }
  // The container's own menu, as its menu object chooses it.
  bool GetContextMenu(std::vector<QWXMenuItem>& menu) override {
    menu = menus_ != nullptr ? QWXMenuResource(menus_->GetOwnMenu(this->IsReadOnly())) : std::vector<QWXMenuItem>();
    return !menu.empty();
  }
  void Open() override { this->RaiseUpdate(QWXUpdates::kFolderOpened); }

 private:
  QWXClientOps* Ops() const { return const_cast<FolderParentQWXObject*>(this)->GetClientOps(); }
  std::unique_ptr<QWXMenuObject> menus_;
};

// Makes the data parents of a split object over one set of client operations.
template <typename DataParent>
class DataQWXObjectFactory : public QWXObjectFactory {
 public:
  explicit DataQWXObjectFactory(QWXClientOps* ops) : ops_(ops) {}
  QWXObjectRef Create(QWExchangeDocument* document, QWXObjectRef parent, const std::string& name,
                      void* extra) override {
    return QWXObjectRef(new DataParent(document, parent, name, static_cast<QWXGlyphCache*>(extra), ops_));
  }

 private:
  QWXClientOps* ops_;  // owned by the data parent it is given to
};

// An object with a local client whose children are its two parts: the
// storage memory's and main memory's data parents.
template <typename DataParent>
class SplitDataQWXObject : public ClientQWXObject<QWXObject> {
 public:
  SplitDataQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& key, QWXGlyphCache* cache,
                     LocalQWXClient* client)
      : ClientQWXObject<QWXObject>(document, std::move(parent), key, cache, client), client_(client) {}
  void CreateChildren() override {
    if (this->IsNotListed()) {
      // A file that could not be read shows no parts: nothing to take from
      // it and nothing to put into it.
      if (client_->IsUnreadable()) {
        MarkListed();
        return;
      }
      DataQWXObjectFactory<DataParent> flash(client_->GetFlashOps()), memory(client_->GetMCSOps());
      flashPart_ = CreateChild(GetFlashPartName(), GetObjectGlyphCache(), &flash, true, true, false);
      memoryPart_ = CreateChild(GetMemoryPartName(), GetObjectGlyphCache(), &memory, true, true, false);
      MarkListed();
      return;
    }
    QWXObject::CreateChildren();
  }
  // A handheld, another state file or the Handheld Assistant decides
  // itself; anything else goes into the part of its storage (none: false).
  bool CopyFrom(QWXStatus* status, QWXObjectRef source) override {
    if (!source) return false;
    if (this->IsNotListed()) CreateChildren();
    const int type = source->GetObjectType();
    if (type == kHandheld || type == kBookmark || type == kHandheldAssistant) return QWXObject::CopyFrom(status, source);
    QWXObjectRef part = FindPartForTag(source);
    return part && part->CopyFrom(status, source);
  }
  // Into a data parent: the own part of its storage sends its contents
  // (none: false). Anything else receives both parts, the first first.
  bool CopyInto(QWXStatus* status, QWXObjectRef target) override {
    if (!target) return false;
    target->CreateChildren();
    if (this->IsNotListed()) CreateChildren();
    if (target->GetObjectType() == kDataParent) {
      QWXObjectRef part = FindPartForTag(target);
      return part && part->CopyInto(status, target);
    }
    if (!flashPart_ || !target->CopyFrom(status, flashPart_)) return false;
    return memoryPart_ && target->CopyFrom(status, memoryPart_);
  }
  QWXObjectRef FindChild(const std::string&) override { return QWXObjectRef(); }
  void Open() override { RaiseUpdate(kFolderOpened); }
  QWXObjectRef FindPartForTag(QWXObjectRef source) const {
    const uint32_t tag = source->GetTag();
    if (flashPart_ && tag == flashPart_->GetTag()) return flashPart_;
    if (memoryPart_ && tag == memoryPart_->GetTag()) return memoryPart_;
    return QWXObjectRef();
  }
  virtual std::string GetFlashPartName() const = 0;
  virtual std::string GetMemoryPartName() const = 0;
  QWXObjectRef FlashPart() const { return flashPart_; }
  QWXObjectRef MemoryPart() const { return memoryPart_; }

 private:
  LocalQWXClient* client_;
  QWXObjectRef flashPart_, memoryPart_;
};
