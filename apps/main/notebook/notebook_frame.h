// The Worksheaf application: its frame WorksheafApp, the status bar
// WshfStatusBar, its creation function at table index 2 (WORKSHF), the
// notebook window's id 201 in the window factory and its text form for
// headless checks.
#pragma once

#include <cstdint>
#include <cstdio>

#include "apps/main/main_status_bar.h"
#include "framework/qv_main_frame.h"

class PegPresentationManager;
class WorksheafModuleWindow;

constexpr int kWorksheafApplicationIndex = 2;

class WorksheafApp : public QVMainFrame {
 public:
  explicit WorksheafApp(const PegRect& rect) : QVMainFrame(rect, 0) {}
  int32_t HandleMessage(const PegMessage& message) override;
  const PegMenuDescription* GetMenuBarDescription() override;
};

// The Main status bar's setup fields and a field (id 10) that shows the
// lock of the notebook's file.
class WshfStatusBar : public RUNCASButtonStatusBar {
 public:
  WshfStatusBar();
  int32_t HandleMessage(const PegMessage& message) override;
  void Refresh() override;
  void SetLocked(bool locked);

 private:
  uint8_t locked_ = 0;
};

void LaunchWorksheafApplication(PegPresentationManager* manager);
void RegisterWorksheafApplication();
// The notebook window the frame shows as its active window, or null.
WorksheafModuleWindow* ActiveNotebook();
// "notebook strips=N focus=F", then one line per strip: "T TEXT" (text),
// "M TEXT" (math input), "A TEXT" (answer), "H TEXT" (hot link),
// "P<code> CAPTION" (application strip). False when no notebook is active.
bool DumpNotebook(std::FILE* out);
