// LocalQWXClient: the client over one calculator memory, either the running
// calculator's main memory and storage memory, or a state file (.qvz),
// flash image (.fls) or main-memory image (.mcs) opened into a memory of
// its own. Its two operations objects work on main memory ('_MCS') and on
// the storage memory ('_FLS'). Changes stay in memory until Commit, which
// writes a changed state file back (images are never written).
//
// Every operation makes the client's memory the current main memory for its
// duration and puts the previous one back on every exit, so the calculator
// never resumes on an image's memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "exchange/clients/qwx_client.h"
#include "storage/memory/main_memory_layout.h"

class FlashFileSystem;

// Where a local client gets its storage memory and main memory.
class FileSystemBacking {
 public:
  virtual ~FileSystemBacking() = default;
  virtual FlashFileSystem& GetFileSystem() = 0;
  virtual void SetPath(const std::string&) {}
  // Whether the file is there but could not be read (the memory is then a
  // fresh calculator's, never to be written over the file).
  virtual bool IsUnreadable() const { return false; }
  virtual void SetUnreadable(bool) {}
};

// The running calculator's.
class ActiveFlashFileSystem : public FileSystemBacking {
 public:
  FlashFileSystem& GetFileSystem() override;
};

// A file's, loaded at the first use (a fresh calculator when it cannot be read).
class LazyFlashFileSystem : public FileSystemBacking {
 public:
  explicit LazyFlashFileSystem(const std::string& path);
  ~LazyFlashFileSystem() override;
  FlashFileSystem& GetFileSystem() override;
  void SetPath(const std::string& path) override { path_ = path; }
  bool IsUnreadable() const override { return unreadable_; }
  void SetUnreadable(bool unreadable) override { unreadable_ = unreadable; }

 private:
  bool needsLoad_ = true;
  bool unreadable_ = false;
  std::string path_;
  std::unique_ptr<FlashFileSystem> fileSystem_;
};

class LocalQWXClient : public DualInterfaceQWXClient {
 public:
  // The running calculator (its state file: `LastDocumentPath`).
  LocalQWXClient();
  // A state file or image.
  explicit LocalQWXClient(const std::string& path);
  ~LocalQWXClient() override;

  bool IsCalculatorMemory() override { return true; }
  bool SetPath(const std::string& path) override;
  // A file that could not be read is read-only as well.
  bool IsReadOnly() override { return readOnly_ || IsUnreadable(); }
  // Whether the file is there but could not be read (loads it at the first
  // ask): it lists nothing, takes nothing and is never written.
  bool IsUnreadable();
  void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
  int GetMajorVersion() override { return isImage_ ? 2 : 3; }
  void SetSourceSameVersion() override { sourceSameVersion_ = true; }
  void SetSourceOtherVersion() override { sourceSameVersion_ = false; }
  // Writes a changed state file back; one another calculator holds is
  // never written (its lock is held for the write): that is said and the
  // file read again.
  void Commit() override;
  // The state file when another calculator holds it (never the running
  // calculator's own, whose lock this program holds).
  std::string HeldStateFile() override;

  // New operations objects bound to this client; the caller deletes them.
  virtual DualInterfaceQWXClientOps* GetMCSOps();
  virtual DualInterfaceQWXClientOps* GetFlashOps();

  virtual bool MemoryListChildren(const QWXOperationContext& ctx);
  virtual bool MemoryGetExportHeader(const QWXOperationContext& ctx, std::string& out);
  virtual bool MemoryGetExportData(const QWXOperationContext& ctx, std::string& out);
  virtual bool MemoryCheckStore(const QWXOperationContext& ctx, const std::string* header, const std::string& name,
                                uint8_t& status);
  virtual bool MemoryStore(const QWXOperationContext& ctx, const std::string* header, const std::string* data,
                           const std::string& name);
  virtual bool MemoryRename(QWXObjectRef object, const std::string& newName);
  virtual bool MemoryMove(const QWXOperationContext& ctx, QWXObjectRef folder);
  virtual bool MemoryMakeFolder(const QWXOperationContext& ctx, const std::string& name);
  virtual bool MemoryReservedOperation(const QWXOperationContext&, QWXObjectRef) { return false; }
  virtual bool MemoryDeleteFolder(QWXObjectRef folder);
  virtual bool MemoryDeleteItem(QWXObjectRef item);

  virtual bool FlashListChildren(const QWXOperationContext& ctx);
  virtual bool FlashGetExportHeader(const QWXOperationContext& ctx, std::string& out);
  virtual bool FlashGetExportData(const QWXOperationContext& ctx, std::string& out);
  virtual bool FlashCheckStore(const QWXOperationContext& ctx, const std::string* header, const std::string& name,
                               uint8_t& status);
  virtual bool FlashStore(const QWXOperationContext& ctx, const std::string* header, const std::string* data,
                          const std::string& name);
  virtual bool FlashRename(QWXObjectRef object, const std::string& newName);
  virtual bool FlashMove(const QWXOperationContext& ctx, QWXObjectRef folder);
  virtual bool FlashMakeFolder(const QWXOperationContext& ctx, const std::string& name);
  virtual bool FlashReservedOperation(const QWXOperationContext&, QWXObjectRef) { return false; }
  virtual bool FlashDeleteFolder(QWXObjectRef folder);
  virtual bool FlashDeleteItem(QWXObjectRef item);

  const std::string& Path() const { return path_; }
  bool IsImage() const { return isImage_; }
  bool SystemDataWritten() const { return systemDataWritten_; }
  // The storage memory and main memory the client works on.
  FlashFileSystem& FileSystem() { return backing_->GetFileSystem(); }

 private:
  void Reload();

  bool isImage_ = false;
  bool sourceSameVersion_ = false;
  bool systemDataWritten_ = false;
  bool readOnly_ = false;
  std::string path_;
  std::unique_ptr<FileSystemBacking> backing_;
};

// Makes a client's main memory current for a scope and puts the previous
// one back when it ends.
class ClientMemoryScope {
 public:
  explicit ClientMemoryScope(LocalQWXClient& client);
  ~ClientMemoryScope();
  ClientMemoryScope(const ClientMemoryScope&) = delete;
  ClientMemoryScope& operator=(const ClientMemoryScope&) = delete;

 private:
  McsBlock previous_;
};

// The size texts of the two storages.
std::string FormatMemorySize(int bytes);
std::string FormatFlashSize(int bytes);
