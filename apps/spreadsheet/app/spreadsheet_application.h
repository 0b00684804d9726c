// The Spreadsheet application: its frame, the module window (window kind
// 228) holding a new sheet and the grid over its client area, the
// registration at table index 4 ("SHEET") with window id 228 in the window
// factory, and the window's dump for `qvprobe screen`.
#pragma once

#include <cstdio>

#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"

class PegPresentationManager;
class QVSpreadSheetDocument;
class SpreadSheetWindow;

constexpr int kSpreadsheetApplicationIndex = 4;
constexpr uint8_t kSpreadsheetWindowKind = 228;

class SpreadSheetModuleWindow : public QVModuleWindow {
 public:
  SpreadSheetModuleWindow(const PegRect& rect, QVMainFrame* frame);
  ~SpreadSheetModuleWindow() override;
  SpreadSheetModuleWindow(const SpreadSheetModuleWindow&) = delete;
  SpreadSheetModuleWindow& operator=(const SpreadSheetModuleWindow&) = delete;
  SpreadSheetWindow* Grid() const { return grid_; }

 private:
  SpreadSheetWindow* grid_ = nullptr;
};

class SpreadSheetApplication : public QVMainFrame {
 public:
  explicit SpreadSheetApplication(const PegRect& rect);
  SpreadSheetModuleWindow* Module() const { return module_; }

 private:
  SpreadSheetModuleWindow* module_ = nullptr;
};

void LaunchSpreadsheetApplication(PegPresentationManager* manager);
void RegisterSpreadsheetApplication();
// The active Spreadsheet window's text form (tools/qvprobe/README.md).
bool DumpSpreadsheetWindow(std::FILE* out);
