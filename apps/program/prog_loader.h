// Folder apps/program: the Program application's windows — the frame, the
// loader, the text window and the file dialog — above the interpreter
// (apps/program/interpreter/) and the item storage (apps/program/items/),
// with the shared folder and program lists in lists/. The interpreter's calls
// up into these windows go through the hooks it declares, installed by
// InstallProgramApplicationHooks.
//
// ProgLoader (window id 213): the first window of the Program application.
// The user picks a folder and a program, types an optional parameter list
// and runs the program; from here the editor, the output console, the Main
// work area and the Variable Manager open. A run ends with "Done", an error
// box (and the editor at the failing line), or the program kept paused.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/qv_module_window.h"
#include "system/window_kinds.h"

class PegPrompt;
class PegString;
class ProgFileComboBox;
class ProgFolderComboBox;

inline constexpr uint8_t kProgEditorWindowId = 214;

// Commands of the loader (signal 8 of the id).
enum : uint16_t {
  kCmdProgClearAll = 3000,
  kCmdProgOpenEditor = 3001,
  kCmdProgConsole = 3002,
  kCmdProgMainWorkArea = 3003,
  kCmdProgEditAtError = 3004,
  kCmdProgVariables = 3005,
  kCmdProgRun = 3006,
  kCmdProgNewFile = 3007,
  kCmdProgOpenFile = 3008,
  kIdProgFolderCombo = 3019,
  kIdProgFileCombo = 3020,
  kCmdProgRefresh = 3023,
};

// Messages of the Program frame: 47 a Break while paused (the run is
// abandoned), 48 resume the paused program; signal 9 of id 234 abandons too.
inline constexpr uint16_t kMsgProgBreak = 47;
inline constexpr uint16_t kMsgProgResume = 48;
inline constexpr uint16_t kIdProgAbandon = 234;

inline constexpr uint32_t kProgParamTokensSize = 35840;
inline constexpr uint16_t kProgParamMaxLength = 1365;

class ProgLoader : public QVModuleWindow {
 public:
  ProgLoader(const PegRect& rect, QVMainFrame* frame);
  ~ProgLoader() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  PegStatusBar* CreateStatusBar() override;
  void FillStatusBar(PegStatusBar*) override {}
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;

  void SetSelectedName(const char* name);

  // What the dump and tests read.
  const char* SelectedName() const { return selectedName_; }
  ProgFolderComboBox* FolderCombo() const { return folderCombo_; }
  ProgFileComboBox* FileCombo() const { return fileCombo_; }
  PegString* ParamField() const { return paramField_; }
  uint32_t ErrorLine() const { return errorLine_; }
  bool RefreshNeeded() const { return refreshNeeded_ != 0; }

 private:
  void FocusField();
  void LayoutRows(const PegRect& rect);
  void Refresh();
  void ClearAll();
  // Editing: 3001, 3007, 3008 and 3004.
  void Edit(uint16_t command);
  // Running: 3006 (resume 0) and 48 while paused (resume 1).
  void Run(bool resume);
  // The program combo's selection when the current folder holds programs.
  void SelectedProgram(char* folder, char* name);
  void OpenEditorOn(const char* folder, const char* name, uint32_t cursor, uint8_t create, uint8_t type,
                    bool keepSelection);

  char selectedName_[9] = {};
  PegPrompt* folderLabel_ = nullptr;
  PegPrompt* nameLabel_ = nullptr;
  PegPrompt* paramLabel_ = nullptr;
  ProgFolderComboBox* folderCombo_ = nullptr;
  ProgFileComboBox* fileCombo_ = nullptr;
  PegString* paramField_ = nullptr;
  char runFolder_[9] = {};
  char runName_[9] = {};
  std::vector<uint8_t> paramTokens_;
  uint32_t errorLine_ = 0;
  uint16_t firstRefresh_ = 1;
  uint16_t refreshNeeded_ = 1;
};

// The loader the frame shows, or null.
ProgLoader* FindProgLoader();
