// The computer's folders in the exchange tree: a folder turns the names its
// client lists into objects by their extension (state files, exported
// data, images, add-ins, sub-folders) and receives copies and moves (an
// image becomes a new state file beside, a variable an exported-data
// file, files are copied or moved with the overwrite question); a root
// folder stands at an absolute path with a client of its own (the home
// folder, the Handheld Assistant). Every path below a root stays inside it
// and links are neither listed nor followed.
#pragma once

#include <string>
#include <vector>

#include "exchange/objects/qwx_folders.h"
#include "exchange/objects/qwx_listeners.h"

class SystemFolderQWXObject : public FolderParentQWXObject<FolderQWXObject> {
 public:
  SystemFolderQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& key,
                        QWXGlyphCache* cache);
  int GetObjectType() const override { return kSystemFolder; }
  QWXObjectRef FindChild(const std::string& name) override;
  // The parent's path and the own name.
  std::string GetKeyName() const override;
  std::string GetColumnText(int column) const override;
  bool IsInSystemFolder() const override { return true; }
  bool IsReadOnly() const override { return false; }
  bool CopyFrom(QWXStatus* status, QWXObjectRef source) override;
  bool MoveFrom(QWXStatus* status, QWXObjectRef source) override;
  bool CopyInto(QWXStatus* status, QWXObjectRef target) override;
  bool GetContextMenu(std::vector<QWXMenuItem>& menu) override;
  bool CanDrop(QWXObjectRef object) const override;
  void Commit() override {}
  // A listed entry: its kind is known from the listing (no second look);
  // in a first listing of an empty folder no child of the name can exist
  // yet (a folder names each entry once), so none is looked for.
  void UpdateItemInfo(const QWXItemInfo& info) override;
  void CreateChildren() override;
  // The folder's path on the computer ("" when it cannot be reached).
  std::string Path() const;

 protected:
  // The menu resource of the folder's own context menu.
  virtual int OwnMenu() const;

 private:
  bool CopyImage(QWXStatus* status, QWXObjectRef image);
  bool ExportVariable(QWXStatus* status, QWXObjectRef variable);
  bool TransferFile(QWXStatus* status, QWXObjectRef file, bool move);
  // The entry the running listing reports: its name and whether it is a folder.
  const QWXItemInfo* listed_ = nullptr;
  bool firstListing_ = false;
};

class RootSystemFolderQWXObject : public SingleInterfaceQWXObject<SystemFolderQWXObject> {
 public:
  // path is absolute.
  RootSystemFolderQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& path,
                            QWXGlyphCache* cache);
  int GetObjectType() const override { return kRootSystemFolder; }
  std::string GetKeyName() const override { return KeyNameField(); }
  bool CanDrag() const override { return false; }
  bool CanCopy() const override { return false; }
  bool CanCut() const override { return false; }
  bool CanDelete() const override { return false; }
  bool CanRename() const override { return false; }
  bool CanDeleteChildren() const override { return true; }
  bool CanRenameChildren() const override { return true; }

 protected:
  int OwnMenu() const override;
};

// A root folder made for a path the user chose.
class TempSystemFolderQWXObject : public RootSystemFolderQWXObject {
 public:
  using RootSystemFolderQWXObject::RootSystemFolderQWXObject;
};

// A calculator name as a computer file name: in UTF-8, without the
// characters a file name may not hold, "_" for one that is empty or dots only.
std::string ComputerFileName(const std::string& calculatorName);
// The hidden root of the folders the user drops or chooses: any absolute
// path of an existing folder gets a folder object of its own.
class TempSystemQWXObject : public RootQWXObject<ClientQWXObject<DummyQWXObject>> {
 public:
  explicit TempSystemQWXObject(QWExchangeDocument* document);
  // A folder object for an existing folder (null for anything else).
  QWXObjectRef FindChild(const std::string& path) override;
};

// The hidden root of Import...: the object of any absolute file path, made
// in a root folder over the file's folder.
class ImportSystemQWXObject : public RootQWXObject<DummyQWXObject> {
 public:
  explicit ImportSystemQWXObject(QWExchangeDocument* document);
  QWXObjectRef FindChild(const std::string& path) override;
};

// The exported-data file name of a variable: the calculator name in UTF-8
// without the characters a file name may not hold ("_" for one that is
// empty or dots only), cut before its extension, then "-(TYPE)".
std::string ExportedFileStem(const std::string& calculatorName, const std::string& typeText);
