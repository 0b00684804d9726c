// ActiveDocumentRootQWXObject, "Active Document": the folder whose one
// child is the current state file (the running calculator); wherever the
// same file is listed in a computer folder its alias stands there. A state
// file dropped on it (or activated) becomes the current one: the running
// state is saved to the old file first, then the chosen file is loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/objects/data_folders.h"
#include "exchange/objects/system_folders.h"

class ActiveDocumentRootQWXObject : public RootSystemFolderQWXObject {
 public:
  ActiveDocumentRootQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& key,
                              QWXGlyphCache* cache);
  ~ActiveDocumentRootQWXObject() override;
  int GetObjectType() const override { return kActiveDocumentRoot; }
  QWXObjectRef FindChild(const std::string&) override { return QWXObjectRef(); }
  // The folder of the current state file.
  std::string GetKeyName() const override;
  std::string GetColumnText(int column) const override;
  bool CanAcceptChild(QWXObjectRef) const override { return false; }
  bool IsInSystemFolder() const override { return false; }
  bool CanCreateFolder() const override { return false; }
  // Activates the source; always true.
  bool CopyFrom(QWXStatus* status, QWXObjectRef source) override;
  bool CanDrop(QWXObjectRef object) const override;
  void CreateChildren() override;
  QWXObjectRef ActiveDocument() const { return active_; }
  QWXObjectRef Alias() const { return alias_; }
  // Makes the state file the current one (see the header comment).
  void Activate(QWXObjectRef stateFile);

 protected:
  int OwnMenu() const override;

 private:
  void OnActivate(QWXObjectRef object);
  void OnAliasRequest(QWXObjectRef folder);
  void OnRemoved(QWXObjectRef object);

  QWXObjectRef active_;
  QWXObjectRef alias_;
  std::vector<std::unique_ptr<QWXObjectListener>> listeners_;
};

// Where the running calculator's state goes when another file is activated:
// save writes the running state to a path, load reads a path into the
// running calculator (true on success). The host installs the forms that
// restart the application in place; the defaults use the state-file
// reader and writer on the running calculator directly.
struct ActiveDocumentSwitch {
  bool (*save)(const std::string& path);
  bool (*load)(const std::string& path);
};
void SetActiveDocumentSwitch(const ActiveDocumentSwitch& hooks);
