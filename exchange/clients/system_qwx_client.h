// The clients of the computer's side, each its own operations object:
// folders and files of the computer (SystemQWXClient, '_SYS'), one
// exported-data file seen as a container of its one item, and the two
// kinds of add-in files (.q1a, plain or SZDD-compressed, and .lng) ready to
// be installed into the calculator's "user_bin". Every path they build
// from a name stays inside the folder the name came from; symbolic links
// are neither listed, followed nor written through.
#pragma once

#include <string>

#include "exchange/clients/qwx_client.h"
#include "exchange/exported_data_file.h"

// The operations of a computer-side client, all refused until a subclass
// answers them.
class ComputerQWXClient : public SingleInterfaceQWXClient {
 public:
  bool IsReadOnly() override { return false; }
  int GetStorageKind() override { return -1; }
  bool ListChildren(const QWXOperationContext&) override { return false; }
  bool GetExportHeader(const QWXOperationContext&, std::string&, int) override { return false; }
  bool GetExportData(const QWXOperationContext&, std::string&) override { return false; }
  bool CheckStore(const QWXOperationContext&, const std::string*, const std::string&, uint8_t& status, int) override {
    status = kStoreFree;
    return false;
  }
  bool Store(const QWXOperationContext&, const std::string*, const std::string*, const std::string&) override {
    return false;
  }
  bool Move(const QWXOperationContext&, QWXObjectRef) override { return false; }
  bool CreateFolder(const QWXOperationContext&, const std::string&) override { return false; }
  bool ReservedOperation(const QWXOperationContext&, QWXObjectRef) override { return false; }
  bool DeleteFolder(QWXObjectRef) override { return false; }
  bool DeleteItem(QWXObjectRef) override { return false; }
};

// The computer path of an object: a key that is an absolute path stands
// for itself; any other key is a name inside its parent's path. "" when
// the name would leave that folder.
std::string ComputerPathOf(const QWXObjectRef& object);
// Whether a name can be one entry of a folder: not empty, no '/', '\' or
// NUL, not only dots.
bool IsPlainEntryName(const std::string& name);

class SystemQWXClient : public ComputerQWXClient {
 public:
  // New folders are named free in folder (the current directory when empty).
  explicit SystemQWXClient(std::string folder = std::string()) : folder_(std::move(folder)) {}
  uint32_t GetTag() override { return kQWXTagSystem; }
  // "New Folder", else "New Folder 1", "New Folder 2", ... free in the folder.
  std::string GetNewFolderName() override;
  int GetMaxNameLength() override { return 260; }
  bool IsValidName(const std::string& name) override;
  // Sub-folders ("d", size 0, no mark) and *.qvz, *.qxz, *.q1a and *.lng
  // files ("b", their size, 'L' read-only else 'U').
  bool ListChildren(const QWXOperationContext& ctx) override;
  bool GetExportHeader(const QWXOperationContext&, std::string& out, int) override {
    out.clear();
    return true;
  }
  bool CheckStore(const QWXOperationContext&, const std::string*, const std::string&, uint8_t& status, int) override {
    status = kStoreFree;
    return true;
  }
  // Writes the data as the file name in the context's folder, whole or not
  // at all (an old file stays as it was on failure).
  bool Store(const QWXOperationContext& ctx, const std::string* header, const std::string* data,
             const std::string& name) override;
  // Never replaces an entry ("File already exists").
  bool Rename(QWXObjectRef object, const std::string& newName) override;
  bool CreateFolder(const QWXOperationContext& ctx, const std::string& name) override;
  // An empty folder only ("Folder "%s" is not empty ...").
  bool DeleteFolder(QWXObjectRef folder) override;
  bool DeleteItem(QWXObjectRef item) override;

 private:
  std::string folder_;
};

// Forwards a rename to the client of the object's folder.
class FileOwnedQWXClient : public ComputerQWXClient {
 public:
  bool Rename(QWXObjectRef object, const std::string& newName) override;
};

class ExportedDataQWXClient : public FileOwnedQWXClient {
 public:
  // Reads the file; an unreadable one leaves the record empty (tag 0).
  explicit ExportedDataQWXClient(const std::string& path);
  uint32_t GetTag() override { return record_.tag; }
  std::string GetNewFolderName() override { return record_.folder; }
  std::string GetFileExtension() override { return ".qxz"; }
  // One child: the record's item, with its type text and data size.
  bool ListChildren(const QWXOperationContext& ctx) override;
  bool GetExportHeader(const QWXOperationContext&, std::string& out, int) override;
  bool GetExportData(const QWXOperationContext&, std::string& out) override;
  bool DeleteItem(QWXObjectRef item) override;
  const exchange::ExportedDataRecord& Record() const { return record_; }

 private:
  exchange::ExportedDataRecord record_;
};

// The largest add-in or language file read (a bigger one reads as empty).
constexpr size_t kMostAddinBytes = 8u << 20;

class AddinQWXClient : public FileOwnedQWXClient {
 public:
  uint32_t GetTag() override { return kQWXTagFlash; }
  int GetStorageKind() override { return 8; }
  std::string GetNewFolderName() override { return "user_bin"; }
  // One child: the file, type "p".
  bool ListChildren(const QWXOperationContext& ctx) override;
  // A storage-memory header for "user_bin\" + the file name; refused when empty.
  bool GetExportHeader(const QWXOperationContext&, std::string& out, int) override;
  bool GetExportData(const QWXOperationContext&, std::string& out) override;
  const std::string& Contents() const { return contents_; }
  const std::string& FileName() const { return fileName_; }

 protected:
  AddinQWXClient(const std::string& path, char typeCode);
  std::string contents_;
  std::string fileName_;

 private:
  char typeCode_;
};

// A .q1a file: expanded when SZDD-compressed, else as stored.
class CompressedAddinQWXClient : public AddinQWXClient {
 public:
  explicit CompressedAddinQWXClient(const std::string& path);
  std::string GetFileExtension() override { return ".q1a"; }
};

// A .lng file as stored.
class LanguageAddinQWXClient : public AddinQWXClient {
 public:
  explicit LanguageAddinQWXClient(const std::string& path);
  std::string GetFileExtension() override { return ".lng"; }
};
