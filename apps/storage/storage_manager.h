// StorageManager: the storage screen "Files", the applications' Open and
// Save dialog over main memory. It lists the user folders as folder lines
// that open and close, each holding the variables of the dialog's item type,
// keeps the chosen item and folder in the caller's two strings while the
// user moves, checks the name before Open and Save, creates folders and
// searches the lines. Storage-memory kinds (3, 6 and above) are served by
// the storage-memory file dialog and are not built here.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/qv_dialog.h"
#include "storage/flash/storage_manager_services.h"
#include "storage/objects/qv_string.h"

class FileValidater;
class PegMenuBar;
class PegStatusBar;
class PegTextButton;
class QVFileList;
class QVFileSystem;
class QVFileWindow;
class QVLineItem;
class QVPegString;
class QVTabbedPanel;

// Command and button ids of the screen.
enum : uint16_t {
  kStorageCmdUp = 100,
  kStorageCmdDelete = 101,
  kStorageCmdRename = 102,
  kStorageCmdMove = 103,
  kStorageCmdSearch = 104,
  kStorageCmdSearchNext = 105,
  kStorageCmdCreateFolder = 106,
  kStorageCmdLock = 107,
  kStorageCmdUnlock = 108,
  kStorageCmdSelectAll = 1030,
  kStorageCmdDeselectAll = 2707,
  kStorageButtonSave = 1006,
  kStorageButtonImport = 1042,
  kStorageButtonExport = 1043,
  kStorageNameLineId = 2,
  // The style of every list line (name copied, selectable).
  kStorageLineStyle = 0xA041,
};

// Adds a list line at the end of the list, below its last line (at top when
// given, the row below the previous append, which it moves on).
void AppendStorageLine(QVFileList* list, QVLineItem* line, int* top = nullptr);

class StorageManager : public QVDialog {
 public:
  // The application constructor: kind 0 Open, 1 Save, 2 Open and Save, 4
  // Export; only items of itemType are listed (0: all).
  StorageManager(QVString& item, QVString& folder, int32_t kind, uint8_t itemType);
  ~StorageManager() override;

  int32_t HandleMessage(const PegMessage& message) override;
  uint16_t Execute() override;
  // Escape cancels the screen wherever the focus is (the name line would
  // take it as its own undo).
  int32_t DispatchModalMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;

  void SetValidator(FileValidater* validator);
  void SetFileSystem(QVFileSystem* fileSystem);
  void SetTitleText(const char* text);

  // Virtual operations of the screen.
  virtual int32_t FillFolderList(QVFileList* list, const char* folder, uint16_t& lineCounter, int32_t depth);
  // The folder chooser titled "Move": the chosen folder, or "" unless it
  // ended with OK.
  virtual QVString AskMoveTarget();
  // The operations on checked lines and the storage-memory choices
  // (storage_operations_standin.cpp until the storage-memory screens come).
  virtual void DeleteChecked();
  virtual void RenameSelected();
  virtual bool ImportChecked();
  virtual bool ExportChecked();
  virtual void SaveToStorage();
  virtual void OpenFromStorage();
  virtual void MoveChecked();
  virtual void LockChecked(bool lock);
  virtual int32_t CreateMcsFolder(const char* name);
  virtual int32_t AskCreateMcsFolder();
  // The checks and creation that follow the folder-name pop-up: 0 when the
  // folder was made (it becomes the folder name), else the refusal's code
  // after its "Can't Create" box.
  int32_t CreateFolderNamed(const char* typed);
  virtual void CreateFolder();
  virtual int32_t NameLimit() { return 8; }
  virtual void SetItemName(const char* text) { item_.Assign(text); }
  virtual void SetFolderName(const char* text) { folder_.Assign(text); }
  virtual QVString GetItemName() const { return item_; }
  virtual QVString GetFolderName() const { return folder_; }

  // Choices (what the handler calls).
  void SelectLine(QVLineItem* line);
  bool ExpandSelectedFolder();
  bool ValidateChoice(uint16_t signal);
  void AcceptChoice();
  void Search(bool again);
  void FindNext(bool fromTop);
  int32_t ReloadList(const char* folder);
  void Reload();
  void RefreshStatus();
  void UpdateNameLine();
  void SelectAll(bool on);
  // Ends the modal loop with id.
  void EndWith(uint16_t id);

  int32_t Kind() const { return kind_; }
  QVFileWindow* List() const { return list_; }
  QVPegString* NameLine() const { return nameLine_; }
  const QVString& SearchText() const { return searchText_; }
  void SetSearchText(const QVString& text) { searchText_ = text; }
  void Dump(std::FILE* out);

  // What the screen's line and status texts read (tests and dumps).
  static const char* StatusPrefix();
  // The storage root a storage-memory file dialog of that kind uses when its
  // caller gives none (0: main memory).
  static int32_t RootForKind(int32_t kind) { return StorageDeviceOfKind(kind); }

 private:
  void BuildMenuBar();
  void BuildToolbar();
  void BuildButtons();
  void ReplaceStatusBar();
  void RestoreStatusBar();
  void ShowLineText(QVLineItem* line);
  QVLineItem* LineById(uint16_t id);
  void FocusLine(QVLineItem* line);
  void FocusNameLine();
  PegTextButton* NewButton(int left, int top, int32_t text, uint16_t id);

  FileValidater* validator_ = nullptr;
  QVFileSystem* fileSystem_ = nullptr;
  QVFileWindow* list_ = nullptr;
  PegStatusBar* appStatusBar_ = nullptr;
  PegThing* appStatusParent_ = nullptr;
  PegStatusBar* statusBar_ = nullptr;
  QVPegString* nameLine_ = nullptr;
  QVString& item_;
  QVString& folder_;
  QVString listedFolder_;
  QVString searchText_;
  PegTextButton* first_ = nullptr;
  PegTextButton* second_ = nullptr;
  PegTextButton* cancel_ = nullptr;
  QVTabbedPanel* toolbar_ = nullptr;
  PegMenuBar* menuBar_ = nullptr;
  int32_t kind_ = 0;
  uint8_t itemType_ = 0;
  uint8_t searchFromTop_ = 0;
  uint8_t focusing_ = 0;
  uint16_t lineCounter_ = 2;
  int32_t depth_ = 0;
  int32_t listView_ = 1;
};
