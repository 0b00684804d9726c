// QWXObject: one node of the exchange tree, and QWXObjectRef, its counted
// reference. A parent holds a reference to each child; a child knows its
// parent by a plain pointer, so the tree is owned from the roots down.
// Questions an object cannot answer itself (client, permissions, root) go
// to its parent. Everything runs on the UI thread: counts are plain
// integers.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "exchange/objects/qwx_codes.h"

class QWXObject;
class QWXClient;
class QWXClientOps;
class QWXGlyphCache;
class QWExchangeDocument;
class QWXObjectFactory;
class QWXObjectListener;
class QWXMenuObject;
class QWXPackage;
class QWXStatus;

class QWXObjectRef {
 public:
  QWXObjectRef() = default;
  QWXObjectRef(QWXObject* object);  // NOLINT: a reference is made from a pointer as a pointer is copied
  QWXObjectRef(const QWXObjectRef& other);
  QWXObjectRef& operator=(const QWXObjectRef& other);
  ~QWXObjectRef();

  QWXObject* Get() const { return object_; }
  QWXObject* operator->() const { return object_; }
  QWXObject& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const QWXObjectRef& other) const { return object_ == other.object_; }

 private:
  QWXObject* object_ = nullptr;
};

// What a listing reports about one item or folder.
struct QWXItemInfo {
  std::string name;
  uint32_t size = 0;
  std::string typeKey;  // the storage's type text or code
  uint8_t attribute = 'U';
};

