// HostedRUNCASModuleWindow: the work area inside another application (the
// Sequence application's RUN window). It keeps its own history item, shows
// the guest's menus and toolbar, passes the guest's commands to it, lets the
// guest rewrite each entry before it is evaluated (without Base-N), and
// shows the linear text of the focused entry in a field along its bottom
// edge. InstallHostedWorkArea installs its factory and text form into the
// framework's hook, so that other applications reach it without Main's
// headers.
#pragma once

#include <memory>

#include "apps/main/runcas_module_window.h"
#include "framework/hosted_work_area.h"

class QVResizableLineEdit;

// The linear-text field: its id, height and length limit.
inline constexpr uint16_t kLinearTextLineId = 2623;
inline constexpr int16_t kLinearTextLineHeight = 23;
inline constexpr uint16_t kLinearTextLineLength = 1365;

class HostedRUNCASModuleWindow : public RUNCASModuleWindow {
 public:
  HostedRUNCASModuleWindow(const PegRect& rect, QVMainFrame* frame, std::unique_ptr<WorkAreaGuest> guest);

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  void UpdateClientRect() override;
  void OnActivate() override;
  // The line that had the focus, else the entry line at the end.
  PegThing* GetFocusTarget() override;
  PegStatusBar* CreateStatusBar() override;
  void FillToolbar() override;
  void DetachFromFrame() override;
  const PegMenuDescription* GetMenuDescription() override;
  void RefreshStatusBar() override;
  int32_t EntryRadix() override { return 0; }
  void EvaluateEntryLine(WorksheafMathWindowQV* line, QVString& result) override;

  QVResizableLineEdit* LinearTextLine() const { return linearLine_; }
  WorkAreaGuest* Guest() const { return guest_.get(); }

 private:
  PegRect LinearLineRect() const;
  void ClearAllConfirmed();
  void ShowLinearTextOf(PegThing* mathWindow);

  std::unique_ptr<WorkAreaGuest> guest_;
  QVResizableLineEdit* linearLine_ = nullptr;
};

void InstallHostedWorkArea();
