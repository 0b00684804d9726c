// The exchange layer's input flows: a new folder (168) named and made, a
// child folder made under an object, the rename dialog (219) that closes by
// itself when its object goes, the home-folder dialog (262), the open-file
// chooser with its pattern check, and the add-in installation.
#pragma once

#include <memory>
#include <string>

#include "exchange/objects/qwx_listeners.h"
#include "exchange/objects/qwx_object.h"

class PegThing;

// Asks for a folder name (starting with the folder's proposal) and makes
// the folder; true when one was made.
bool PromptNewFolder(PegThing* parent, QWXObjectRef folder);
// Makes a folder of that name under folder through its client; the folder
// object (found or made), null on failure.
QWXObjectRef CreateChildFolder(QWXStatus* status, QWXObjectRef folder, const std::string& name);

class QWXRenameObjectDialog : public QWXRegisteredObjectListener, public QWXUpdates {
 public:
  explicit QWXRenameObjectDialog(QWXObjectRef object);
  // 1 with Name() entered, 2 cancelled (also when the object was removed).
  int DoModal();
  const std::string& Name() const { return name_; }
  void OnUpdate(int code, QWXObjectRef object) override;

 private:
  QWXObjectRef object_;
  int limit_;
  std::string name_;
  bool removed_ = false;
  bool open_ = false;
};

class QWXSetHomeFolderDialog {
 public:
  explicit QWXSetHomeFolderDialog(std::string path) : path_(std::move(path)) {}
  // 1 with Path() the chosen folder; 2 leaves it unchanged.
  int DoModal();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// An open-file chooser; path is set only to a chosen file matching pattern
// (else "%s is not a valid %s file" with the type name). An empty folder
// starts in the remembered image folder, else the home folder.
void PromptForFile(PegThing* parent, const std::string& title, const std::string& folder,
                   const std::string& pattern, const std::string& filter, const std::string& typeName,
                   std::string& path);

// Asks for an add-in (.q1a) or language (.lng) file and copies it into target.
bool InstallAddin(QWXObjectRef target);
