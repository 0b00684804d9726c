// The statistics (window kind 3002) and sequence (3000) variants of the
// graph window: their toolbars, menu bars, menu state and the messages that
// differ from the graph window's; everything else is the graph window's.
#pragma once

#include <cstdint>
#include <vector>
#include <cstdio>

#include "framework/controls/qv_drop_down_button.h"
#include "plot/graphwindow/graph_window.h"

#include "framework/framework_services.h"
#include "statistics/app/stat_graph_setting.h"

// A command of signal 8, or its notification form (type 3841).
inline bool IsVariantCommand(const PegMessage& message, uint16_t id) {
  return message.type == PegSignalType(id, kSignalClicked) || (message.type == kMsgCommand && message.iData == id);
}

class QVMultiButton;
class QVToggleButton;

class StatGraphWindow : public GraphWindow {
 public:
  StatGraphWindow(const PegRect& rect, QVMainFrame* frame);
  ~StatGraphWindow() override;
  int32_t HandleMessage(const PegMessage& message) override;
  const PegMenuDescription* GetMenuDescription() override;
  // Edit, Graph Editor, the statistics draw, View Window, Trace, the graph
  // setup, Main, Zoom Box, In and Out; the Pan toggle and the mode button.
  void FillToolbar() override;
  void SetupToolbar() override;
  // The graph window's state, "Auto" always disabled and "Graph Function"
  // checked for graphs of the second kind.
  void UpdateMenus() override;
  // The mode button shows setup byte 24.
  void RefreshStatusBar() override;
  QVMultiButton* ModeButton() const { return mode_; }
  // The Pan toggle shows entry 1, latched, while Pan runs and entry 0,
  // released, once the function is left.
  void SelectModeEntry(int32_t index) override;
  QVToggleButton* PanToggle() const { return pan_; }
  // The prepared statistics graph records the window holds (null when
  // none): taken over with the draw commands 3091 and 3093.
  StatGraphSetting* const* StatRecords() const { return records_; }

 private:
  // Frees the records held and keeps records (owned from now on).
  void TakeRecords(StatGraphRecords records);
  // The statistics draw of 3092, 3095, 3096, 3207 and 3209 (with a table).
  int32_t RunStatDraw(uint16_t command, void* table);
  void FreeSettings();
  QVToggleButton* pan_ = nullptr;
  QVMultiButton* mode_ = nullptr;
  void* settings_ = nullptr;
  StatGraphRecords records_ = nullptr;
  QVDropDownItem panStates_[3] = {};
  QVDropDownItem modeStates_[3] = {};
};

// The lines "statgraph K type=T on=O mark=M colour=HHHH points=P label=TEXT"
// of the switched-on records a statistics graph window holds (nothing for
// another window).
void DumpStatGraphRecords(const GraphWindow& window, std::FILE* out);

class SequenceGraphWindow : public GraphWindow {
 public:
  SequenceGraphWindow(const PegRect& rect, QVMainFrame* frame);
  int32_t HandleMessage(const PegMessage& message) override;
  const PegMenuDescription* GetMenuDescription() override;
  void OnActivate() override;
  // The sequence-type selector, then the sequence editor, View Window, the
  // table and the Sequence application's window.
  void FillToolbar() override;
  QVDropDownButton* TypeSelector() const { return selector_; }

 private:
  void ShowStoredType();
  QVDropDownButton* selector_ = nullptr;
  QVDropDownItem typeStates_[6] = {};
};

// The conics graph window (variant word 3001): the Conics application's
// toolbar and menus, its G-Solve items enabled by the drawn conic's kind,
// the G-Solve commands run as the conic analysis (state 8, which takes every
// key), and a dropped text drawn as a conic.
class ConicsGraphWindow : public GraphWindow {
 public:
  ConicsGraphWindow(const PegRect& rect, QVMainFrame* frame);
  int32_t HandleMessage(const PegMessage& message) override;
  const PegMenuDescription* GetMenuDescription() override;
  // The conics editor, Dynamic Graph, ReDraw, View Window, Trace, Zoom Box
  // and Zoom Auto.
  void FillToolbar() override;
  void SetupToolbar() override;
  // The graph window's state, then the G-Solve items by the kind of the
  // first conic record (none without one).
  void UpdateMenus() override;
  // The enabled G-Solve items by command, ascending.
  std::vector<uint32_t> EnabledGSolveCommands() const;
  // The kind of the first conic record; 0 without one.
  int32_t ConicKind() const;
};

// The conic analysis of the conics graph window (state 8): command not 0
// starts that G-Solve command on the drawn conic; command 0 handles the key
// (602 refresh, 13 EXE, 27, 608 and 609 step). 0 goes on, 1 after a failed
// classification (shown; the analysis goes on), 2 to leave.
int32_t ConicsAnalysis(GraphWindow& window, uint32_t command, uint16_t key, uint16_t colour);
