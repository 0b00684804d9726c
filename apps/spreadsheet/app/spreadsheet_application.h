// The Spreadsheet application: its frame with the module window (kind
// 228), the registration at table index 4 ("SHEET"), window 228 in the
// window factory, the notebook strip's sheet window (strip code 229), and
// the dumps of the sheet window and the cell viewer for `qvprobe screen`.
#pragma once

#include <cstdio>

#include "apps/spreadsheet/app/spreadsheet_module_window.h"
#include "framework/qv_main_frame.h"

class PegPresentationManager;

constexpr int kSpreadsheetApplicationIndex = 4;
constexpr uint16_t kSpreadsheetStripCode = 229;

class SpreadSheetApplication : public QVMainFrame {
 public:
  explicit SpreadSheetApplication(const PegRect& rect);
  SpreadSheetModuleWindow* Module() const { return module_; }

 private:
  SpreadSheetModuleWindow* module_ = nullptr;
};

void LaunchSpreadsheetApplication(PegPresentationManager* manager);
void RegisterSpreadsheetApplication();
// The active Spreadsheet window's text form, and the cell viewer's
// (tools/qvprobe/README.md).
bool DumpSpreadsheetWindow(std::FILE* out);
bool DumpCellViewerWindow(std::FILE* out);
