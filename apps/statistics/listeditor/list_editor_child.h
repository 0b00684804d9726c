// ListEditorChild: the list editor's one child window. It holds the grid,
// and under it a label and the entry line ListLineEditor through which the
// current cell is edited: a list name on row 0, a value on an element row,
// a formula on the "Cal" row. OverWriteListWindow asks whether a variable of
// another type may be replaced by a list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/dialogs/qv_dialog.h"
#include "guikit/core/peg_window.h"
#include "guikit/widgets/text/peg_string.h"

class ListEditorWindow;
class PegPrompt;
struct ListGridRowCounts;

// The characters before byte position pos of a calculator text.
int32_t CharIndexOf(const std::string& text, int32_t pos);

constexpr uint16_t kEntryLineId = 101;
constexpr uint16_t kEntryLabelId = 102;

class ListLineEditor : public PegString {
 public:
  explicit ListLineEditor(const PegRect& rect);
  int32_t HandleMessage(const PegMessage& message) override;
  // Edit state: the line holds the input focus.
  bool Editing() const { return IsCurrent(); }

  uint8_t remembered = 0;
  uint8_t changed = 0;
  std::string rememberedText;
};

class OverWriteListWindow : public QVDialog {
 public:
  OverWriteListWindow();
};
// Runs the question modally: 1002 (OK) or 1003.
uint32_t RunOverWriteListWindow();

// The result of ParseListName.
enum ListNameResult : int { kListExisting = 0, kListNew = 1, kListRefused = 2, kListWrongKind = 3, kListCancelled = 4 };

class ListEditorChild : public PegWindow {
 public:
  ListEditorChild(const PegRect& rect, int16_t widthClass, int16_t column, int16_t row, ListGridRowCounts* counts);
  ~ListEditorChild() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;

  void UpdateEntryLine();
  // The cells shown again after a dialog that changes no list; the entry
  // line too, unless it holds text the user typed and has not entered: that
  // stays, with its caret, and the cell keeps its edit marker.
  void RefreshKeepingTypedEntry();
  void CancelEdit();
  bool CancelEditIf(bool force);
  // The entry line as the user left it when the focus goes elsewhere (a
  // window in front, a dialog that takes the focus itself): its text, what
  // it held when the user came to it, the caret and selection, and whether
  // the text was typed. Nothing is kept while the line holds no focus.
  void KeepEntry();
  // Gives the kept entry back with the focus, as it was left, when the
  // grid's cursor is still on the cell it edits; false when nothing is
  // kept. ForgetEntry drops what is kept.
  bool TakeBackEntry();
  void ForgetEntry();
  bool EntryKept() const { return kept_ != nullptr; }
  static bool StartsEditing(const PegMessage& message);
  void BeginEditing();
  // 0 accepted, else the error code; *errorPos the byte position of the
  // error in the entry text, -1 when none.
  int32_t Commit(int32_t* errorPos);
  int ParseListName(const char* text, char folder[9], char name[9], int32_t* code);

  ListEditorWindow* Grid() const { return grid_; }
  ListLineEditor* EntryLine() const { return entry_; }
  PegPrompt* Label() const { return label_; }
  uint8_t acceptsFocusEvents = 1;

 private:
  void DropRemembered();
  void AfterCommit(uint16_t signal, int32_t code, int32_t errorPos);
  int32_t CommitElement(const char* text, int32_t* errorPos);
  int32_t CommitFormula(const char* text, int32_t* errorPos);
  int32_t CommitName(const char* text);

  struct KeptEntry;

  ListEditorWindow* grid_ = nullptr;
  PegPrompt* label_ = nullptr;
  ListLineEditor* entry_ = nullptr;
  std::unique_ptr<KeptEntry> kept_;
};
