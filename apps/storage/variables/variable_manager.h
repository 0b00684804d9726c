// Folder apps/storage/variables: the Variable Manager, the calculator's
// dialog over the user folders of main memory: up to 14 lines (7 in
// landscape) of folders sorted by name with their variable counts, check
// boxes and current marks kept in main memory, the current-folder combo,
// the folder commands of its menus, and INPUT, which hands the current
// folder's name back to the line the user came from. It calls the storage
// screens' dialogs, the shell's folder records and marks, and the kit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/dialogs/qv_dialog.h"
#include "system/folder_table.h"

class PegComboBox;
class PegTextButton;
class PegVScroll;
class ValLineControl;

enum : uint16_t {
  kVarScrollBarId = 2501,
  kVarFolderComboId = 2502,
  kVarCmdCreateFolder = 2701,
  kVarCmdUnlock = 2702,
  kVarCmdLock = 2703,
  kVarCmdRename = 2704,
  kVarCmdDelete = 2705,
  kVarCmdLibrary = 2706,
  kVarCmdDeselectAll = 2707,
  kVarCmdSelectAll = 2708,
  kVarCmdSearch = 2709,
  kButtonExport = 1043,
  // The debug menu's commands.
  kVarCmdHiddenFolders = 2720,
  kVarCmdDataSet = 2726,
  kVarCmdOtherItems = 2727,
  kVarCmdFillMemory = 2728,
  kVarCmdFreeSize = 2729,
  kVarCmdBigList = 2730,
};

class VariableManagerMain : public QVDialog {
 public:
  // The first form.
  VariableManagerMain();
  // The second form: export mode and title message.
  VariableManagerMain(uint32_t exportMode, int32_t titleId);
  ~VariableManagerMain() override;

  int32_t HandleMessage(const PegMessage& message) override;

  void RefreshLines();
  void FillFolderCombo();
  // The number of checked user folders; the current one's name in current.
  static uint32_t CountCheckedFolders(char current[9]);

  // The commands (what the menus and buttons reach).
  uint32_t CreateFolder();
  uint32_t Search();
  uint32_t LockFolders(bool lock);
  uint32_t RenameFolder();
  uint32_t DeleteFolders();
  uint32_t Input();
  // Exports the folders' variables (the checked folders, else the current
  // one, when the export began) into the flash-drive folder target as
  // exported-data files: 0, 21 nothing to export, 143 (storage full, or an
  // empty folder), 24, 452 or 1 (Break).
  static int32_t ExportFolders(const std::vector<std::string>& folders, const std::string& target, bool& exported);

  uint32_t ExportMode() const { return exportMode_; }
  const std::vector<ValLineControl*>& Lines() const { return lines_; }
  uint16_t First() const { return first_; }
  uint32_t Count() const { return count_; }
  void Dump(std::FILE* out);

 private:
  void Build(int32_t titleId);
  void BuildMenuBar();
  bool ScrollBy(int step);
  const shell::FolderRecord* RecordOf(uint16_t lineId) const;
  void AfterCommand(uint32_t result);
  int32_t EndAfterVariableInput();
  bool RunDebugCommand(uint16_t type);

  std::vector<shell::FolderRecord> folderTable_;
  std::vector<ValLineControl*> lines_;
  uint16_t lineCount_ = 14;
  uint16_t first_ = 0;
  uint32_t count_ = 0;
  PegComboBox* folderCombo_ = nullptr;
  PegVScroll* scrollBar_ = nullptr;
  PegTextButton* closeButton_ = nullptr;
  uint32_t showHidden_ = 0;
  uint32_t exportMode_ = 0;
  uint8_t moving_ = 0;
};

// Runs the first form modally (the framework's RunVariableManager hook).
uint16_t RunVariableManager();
// The second form's title, "Export Variables".
constexpr int32_t kVariableManagerExportTitle = 2300;

// Runs the first form (export mode 0) or the second, export form with its
// title message.
uint16_t RunVariableManagerForm(uint32_t exportMode, int32_t titleId);
