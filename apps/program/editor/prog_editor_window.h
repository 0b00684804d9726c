// Folder apps/program/editor: the Program editor — the window, its keyword
// menus, its temporary records and its text walks. It uses the Program
// windows' shared pieces (the file dialog, the lists, the item storage) and
// reaches the loader only through its public operations.
//
// ProgEditor (window id 214): writes a program, a text program or a user
// function: the name, the type mark and the parameter line above a
// multi-line edit box ("No File" when nothing is open). Its menus insert
// command keywords, search and jump, save, convert between normal and text
// programs, compress and close; unsaved work survives a pause of the
// calculator in the temporary records (prog_editor_records.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/qv_module_window.h"

class PegEditBox;
class PegPrompt;
class PegString;
class ProgFileComboBox;
class ProgLoader;

// Commands of the editor (signal 8 of the id) beside the loader's.
enum : uint16_t {
  kCmdEditorSave = 3009,
  kCmdEditorSaveAs = 3010,
  kCmdEditorToNormal = 3011,
  kCmdEditorToText = 3012,
  kCmdEditorCompress = 3013,
  kCmdEditorCloseFile = 3014,
  kCmdEditorNewSearch = 3015,
  kCmdEditorSearchNext = 3016,
  kCmdEditorJumpTop = 3017,
  kCmdEditorJumpBottom = 3018,
  kIdEditorParams = 3021,
  kIdEditorBox = 3022,
  kIdEditorActivate = 3023,
  kCmdEditorSelectAll = 3847,
};

inline constexpr uint16_t kProgEditorTextLimit = 30720;

class ProgEditor : public QVModuleWindow {
 public:
  // The program list the loader passes is not kept: the loader may go first,
  // so the automatic save of the destructor refills the list of the loader
  // the frame holds then, if any.
  ProgEditor(const PegRect& rect, ProgLoader* loader, QVMainFrame* frame, const char* folder, const char* name,
             ProgFileComboBox* fileCombo, uint32_t cursorLine, uint8_t create, uint8_t type);
  ~ProgEditor() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  PegStatusBar* CreateStatusBar() override;
  void FillStatusBar(PegStatusBar*) override {}
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;
  bool RenderRichCopy(QVRichCopyWriter* writer) override;

  // What the dump and tests read.
  bool Editable() const { return editable_ != 0 && editBox_ != nullptr; }
  bool Modified() const { return modified_ != 0; }
  const char* Folder() const { return folder_; }
  const char* Name() const { return name_; }
  uint8_t TypeByte() const { return typeByte_; }
  // "N", "T" or "F".
  const char* TypeMark() const;
  PegEditBox* EditBox() const { return editBox_; }
  PegString* ParamField() const { return paramField_; }
  // The caret's logical line (1-based).
  uint32_t CursorLogicalLine();

  // Saves the box's text to folder/name as type: the error box and the
  // caret at the error on failure (error: the code, when asked).
  bool Save(const char* folder, const char* name, uint8_t type, int32_t* error = nullptr, bool report = true);

 private:
  struct AskResult {
    bool allowed;
    uint32_t answer;
  };

  void Layout();
  void SwitchToEditable();
  void SwitchToNotEditable();
  // Reads folder/name: type, parameters and text; false when it is missing.
  bool LoadItem(const char* folder, const char* name, std::string* params, std::string* text);
  void FirstActivation();
  AskResult AskToSave(bool closing);
  // Handles type 44 (close request) and signal 9 of id 234; true when the
  // base handling follows.
  bool Closing(bool closeRequest);
  void WriteRecords();
  void Open(bool openExisting);
  void SaveAs();
  void ModeChange(uint8_t type);
  void Compress();
  void CloseFile();
  void ClearAll();
  void Search(bool next);
  void JumpTo(bool bottom);
  void SelectAll();
  void InsertKeyword(uint16_t id);
  void ShowName();
  void Mark();
  void Unmark();
  bool BoxFocused() const;
  void Redraw();
  const char* BoxText() const;
  const char* ParamText() const;
  bool ItemExists() const;

  PegPrompt* namePrompt_ = nullptr;
  PegPrompt* typePrompt_ = nullptr;
  PegString* paramField_ = nullptr;
  PegPrompt* noFilePrompt_ = nullptr;
  PegEditBox* editBox_ = nullptr;
  char folder_[9] = {};
  char name_[9] = {};
  uint8_t typeByte_ = 0;
  uint32_t kindWord_ = 0;
  uint32_t editable_ = 1;
  uint32_t noSearchText_ = 1;
  uint32_t modified_ = 0;
  uint32_t firstActivation_ = 1;
  uint32_t cursorLine_ = 0;
  uint32_t closing_ = 0;
  std::string searchText_;
};

// The editor the frame shows, or null.
ProgEditor* FindProgEditor();
// The editor's dump for `qvprobe screen`: "editor NAME MARK params=TEXT
// modified=0|1", "| LINE" per logical line, "cursor L"; or "editor - No File".
// False (nothing written) while a box or a dialog is above the frame.
bool DumpProgEditor(std::FILE* out);
