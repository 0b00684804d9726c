// The two data folders a calculator image splits into (its storage memory's
// "Worksheafs" and main memory's "Other Data"), listed through the client
// operations each owns, and the aliases that stand for an object elsewhere
// in the tree (the current state file's alias forwards its behaviour too).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/objects/qwx_folders.h"
#include "exchange/objects/qwx_listeners.h"

// A folder whose children are listed through client operations.
class InterfaceFolderQWXObject : public QWXObject {
 public:
  using QWXObject::QWXObject;
  std::string GetKeyName() const override { return std::string(); }
  int GetIconIndex() const override { return QWXIcons::kFolderClosed; }
  int GetOpenIconIndex() const override { return QWXIcons::kFolderOpen; }
  void Open() override { RaiseUpdate(kFolderOpened); }
};

class DataParentQWXObject : public InterfaceQWXObject<FolderParentQWXObject<InterfaceFolderQWXObject>> {
 public:
  // Owns ops.
  DataParentQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& key,
                      QWXGlyphCache* cache, QWXClientOps* ops);
  int GetObjectType() const override { return kDataParent; }
  std::string GetColumnText(int column) const override;
  // Plain folders and exported-data files.
  bool CanAcceptChild(QWXObjectRef child) const override;
  // A variable lands in a folder of its own folder's name (made when missing).
  bool CopyFrom(QWXStatus* status, QWXObjectRef source) override;
  bool CanDrop(QWXObjectRef object) const override;
  bool CanDelete() const override { return false; }
  bool CanRename() const override { return false; }
};

// An alias: it shows its target's identity ("Alias to ..." in the type
// column), sends the target when copied, and leaves its folder when the
// target is removed or a subtree holding it is reset.
class ProxyQWXObject : public QWXObject {
 public:
  ProxyQWXObject(QWExchangeDocument* document, QWXObjectRef parent, QWXObjectRef target);
  ~ProxyQWXObject() override;
  int GetObjectType() const override { return target_->GetObjectType(); }
  std::string GetKeyName() const override { return target_->GetKeyName(); }
  int GetIconIndex() const override { return target_->GetIconIndex(); }
  int GetOpenIconIndex() const override { return target_->GetOpenIconIndex(); }
  QWXClientOps* GetClientOps() override { return target_->GetClientOps(); }
  QWXClientOps* GetChildClientOps() override { return target_->GetChildClientOps(); }
  QWXClientOps* GetClientOpsFromParent() override { return target_->GetClientOpsFromParent(); }
  QWXClientOps* GetChildClientOpsFromParent() override { return target_->GetChildClientOpsFromParent(); }
  void Open() override { target_->Open(); }
  bool IsProxy() const override { return true; }
  bool IsLeaf() const override { return true; }
  QWXObjectRef FindChild(const std::string&) override { return QWXObjectRef(); }
  bool IsProxyFor(QWXObjectRef object) const override { return object == target_; }
  std::string GetColumnText(int column) const override;
  bool CanHaveChildren() const override { return false; }
  bool CanDrag() const override { return false; }
  bool CanCopy() const override { return false; }
  bool CanCut() const override { return false; }
  bool CanRename() const override { return false; }
  bool CanDrop(QWXObjectRef) const override { return false; }
  bool CanDelete() const override { return true; }
  // The alias goes; the target stays.
  bool Delete() override { return true; }
  bool CopyInto(QWXStatus* status, QWXObjectRef target) override;
  void CreateChildren() override {}
  bool GetContextMenu(std::vector<QWXMenuItem>& menu) override;
  QWXObjectRef Target() const { return target_; }

 private:
  void OnRemoved(QWXObjectRef object);
  void OnRenamed(QWXObjectRef object);
  void OnSubtreeReset(QWXObjectRef object);

  QWXObjectRef target_;
  std::vector<std::unique_ptr<QWXObjectListener>> listeners_;
};

// The alias of the current state file in the folder that holds it.
class ActiveDocumentProxyQWXObject : public ProxyQWXObject {
 public:
  using ProxyQWXObject::ProxyQWXObject;
  bool IsLeaf() const override { return Target()->IsLeaf(); }
  void Refresh() override { Target()->Refresh(); }
  bool GetContextMenu(std::vector<QWXMenuItem>& menu) override { return Target()->GetContextMenu(menu); }
  bool CanDrop(QWXObjectRef object) const override { return Target()->CanDrop(object); }
  bool Paste(QWXStatus* status, QWXPackage* package) override { return Target()->Paste(status, package); }
};
