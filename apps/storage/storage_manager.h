// StorageManager: the storage screen "Files", the applications' Open and
// Save dialog over main memory and, through its full constructor (which the
// storage-memory file dialog FlashFileDialog uses), over a folder tree of
// the flash drive or the storage memory. Over main memory it lists the user
// folders as folder lines that open and close, each holding the variables
// of the dialog's item type; over the storage memory one folder at a time
// below a path line, entered and left down to three levels. It keeps the
// chosen item and folder in the caller's two strings while the user moves,
// checks the name before Open and Save, creates folders, searches the lines
// and carries out the operations on checked lines (storage_operations.cpp,
// storage_transfers.cpp).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/dialogs/qv_dialog.h"
#include "storage/flash/screens/storage_manager_services.h"
#include "storage/objects/qv_string.h"

class FileValidater;
class PegMenuBar;
struct PegMenuDescription;
class PegStatusBar;
class PegTextButton;
class QVFileList;
class QVFileSystem;
class QVFileWindow;
class QVLineItem;
class QVPegString;
class QVTabbedPanel;
class TabArrowMathWindowQV;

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
  kStorageEntryLineId = 2202,
  kStorageEntryContainerId = 3002,
  kStorageCmdListView = 109,
  kStorageCmdDetailView = 110,
  kStorageButtonView = 220,
  // The style of every list line (name copied, selectable).
  kStorageLineStyle = 0xA041,
};

// The state-file Save's first name.
constexpr char kDefaultStateFileName[] = "Default.qvz";
// The flash drive's prefix of storage paths.
constexpr char kFlashPrefix[] = "\\\\fls0\\";
// The longest storage path below the prefix.
constexpr size_t kStoragePathLimit = 260;
// The longest folder a walk over checked lines takes.
constexpr size_t kVisitorFolderLimit = 245;

// Adds a list line at the end of the list, below its last line (at top when
// given, the row below the previous append, which it moves on).
void AppendStorageLine(QVFileList* list, QVLineItem* line, int* top = nullptr);

// The kind label of a main-memory variable's exported file (2 to 11, 12
// for none; storage/flash/formats/exchange_file.h ExchangeSuffix).
int32_t VariableKindLabel(const char* folder, const char* name);

// "ERROR!" with the item name, its kind label (and ".qxz") and the code's
// message, in a StoragePopup with one OK button.
void ReportStorageItemError(const char* name, int32_t code, int32_t label, bool withExtension);

class StorageManager : public QVDialog {
 public:
  // The application constructor: kind 0 Open, 1 Save, 2 Open and Save, 4
  // Export; only items of itemType are listed (0: all).
  StorageManager(QVString& item, QVString& folder, int32_t kind, uint8_t itemType);
  // The full constructor of the storage-memory file dialog: the storage
  // layout for every kind, the root given (the caller's strings name a
  // folder below "\\fls0\" and a file in it), owner the dialog that
  // opened this one as a folder chooser.
  StorageManager(QVString& item, QVString& folder, int32_t kind, uint8_t itemType, int32_t root,
                 StorageManager* owner);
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
  // The operations on checked lines (storage_operations.cpp,
  // storage_transfers.cpp) and the storage-memory choices (storage_paths.cpp).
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
  // The storage layer's free bytes (0 over main memory).
  virtual uint32_t StorageState() { return 0; }

  // ---- the storage memory (storage_paths.cpp) ----
  // Enters the line's folder (enter) or leaves the current one.
  void EnterFolder(QVLineItem* line, bool enter);
  // Reloads the storage listing; warns once about a folder of over 200 files.
  void ReloadChecked(bool warn);
  // The entry line's text: not empty and without a backslash.
  bool CheckEntryName();
  // Fills pathLine from path, shortened to the dialog's width.
  void PathLabel();
  // The folder of the caller's string made the storage path, when it exists.
  void InitStoragePath();
  std::string EntryText() const;
  void SetEntryText(const char* text);
  // View (220): the selected picture or bitmap file in a "Preview" pop-up,
  // or the reader's error box.
  void ViewSelectedPicture();

  // ---- operations on checked lines (storage_operations.cpp) ----
  // The checked lines of the list (a main-memory folder line counts 1 and
  // its checked lines); with none, the selected line stands in.
  int32_t CountChecked(QVFileList* list, int32_t first, bool nested);
  bool AnyChecked();
  bool AnyCheckedOrSelected();
  // Applies the new name: true when renamed.
  bool ApplyRename(const char* newName, QVLineItem* line, bool isFolder);
  // "ERROR!" with the item name, its kind label (and ".qxz") and the code's
  // message.
  void ReportItemError(const char* name, int32_t code, int32_t label, bool withExtension);
  uint16_t ShowFileError(const char* title, const char* name, const char* message, int32_t mode);
  void ShowComplete(const char* title);
  // The nested chooser's path and the selected folder line's name.
  std::string ExportTargetFolder();
  // "main" and "Worksheaf Save" (upper-cased): shows the code's box and answers true.
  bool IsReservedStorageName(const char* folder, const char* name, int32_t code);
  // The export into the chosen folder (roots 4, 5, 6): the id to end with.
  uint16_t ExportIntoChosenFolder();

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
  int32_t Root() const { return root_; }
  int32_t Depth() const { return depth_; }
  const std::string& Path() const { return path_; }
  const std::string& PathLineText() const { return pathLine_; }
  bool IsStorage() const { return storage_; }
  QVFileSystem* FileSystem() const { return fileSystem_; }
  StorageManager* Owner() const { return owner_; }
  // The lines that an export of the owner's checked lines walks (a chooser
  // on its owner's list).
  // The Variable Manager's export that the chooser of roots 4 and 5 runs
  // into the target folder: its code (0 done, 143 storage full, 452 or 1
  // Break, 24 cancelled, 21 nothing to export), exported set when a file
  // was written.
  std::function<int32_t(const std::string& target, bool& exported)> variableExport;
  void SetExportSource(QVFileList* list, QVFileSystem* fileSystem) {
    exportList_ = list;
    exportFileSystem_ = fileSystem;
  }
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
  // The menu bar of a kind (the bars A to H).
  static const PegMenuDescription* MenuBarOf(int32_t kind);

 protected:
  // The storage-memory listing of one folder of path (FlashFileDialog).
  int32_t listedOver200_ = 0;
  int32_t root_ = 0;
  std::string path_;
  // Names of a multiple selection (kind 16).
  std::vector<std::string> collected_;
  std::string rememberedFolder_;
  int32_t nameLimit_ = 244;
  // The name the flash drive's notebook screens remember (root 8).
  std::string rememberedName_;
  uint8_t fileLevel_ = 0;

 private:
  void BuildMenuBar();
  void BuildStorageLayout();
  void BuildToolbar();
  void BuildButtons();
  void ReplaceStatusBar();
  void RestoreStatusBar();
  void ShowLineText(QVLineItem* line);
  QVLineItem* LineById(uint16_t id);
  void FocusLine(QVLineItem* line);
  void FocusNameLine();
  void FocusEntryLine();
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
  bool storage_ = false;
  StorageManager* owner_ = nullptr;
  std::string pathLine_;
  TabArrowMathWindowQV* entry_ = nullptr;
  uint8_t warnPending_ = 0;
  uint8_t refillPending_ = 0;
  uint8_t refillSuppressed_ = 0;
  QVFileList* exportList_ = nullptr;
  QVFileSystem* exportFileSystem_ = nullptr;
};
