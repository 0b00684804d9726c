// Folder apps/main: the Main application, its work area of entry and result
// lines and their evaluation. It calls the framework, the shell, the 2D
// math objects and the algebra kernel.
//
// RUNCASModuleWindow: the algebra work area, a column of lines, each a math
// strip; entry lines and their result lines follow each other in pairs, and
// the last line is the empty entry line the user types into.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/main/worksheaf_math_window.h"
#include "framework/qv_module_window.h"
#include "framework/clipboard/rich_copy_hook.h"
#include "mathobjects/linear_math_object.h"

class QVDropDownButton;

// At most this many lines before the oldest pair goes (30 pairs + the
// empty entry line).
constexpr int32_t kMaxWorkAreaLines = 60;
// Relayout repeats while the scroll bars change, at most this often.
constexpr int kRelayoutRepeatLimit = 10;

class QVReadFile;
class QVWriteFile;

class RUNCASModuleWindow : public QVModuleWindow {
 public:
  RUNCASModuleWindow(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item);
  ~RUNCASModuleWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  uint8_t FrameTraits() const override;
  void Resize(const PegRect& rect) override;

  // Toolbar, menus and status bar (main_toolbar.cpp, main_menus.cpp).
  PegStatusBar* CreateStatusBar() override;
  // The Main status bar makes its own fields.
  void FillStatusBar(PegStatusBar*) override {}
  void FillToolbar() override;
  void SetupToolbar() override;
  void DetachFromFrame() override;
  const PegMenuDescription* GetMenuDescription() override;
  int32_t OpenWindowFromMenu(uint16_t windowId);
  // The index of a window id in the portrait window drop-down, -1 for none.
  static int32_t WindowMenuIndex(uint16_t windowId);
  void SyncBaseModeFromLine(PegThing* thing);
  void StoreBaseModeInLine(PegThing* thing);
  void UpdateWindowMenu();
  void UpdateFocusedResultNumbers();
  // A Base-N drop-down item chosen (its command id).
  void ChooseBaseNItem(uint16_t itemId);
  // The window drop-down on the toolbar follows the screen's orientation.
  void MatchWindowMenuToOrientation();
  // The three drop-downs show their first item (after Clear All).
  void ShowFirstDropDownItems();
  QVDropDownButton* BaseMenuButton() const { return baseMenuButton_; }
  QVDropDownButton* WindowMenuButton() const { return windowMenuButton_; }
  QVDropDownButton* LandscapeWindowMenuButton() const { return landscapeWindowMenuButton_; }
  uint16_t LandscapeToolbar() const { return landscapeToolbar_; }
  int32_t CurrentWindowMenuIndex() const { return windowMenuIndex_; }

  // Executing entries.
  virtual bool ExecuteEntry(WorksheafMathWindowQV* line);
  // The steps of ExecuteEntry a hosted work area changes: the Base-N radix
  // entries are calculated in (0 none), and the evaluation of an entry.
  virtual int32_t EntryRadix();
  virtual void EvaluateEntryLine(WorksheafMathWindowQV* line, QVString& result);
  virtual void RefreshStatusBar();
  void ExecuteFromLine(PegThing* innerWindow);
  WorksheafMathWindowQV* PrepareAnswerFor(PegThing* innerWindow);
  bool AppendResult(WorksheafMathWindowQV* lineAfter, const LMORef& result, uint8_t decimalOverride);
  void ReplaceLineContent(WorksheafMathWindowQV* line, const LMORef& content, uint8_t decimalOverride);
  // The history's room for a result (the entry has run): while there is
  // none, the oldest entry/result pairs before the executed entry are
  // dropped; "Insufficient Memory" and false when none is left to drop.
  bool CheckHistoryMemory(uint32_t entryLength, uint32_t resultLength, WorksheafMathWindowQV* lineAfter,
                          const LMORef& result);
  // One try of that check without dropping or a box (the history item is
  // deleted when it passes).
  bool PassesHistoryMemory(uint32_t resultLength, WorksheafMathWindowQV* lineAfter, const LMORef& result);
  // CheckHistoryMemory without its box.
  bool MakeHistoryRoom(uint32_t resultLength, WorksheafMathWindowQV* lineAfter, const LMORef& result);
  // Drops the oldest entry/result pair unless it is the executed entry's
  // (the line before lineAfter, or the last line) or holds lineAfter.
  bool DropOldestPairBefore(WorksheafMathWindowQV* lineAfter);
  // The entry line an error box refused, with its text then; whether a
  // line is that line still holding that text (not kept in the history).
  void KeepRefused(WorksheafMathWindowQV* line);
  bool IsRefusedAsIs(WorksheafMathWindowQV* line) const;

