// The calculator files a computer folder shows as objects of their kind:
// exported-data files (.qxz), add-ins (.q1a, .lng), memory and flash
// images (.mcs, .fls) that open like folders, and state files (.qvz,
// "bookmarks") that open like a calculator with its two data parts; the
// running calculator's state file as a root of its own.
#pragma once

#include <string>
#include <vector>

#include "exchange/objects/data_folders.h"

// The last component of a path, and the path without it.
std::string LastPathComponent(const std::string& path);
std::string FolderOfPathText(const std::string& path);

class ExportedDataQWXObject : public ClientFileQWXObject {
 public:
  ExportedDataQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& path,
                        QWXGlyphCache* cache);
  ~ExportedDataQWXObject() override;
  int GetObjectType() const override { return kExportedData; }
  int GetIconIndex() const override { return QWXIcons::kExportedData; }
  // "Exported Data", or "Damaged Exported Data" for a file whose record
  // cannot be read.
  std::string GetColumnText(int column) const override;
  bool GetContextMenu(std::vector<QWXMenuItem>& menu) override;
  // Into a calculator folder: the item; into a computer folder: the file;
  // elsewhere: a folder of the item's folder name holding the item. A
  // damaged file is not copied: an error box says so.
  bool CopyInto(QWXStatus* status, QWXObjectRef target) override;

 private:
  // The file's record was read (its tag is not 0).
  bool IsReadable() const;

  QWXObjectRef contents_;
};

// Applies a file operation to every item below object, depth first, each
// folder listed first; after the first failure no further item is tried.
void WalkFiles(QWXObjectRef object, QWXFileOperation& operation);

class CompressedAddinQWXObject : public ClientFileQWXObject {
 public:
  CompressedAddinQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& path,
                           QWXGlyphCache* cache);
  int GetObjectType() const override { return kCompressedAddin; }
  int GetIconIndex() const override { return QWXIcons::kAddin; }
  std::string GetColumnText(int column) const override;
  bool GetContextMenu(std::vector<QWXMenuItem>& menu) override;
  // "Filenames with . are not allowed" for a name with a second '.'.
  bool CopyInto(QWXStatus* status, QWXObjectRef target) override;
};

class LanguageAddinQWXObject : public ClientFileQWXObject {
 public:
  LanguageAddinQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& path,
                         QWXGlyphCache* cache);
  int GetObjectType() const override { return kLanguageAddin; }
  int GetIconIndex() const override { return QWXIcons::kAddin; }
  std::string GetColumnText(int column) const override;
  bool GetContextMenu(std::vector<QWXMenuItem>& menu) override;
};

using ImageBase = InterfaceQWXObject<FolderParentQWXObject<ClientQWXObject<FileQWXObject>>>;

// A .mcs or .fls image: its folders and items through the main-memory or
// storage-memory operations of its own client. Never written back.
class ImageQWXObject : public ImageBase {
 public:
  // Owns client and ops.
  ImageQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& path, QWXGlyphCache* cache,
                 LocalQWXClient* client, QWXClientOps* ops);
  int GetObjectType() const override { return kImage; }
  int GetIconIndex() const override;
  std::string GetKeyName() const override { return std::string(); }
  std::string GetName() const override;
  std::string GetColumnText(int column) const override;
  bool IsProxy() const override { return true; }
  bool IsLeaf() const override { return false; }
  bool CanHaveChildren() const override { return true; }
  bool CanCut() const override { return false; }
  bool IsReadOnly() const override;
  bool CanDelete() const override { return !IsReadOnly(); }
  bool CanDeleteChildren() const override { return !IsReadOnly(); }
  bool CanRenameChildren() const override { return !IsReadOnly(); }
  bool CanCreateFolder() const override { return !IsReadOnly(); }
  bool CanRename() const override { return true; }
  bool CanDrop(QWXObjectRef object) const override;
  void CreateChildren() override { QWXObject::CreateChildren(); }
  void UpdateItemInfo(const QWXItemInfo& info) override { QWXObject::UpdateItemInfo(info); }
  void SetItemInfo(const QWXItemInfo&) override {}
  bool CopyInto(QWXStatus* status, QWXObjectRef target) override { return ImageBase::CopyInto(status, target); }
  bool MoveInto(QWXStatus*, QWXObjectRef) override { return false; }
  // The file moves on the computer ("File already exists" when taken);
  // the client then reads it from the new path.
  bool Rename(const std::string& newName) override;
  bool Delete() override;
  void Commit() override { ClientQWXObject<FileQWXObject>::Commit(); }

 private:
  LocalQWXClient* client_;
};

class ImageQWXObjectFactory : public QWXObjectFactory {
 public:
  QWXObjectRef Create(QWExchangeDocument* document, QWXObjectRef parent, const std::string& path,
                      void* extra) override;
};

// A state file: "Worksheafs" (storage memory) and "Other Data" (main memory).
class BookmarkQWXObject : public SplitDataQWXObject<DataParentQWXObject> {
 public:
  // A state file on the computer.
  BookmarkQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& path,
                    QWXGlyphCache* cache);
  struct RunningCalculator {};
  // The running calculator over the current state file.
  BookmarkQWXObject(QWExchangeDocument* document, QWXObjectRef parent, QWXGlyphCache* cache, RunningCalculator);
  int GetObjectType() const override { return kBookmark; }
  int GetIconIndex() const override { return QWXIcons::kStateFile; }
  std::string GetFlashPartName() const override { return "Worksheafs"; }
  std::string GetMemoryPartName() const override { return "Other Data"; }
  std::string GetName() const override;
  std::string GetColumnText(int column) const override;
  bool IsReadOnly() const override;
  // Not the current state file (its full path compared).
  bool CanDelete() const override;
  bool CanDrop(QWXObjectRef object) const override;
  bool CopyInto(QWXStatus* status, QWXObjectRef target) override;
  bool MoveInto(QWXStatus*, QWXObjectRef) override { return false; }
  bool Rename(const std::string& newName) override;
  bool Delete() override;
  bool GetContextMenu(std::vector<QWXMenuItem>& menu) override;
  // The folder's path and the file name.
  std::string GetKeyName() const override;
  bool IsInSystemFolder() const override { return false; }
  bool CanDeleteChildren() const override { return !IsReadOnly(); }
  LocalQWXClient* Client() const { return client_; }

 private:
  BookmarkQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& path, QWXGlyphCache* cache,
                    LocalQWXClient* client);
  LocalQWXClient* client_;
};

// The running calculator's state file as a tree root of its own.
class ActiveDocumentAsRoot : public RootQWXObject<BookmarkQWXObject> {
 public:
  ActiveDocumentAsRoot(QWExchangeDocument* document, QWXObjectRef parent, const std::string& name,
                       QWXGlyphCache* cache);
  bool CanDrop(QWXObjectRef) const override { return false; }
  std::string GetKeyName() const override;
};
