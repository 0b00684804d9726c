// ListEditorWindowMW: the Statistics application's main module window
// (window 212), the list editor. It owns the child window with the grid and
// the entry line, contributes the menus, the toolbar and the status bar,
// and turns their commands into list operations, calculations and dialogs.
#pragma once

#include <cstdint>

#include "apps/statistics/listeditor/list_editor_grid.h"
#include "framework/qv_module_window.h"
#include "guikit/widgets/windows/status_bar.h"

class ListEditorChild;
class QVMultiButton;


// The status bar: angle unit (field 2), Stat Window Auto (3) and
// Standard/Decimal (4); fields 2 and 4 switch their setting when tapped.
class ListEditorStatusBar : public PegButtonStatusBar {
 public:
  ListEditorStatusBar();
  int32_t HandleMessage(const PegMessage& message) override;
  void Refresh();
};

class ListEditorWindowMW : public QVModuleWindow {
 public:
  ListEditorWindowMW(const PegRect& rect, QVMainFrame* frame);
  ~ListEditorWindowMW() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  void OnActivate() override;
  void OnActivationLost() override;
  PegStatusBar* CreateStatusBar() override;
  void FillStatusBar(PegStatusBar*) override {}
  void FillToolbar() override;
  void SetupToolbar() override;
  void DetachFromFrame() override;
  const PegMenuDescription* GetMenuDescription() override;

  void SyncFromSettings();
  void RefreshStatusBar();
  // After a program changed the lists or the settings behind the editor:
  // the settings read again and the grid reloaded from the lists and
  // redrawn; home puts the top row and the left column at 1 first.
  void ReloadGrid(bool home);
  ListEditorChild* Child() const { return child_; }
  ListEditorWindow* Grid() const;
  QVMultiButton* FormatButton() const { return formatButton_; }

 private:
  bool RunCommand(uint16_t id, uint8_t signal);
  void Refresh();
  void Refocus();
  void RefocusOrMark();
  bool CancelEditIfEditing();
  void ClearAll();
  // Clear All's reset of every column, formula and graph setup, without
  // the question.
  void ResetAll();
  // Open CSV: the file read into the columns after the reset.
  void OpenCsv();
  void OpenList();
  void CloseList();
  void DeleteListVariable();
  void DeleteColumn();
  void DeleteCell();
  void InsertCell();
  void JumpTop();
  void JumpBottom();
  void Copy();
  void SelectAll();
  void Calculate(uint32_t type);
  void DispStat();
  void SetCellWidth(int16_t widthClass);
  void Approximate();
  void SetGraphOn(uint32_t entry, bool on);
  void SetupNotice(uint16_t id);
  void GainFocus();
  // The entry line kept when the window lost its activation, given back
  // when the focus returns to the cell it edited.
  void TakeBackKeptEntry();
  void RunShowStatGraphs();

  ListEditorChild* child_ = nullptr;
  QVMultiButton* formatButton_ = nullptr;
  ListGridRowCounts rowCounts_;
  uint8_t drawingGraphs_ = 0;
  uint32_t focusLost_ = 0;
  uint8_t firstFocusPending_ = 1;
  uint8_t entryCancelled_ = 0;
};