class QWXObject : public QWXObjectTypes, public QWXUpdates {
 public:
  QWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& keyName, QWXGlyphCache* cache);
  virtual ~QWXObject();
  QWXObject(const QWXObject&) = delete;
  QWXObject& operator=(const QWXObject&) = delete;

  // ---- the tree ----
  QWXObjectRef GetParent() const { return QWXObjectRef(parent_); }
  const std::list<QWXObjectRef>& Children() const { return children_; }
  void RaiseUpdate(int code);
  void RaiseUpdate18() { RaiseUpdate(kDocumentUpdate18); }
  void RaiseUpdate19() { RaiseUpdate(kDocumentUpdate19); }
  void SetName(const std::string& name);
  void SetKeyName(const std::string& name) { keyName_ = name; }
  const std::string& KeyNameField() const { return keyName_; }
  const std::string& DecoratedName() const { return decoratedName_; }
  void AddChild(QWXObjectRef child, bool notify, bool checkDuplicate);
  QWXObjectRef CreateChild(const std::string& name, void* extra, QWXObjectFactory* factory, bool withPlaceholder,
                           bool notify, bool system);
  QWXObjectRef RemoveChild(QWXObjectRef child);
  void Detach();
  QWXObjectRef FindChildByKey(const std::string& key) const;
  void EnsurePlaceholder();
  QWXObjectRef Placeholder() const { return placeholder_; }
  void ForgetPlaceholder() { placeholder_ = QWXObjectRef(); }
  bool CanReceive(QWXObjectRef other) const;
  void NotifyChildren(int code);
  QWXGlyphCache* GetObjectGlyphCache() const { return cache_; }
  QWExchangeDocument* GetDocument() const { return document_; }
  bool IsNotListed() const { return !listed_; }
  void ClearListed() { listed_ = false; }
  bool IsSystem() const { return system_; }
  int ReferenceCount() const { return count_; }

  // ---- virtual operations (defaults as the base answers them) ----
  // A root calls the listeners of the code; the base does nothing.
  virtual void Notify(int code, QWXObjectRef object);
  virtual int GetObjectType() const = 0;
  virtual bool IsComputerRoot() const { return false; }
  virtual bool IsProxy() const { return false; }
  virtual bool IsLeaf() const { return false; }
  // The child for a name: containers make (or look up) one, leaves answer null.
  virtual QWXObjectRef FindChild(const std::string& name) = 0;
  virtual bool IsProxyFor(QWXObjectRef) const { return false; }
  virtual std::string GetKeyName() const = 0;
  virtual std::string GetName() const { return name_; }
  virtual std::string GetColumnText(int column) const { return column == 0 ? GetName() : std::string(); }
  virtual int GetIconIndex() const = 0;
  virtual int GetOpenIconIndex() const { return GetIconIndex(); }
  virtual bool Slot13() const { return true; }
  virtual bool Disconnect() { return true; }
  virtual bool IsConnected() const { return true; }
  virtual bool Slot16() const { return true; }
  virtual void Refresh();
  virtual bool CanHaveChildren() const { return true; }
  virtual void RefreshSilently();
  virtual bool CanDrag() const { return true; }
  virtual bool CanCopy() const { return true; }
  virtual bool IsInSystemFolder() const { return parent_ != nullptr && parent_->IsInSystemFolder(); }
  virtual bool CanCut() const { return parent_ != nullptr && parent_->IsInSystemFolder(); }
  virtual bool CanAcceptChild(QWXObjectRef) const { return true; }
  virtual bool GetExportHeader(QWXStatus* status, std::string& out, int flag);
  virtual bool GetExportData(QWXStatus* status, std::string& out);
  virtual bool CheckStore(QWXStatus* status, const std::string* header, const std::string& name, uint8_t& condition,
                          int flag);
  virtual bool Store(QWXStatus* status, const std::string* header, const std::string* data, const std::string& name);
  // A transfer is asked of the destination first (CopyFrom, MoveFrom); by
  // default the source decides (CopyInto, MoveInto). True when the object
  // went over or the user skipped it; false on failure or Cancel.
  virtual bool CopyFrom(QWXStatus* status, QWXObjectRef source);
  virtual bool MoveFrom(QWXStatus* status, QWXObjectRef source);
  virtual bool CopyInto(QWXStatus*, QWXObjectRef) { return false; }
  virtual bool MoveInto(QWXStatus*, QWXObjectRef) { return false; }
  virtual bool CanDrop(QWXObjectRef) const { return false; }
  // Transfers the package's objects into this object; on success lists the
  // children again and raises update 7.
  virtual bool Paste(QWXStatus* status, QWXPackage* package);
  // False for an empty package; else whether this object takes every entry.
  bool AcceptsPackage(const QWXPackage& package);
  // The items of the object's context menu; false (and none) for an object without one.
  virtual bool GetContextMenu(std::vector<QWXMenuItem>& menu) {
    menu.clear();
    return false;
  }
  virtual bool IsReadOnly() const { return parent_ != nullptr && parent_->IsReadOnly(); }
  virtual bool CanDelete() const { return parent_ != nullptr && parent_->CanDeleteChildren(); }
  virtual bool CanDeleteChildren() const { return parent_ != nullptr && parent_->CanDeleteChildren(); }
  virtual bool CanRename() const { return parent_ != nullptr && parent_->CanRenameChildren(); }
  virtual bool CanRenameChildren() const { return parent_ != nullptr && parent_->CanRenameChildren(); }
  virtual bool CanCreateFolder() const { return false; }
  virtual std::string GetNewFolderName() const { return std::string(); }
  virtual int GetChildNameLimit() const { return 0; }
  virtual bool IsValidChildName(const std::string&) const { return false; }
  virtual std::string GetFolderExtension() const { return std::string(); }
  virtual bool IsValidName(const std::string&) const { return true; }
  virtual int GetLimit() const { return 0x7FFFFFFF; }
  virtual QWXObjectRef GetRoot();
  // Listeners register at the root, which keeps them (qwx_listeners.h).
  virtual void AddListener(int code, QWXObjectListener* listener);
  virtual void RemoveListener(int code, QWXObjectListener* listener);
  virtual void CreateChildren();
  virtual QWXClient* GetClient() { return GetClientFromParent(); }
  virtual QWXClient* GetChildClient() { return GetChildClientFromParent(); }
  virtual QWXClient* GetClientFromParent() { return parent_ != nullptr ? parent_->GetChildClient() : nullptr; }
  virtual QWXClient* GetChildClientFromParent() { return parent_ != nullptr ? parent_->GetChildClient() : nullptr; }
  virtual QWXObjectRef GetClientObject() { return parent_ != nullptr ? parent_->GetChildClientObject() : nullptr; }
  virtual QWXObjectRef GetChildClientObject() { return parent_ != nullptr ? parent_->GetChildClientObject() : nullptr; }
  virtual QWXClientOps* GetClientOps() { return GetClientOpsFromParent(); }
  virtual QWXClientOps* GetChildClientOps() { return GetChildClientOpsFromParent(); }
  virtual QWXClientOps* GetClientOpsFromParent() { return parent_ != nullptr ? parent_->GetChildClientOps() : nullptr; }
  virtual QWXClientOps* GetChildClientOpsFromParent() {
    return parent_ != nullptr ? parent_->GetChildClientOps() : nullptr;
  }
  virtual uint32_t GetTag();
  virtual bool Rename(const std::string& name);
  virtual bool Delete() { return false; }
  virtual void Open() {}
  virtual void SetItemInfo(const QWXItemInfo&) {}
  virtual void Commit();
  virtual void ResetAll() {}
  virtual void Slot72() {}
  virtual void UpdateItemInfo(const QWXItemInfo& info);
  virtual bool IsCurrentVersion() const { return true; }
  virtual bool IsOlderVersion() const { return false; }
  virtual void SetSourceSameVersion();
  virtual void SetSourceOtherVersion();
  // The menu object that chooses this object's context menus (a child uses its parent's).
  virtual QWXMenuObject* GetMenuObject() { return parent_ != nullptr ? parent_->GetMenuObject() : nullptr; }

 protected:
  void MarkListed() { listed_ = true; }
  // Lets go of the children (and the placeholder) without announcing it: a
  // root does so while its listener lists still exist, so that listeners
  // held below it unregister from a whole root.
  void ReleaseChildren();

 private:
  friend class QWXObjectRef;

  QWExchangeDocument* document_;
  std::string keyName_;
  QWXGlyphCache* cache_;
  QWXObject* parent_ = nullptr;
  std::list<QWXObjectRef> children_;
  std::string decoratedName_;
  bool listed_ = false;
  bool system_ = false;
  QWXObjectRef placeholder_;
  int count_ = 0;
  std::string name_;
};