  // Lines.
  // False when the line's window refused the content: the line then holds
  // the text of "Insufficient Memory" as a placeholder (IsPlaceholder).
  bool AddLine(const LMORef& content, uint8_t tabArrowMode, uint8_t decimalOverride);
  void DeleteOldestPair();
  void Relayout();
  bool SaveHistory();
  bool LoadHistory();
  WorksheafMathWindowQV* FocusedLine();
  WorksheafMathWindowQV* LineBefore(PegThing* line) const;
  WorksheafMathWindowQV* LineAfter(PegThing* line) const;
  WorksheafMathWindowQV* LineAtY(int16_t y) const;
  WorksheafMathWindowQV* LineOfWindow(PegThing* inner) const;
  static MathWindowQV* InnerWindowOf(PegThing* thing);
  static bool IsResultLine(PegThing* thing);
  void SetFocusLine(PegThing* thing);
  // SetFocusLine for a line a command moves the focus to: an entry line
  // that did not hold the focus takes its caret after its text.
  void FocusLineAfterCommand(PegThing* thing);
  void ScrollFocusedLineIntoView();

  // Editing commands of the Edit menu and the pen (work_area_commands.cpp,
  // work_area_navigation.cpp).
  void DeleteFocusedPair();
  void ClearAll();
  bool RenderRichCopy(QVRichCopyWriter* writer) override;
  // The Interactive dialogs' helpers: the selection (or the caret) wrapped
  // in prefix and ")" as one undoable insertion; a dialog's client window
  // scrolled back to its top.
  static void WrapSelection(MathWindowQV* window, const char* prefix);
  static void ScrollDialogClientToTop(PegWindow* client);

  // Toolbar actions that execute (toolbar_actions.cpp).
  void ExecuteAfterInteractive(PegThing* innerWindow);
  bool ExecuteWithSettingMode(WorksheafMathWindowQV* line);
  void ShowEntryUnevaluated();

  const std::vector<WorksheafMathWindowQV*>& Lines() const { return lines_; }
  int32_t LineCount() const { return lineCount_; }
  const char* HistoryFolder() const { return historyFolderName_.c_str(); }
  const char* HistoryItem() const { return historyItemName_.c_str(); }
  // 0 idle; 1 a turn to landscape is under way; 2 the same with a graph
  // window beside the work area drawing quietly.
  uint16_t RotationState() const { return rotationState_; }

 private:
  void RelayoutOnce(int depth);
  void ForgetDropDowns();
  void MoveFocus(bool down);
  // The Edit menu's, the toolbar's and the pen's messages; true when taken,
  // with the handler's answer in result.
  bool HandleEditCommand(const PegMessage& message, int32_t& result);
  void DropAt(const PegMessage& message);
  void SelectAllInFocusedLine();
  void ClearAllCommand();
  void RunToolbarAction(uint16_t button);
  WorksheafMathWindowQV* ToolbarTarget();
  void AfterToolbarAction(WorksheafMathWindowQV* target);
  void RedrawAll();
  int IndexOf(const PegThing* line) const;
  bool ReadHistory(QVReadFile& reader);
  bool WriteHistory(QVWriteFile& writer);
  // The turn to landscape (message 66) and its end at the next redraw.
  int32_t BeginRotation(const PegMessage& message);
  void EndRotation();

  std::vector<WorksheafMathWindowQV*> lines_;
  int32_t lineCount_ = 0;
  int32_t focusIndex_ = 0;
  uint32_t repeatGuard_ = 1;
  WorksheafMathWindowQV* refusedLine_ = nullptr;
  // While the result of an entry that stored its value (⇒ or :=) is shown:
  // a line that refuses the value shows StoredValueResult without an
  // error, since the store the error would advise has happened.
  bool showingStoredValue_ = false;
  std::string refusedText_;
  QVDropDownButton* windowMenuButton_ = nullptr;
  QVDropDownButton* baseMenuButton_ = nullptr;
  int32_t windowMenuIndex_ = 0;
  QVDropDownButton* landscapeWindowMenuButton_ = nullptr;
  uint16_t landscapeToolbar_ = 0;
  // The history item's names, owned: the pending pair and the redirect
  // buffer they may come from change after construction.
  std::string historyFolderName_;
  std::string historyItemName_;
  uint16_t rotationState_ = 0;
  // The history read held a line it cannot show (too long or damaged): the
  // item is kept as stored, never written over, and the user is told once
  // the window runs.
  bool historyKeptAsStored_ = false;
  bool tellKeptHistory_ = false;
};

// The process-wide Base-N mode: 0 off, else the radix 2, 8, 10 or 16.
int32_t& MainBaseNMode();
// Removes the "select(" ... ")" marks of a selection from a linear text.
void StripSelectWrappers(std::string& text);
// An entry that stores its value in a variable (expr⇒v, v:=expr).
bool EntryStoresValue(const std::string& entry);
// What a line shows for the value of an entry that stored it when the
// value itself is too large for the line or the history: "done", as the
// kernel answers a command that stored what it made.
LMORef StoredValueResult();
// The empty content of a new entry line.
LMORef EmptyLineContent();
