// The Spreadsheet's statistics services for the Statistics application's
// wizards and result windows (sheet/edit/sw_spreadsheet_services.h),
// installed when the application registers.
#pragma once

class SpreadSheetModuleWindow;

// The spreadsheet window that is the frame's active, other visible or base
// window; null without one.
SpreadSheetModuleWindow* OpenSpreadsheetWindow();
void InstallSheetStatisticsServices();
