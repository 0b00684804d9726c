// The root for handheld calculators, "Veltranes". No device is ever
// connected here: its one child is the "Handheld Assistant", a folder in
// the per-user data folder where the user collects files to be sent to
// each handheld as it connects. The first paste into the empty folder
// offers to start the assistant; starting it (like "Restore...") does
// nothing in this program. Clearing deletes everything the folder lists.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/objects/system_folders.h"

class VeltranesRootQWXObject : public RootQWXObject<DummyQWXObject> {
 public:
  explicit VeltranesRootQWXObject(QWExchangeDocument* document, QWXGlyphCache* cache = nullptr);
  int GetObjectType() const override { return kHandheldsRoot; }
  int GetIconIndex() const override { return QWXIcons::kHandheldsRoot; }
  std::string GetKeyName() const override { return KeyNameField(); }
  bool Disconnect() override;
  bool IsConnected() const override;
  bool GetContextMenu(std::vector<QWXMenuItem>& menu) override;
  // The Handheld Assistant, made once its folder exists (tried again while
  // it cannot be made).
  void CreateChildren() override;
  QWXMenuObject* GetMenuObject() override { return &menus_; }

 private:
  HandheldsRootMenus menus_;
};

class HandoutAssistantQWXObject : public RootSystemFolderQWXObject {
 public:
  HandoutAssistantQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& path,
                            QWXGlyphCache* cache);
  ~HandoutAssistantQWXObject() override;
  int GetObjectType() const override { return kHandheldAssistant; }
  // Files as a computer folder shows them; sub-folders are not shown.
  QWXObjectRef FindChild(const std::string& name) override;
  std::string GetColumnText(int column) const override;
  bool CanAcceptChild(QWXObjectRef) const override { return false; }
  // Every child copied into the target.
  bool CopyInto(QWXStatus* status, QWXObjectRef target) override;
  bool CanDrop(QWXObjectRef object) const override;
  // The ordinary paste; into the empty folder the first-time dialog follows.
  bool Paste(QWXStatus* status, QWXPackage* package) override;
  // While it lists anything.
  bool CanDelete() const override;
  // Clear Contents: every listed object deleted, the folder kept.
  bool Delete() override;
  QWXMenuObject* GetMenuObject() override { return &menus_; }
  // Whether a start is waiting for the end of the transfer.
  bool StartArmed() const { return start_ != nullptr; }
  // Called once by the armed listener at the end of the transfer.
  void OnTransferFinished(QWXObjectRef object);

 protected:
  int OwnMenu() const override;

 private:
  HandheldAssistantMenus menus_;
  std::unique_ptr<QWXObjectListener> start_;
};

// What starting the Handheld Assistant does: nothing, as nothing sends its
// contents anywhere in this program. Counts the starts (tests).
void StartHandoutAssistant(QWExchangeDocument* document, QWXObjectRef assistant);
int HandoutAssistantStarts();