// The placeholder and other objects that stand for nothing.
class DummyQWXObject : public QWXObject {
 public:
  using QWXObject::QWXObject;
  int GetObjectType() const override { return kDummy; }
  QWXObjectRef FindChild(const std::string&) override { return QWXObjectRef(); }
  std::string GetKeyName() const override { return std::string(); }
  int GetIconIndex() const override { return QWXIcons::kNone; }
  bool CanDrag() const override { return false; }
  bool CanCopy() const override { return false; }
  bool IsReadOnly() const override { return false; }
  bool CanDelete() const override { return true; }
  bool CanDeleteChildren() const override { return false; }
  bool Delete() override { return true; }  // nothing to delete
  QWXClient* GetClient() override { return nullptr; }
  void CreateChildren() override {}
};

// Makes the children of a container (the factories of the object templates).
class QWXObjectFactory {
 public:
  virtual ~QWXObjectFactory() = default;
  virtual QWXObjectRef Create(QWExchangeDocument* document, QWXObjectRef parent, const std::string& name,
                              void* extra) = 0;
};

template <typename T>
class QWXObjectFactoryTemplate : public QWXObjectFactory {
 public:
  QWXObjectRef Create(QWExchangeDocument* document, QWXObjectRef parent, const std::string& name,
                      void* extra) override {
    return QWXObjectRef(new T(document, parent, name, static_cast<QWXGlyphCache*>(extra)));
  }
};
