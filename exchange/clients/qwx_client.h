// Folder exchange/clients: the clients through which exchange objects reach
// stored calculator data (the interfaces, and the local client over a
// calculator memory, and the computer-side clients). They call storage, the
// exchange objects' base and the exchange dialogs (ui/).
//
// QWXClient (a place where calculator data lives, with its version and
// commit) and QWXClientOps (the operations on one kind of item there), in
// their two layouts: a client with two sets of operations made on request,
// or a client that is its own set.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/objects/qwx_object.h"
#include "exchange/objects/qwx_status.h"

// The remembered answers of the transfer questions (yes or no to all for
// overwritten, locked and reserved items): five process-wide words kept
// while response scopes are open; leaving the outermost scope clears them.
struct QWXUserResponses {
  static constexpr int kAnswerSlots = 5;
  static void EnterResponseScope();
  static void LeaveResponseScope();
  static int ResponseScopeDepth();
  static uint32_t Answer(int slot);
  static void SetAnswer(int slot, uint32_t answer);
  // The slots, in order.
  enum : int { kExisting = 0, kLocked = 1, kInUse = 2, kUsed = 3, kReserved = 4 };
  // The answers of the conflict questions; 16 is added for "Apply to all".
  enum : uint32_t { kNoAnswer = 0, kOverwrite = 1, kSkip = 2, kCancel = 3, kApplyToAll = 16,
                    kOverwriteAll = 17, kSkipAll = 18 };
};

// One operation that may ask conflict questions. With preset, the answers
// start as: existing, in use and used overwrite all; locked and reserved
// skip all.
class QWXUserResponseScope {
 public:
  explicit QWXUserResponseScope(bool preset);
  ~QWXUserResponseScope() { QWXUserResponses::LeaveResponseScope(); }
  QWXUserResponseScope(const QWXUserResponseScope&) = delete;
  QWXUserResponseScope& operator=(const QWXUserResponseScope&) = delete;
};

// What one client operation is about: the object, and the status window of
// the exchange operation that runs (null when none).
struct QWXOperationContext {
  QWXOperationContext(QWXStatus* status, QWXObjectRef object) : status(status), object(std::move(object)) {}
  explicit QWXOperationContext(QWXObjectRef object) : object(std::move(object)) {}
  uint32_t unused = 0;
  QWXStatus* status = nullptr;
  QWXObjectRef object;
};

// The storage tags of the client operations.
constexpr uint32_t kQWXTagMainMemory = 0x5F4D4353;  // '_MCS'
constexpr uint32_t kQWXTagFlash = 0x5F464C53;       // '_FLS'
constexpr uint32_t kQWXTagSystem = 0x5F535953;      // '_SYS'

// CheckStore's status byte. With the answer true, a set of bits of what is
// in the way: an item of that name exists, is locked, in use, used.
constexpr uint8_t kStoreFree = 0;
constexpr uint8_t kStoreExists = 1;
constexpr uint8_t kStoreLocked = 2;
constexpr uint8_t kStoreInUse = 4;
constexpr uint8_t kStoreUsed = 8;
constexpr uint8_t kStoreReservedName = 16;
// With the answer false, the reason.
constexpr uint8_t kStoreNoRoom = 1;
constexpr uint8_t kStoreTooManyItems = 2;
constexpr uint8_t kStoreNoFolder = 4;
constexpr uint8_t kStoreOtherError = 255;

class QWXClient : public QWExchangeStatus, public QWXUserResponses {
 public:
  virtual ~QWXClient() = default;
  virtual bool FixedYesA() { return true; }
  virtual bool IsCalculatorMemory() { return false; }
  virtual bool SetPath(const std::string&) { return false; }
  virtual bool FixedYesB() { return true; }
  virtual bool FixedYesC() { return true; }
  virtual bool IsReadOnly() = 0;
  virtual void SetReadOnly(bool) {}
  virtual int GetMajorVersion() { return 3; }
  virtual int GetMinorVersion() { return 0; }
  virtual bool FixedNoA() { return false; }
  virtual void SetSourceSameVersion() {}
  virtual void SetSourceOtherVersion() {}
  virtual void Commit() {}
  // The state file this client writes when another calculator holds it
  // now (nothing may go into it: that calculator saves over it), else "".
  virtual std::string HeldStateFile() { return std::string(); }
  virtual bool FixedNoB() { return false; }
  virtual bool FixedNoC() { return false; }
};

class QWXClientOps {
 public:
  virtual ~QWXClientOps() = default;
  virtual uint32_t GetTag() = 0;
  virtual bool IsHiddenFolder(const std::string&) { return false; }
  virtual bool IsSystemFolder(const std::string&) { return false; }
  virtual int GetStorageKind() = 0;
  virtual std::string GetNewFolderName() { return std::string(); }
  virtual int GetMaxNameLength() { return -1; }
  virtual bool IsValidName(const std::string&) { return true; }
  virtual std::string GetFolderExtension() { return std::string(); }
  virtual std::string GetFileExtension() { return std::string(); }
  virtual std::string FormatSize(int) { return std::string(); }
  virtual std::string GetTypeText(const std::string&) { return std::string(); }
  virtual std::string GetLockText(char) { return std::string(); }
  virtual bool ListChildren(const QWXOperationContext& ctx) = 0;
  virtual bool GetExportHeader(const QWXOperationContext& ctx, std::string& out, int flag) = 0;
  virtual bool GetExportData(const QWXOperationContext& ctx, std::string& out) = 0;
  virtual bool CheckStore(const QWXOperationContext& ctx, const std::string* header, const std::string& name,
                          uint8_t& status, int ignored) = 0;
  virtual bool Store(const QWXOperationContext& ctx, const std::string* header, const std::string* data,
                     const std::string& name) = 0;
  virtual bool Move(const QWXOperationContext& ctx, QWXObjectRef folder) = 0;
  virtual bool Rename(QWXObjectRef, const std::string&) { return true; }
  virtual bool CreateFolder(const QWXOperationContext& ctx, const std::string& name) = 0;
  virtual bool ReservedOperation(const QWXOperationContext& ctx, QWXObjectRef object) = 0;
  virtual bool DeleteFolder(QWXObjectRef folder) = 0;
  virtual bool DeleteItem(QWXObjectRef item) = 0;
};

// A client with two kinds of items: two operations objects, made fresh on
// each request and deleted by the caller.
class DualInterfaceQWXClient : public QWXClient {};

// A client that is its own operations object.
class SingleInterfaceQWXClient : public QWXClient, public QWXClientOps {};

class DualInterfaceQWXClientOps : public QWXClientOps {
 public:
  virtual std::string GetDefaultFolderName() { return std::string(); }
};
