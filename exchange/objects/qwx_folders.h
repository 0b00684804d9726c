// What every folder and file of the exchange tree shares: a folder's key,
// name checks, deletion and renaming through its client, a file's key
// below its folder; and the layers of a container of folders (with its own
// menu object) and of an object whose data splits into a storage-memory
// part and a main-memory part.
#pragma once

#include <memory>
#include <string>

#include "exchange/clients/local_qwx_client.h"
#include "exchange/objects/qwx_templates.h"

class FolderQWXObject : public QWXObject {
 public:
  using QWXObject::QWXObject;
  int GetObjectType() const override { return kFolder; }
  int GetIconIndex() const override { return QWXIcons::kFolderClosed; }
  int GetOpenIconIndex() const override { return QWXIcons::kFolderOpen; }
  QWXObjectRef FindChild(const std::string&) override { return QWXObjectRef(); }
  std::string GetKeyName() const override { return KeyNameField(); }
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
  using QWXObject::QWXObject;
  int GetObjectType() const override { return kItem; }
  int GetIconIndex() const override { return QWXIcons::kFile; }
  QWXObjectRef FindChild(const std::string&) override { return QWXObjectRef(); }
  // The folder's key, a backslash and the own key.
  std::string GetKeyName() const override;
  bool IsLeaf() const override { return true; }
  bool CanHaveChildren() const override { return false; }
  void CreateChildren() override {}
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
      DataQWXObjectFactory<DataParent> flash(client_->GetFlashOps()), memory(client_->GetMCSOps());
      flashPart_ = CreateChild(GetFlashPartName(), GetObjectGlyphCache(), &flash, true, true, false);
      memoryPart_ = CreateChild(GetMemoryPartName(), GetObjectGlyphCache(), &memory, true, true, false);
      MarkListed();
      return;
    }
    QWXObject::CreateChildren();
  }
  virtual std::string GetFlashPartName() const = 0;
  virtual std::string GetMemoryPartName() const = 0;
  QWXObjectRef FlashPart() const { return flashPart_; }
  QWXObjectRef MemoryPart() const { return memoryPart_; }

 private:
  LocalQWXClient* client_;
  QWXObjectRef flashPart_, memoryPart_;
};
