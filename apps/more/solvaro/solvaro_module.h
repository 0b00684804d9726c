// Solvaro, entry 19 of the application table ("SOLV2"): its module window
// with the menus, the toolbar and the status bar of the zone modes, the
// message handler that maps every command to the work area, the small
// dialogs, and the text dump for `qvprobe screen`.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/qv_module_window.h"
#include "guikit/widgets/windows/status_bar.h"

class PegPresentationManager;

namespace solvaro {

// A window kind of its own (242 is the statistics wizard's).
constexpr uint8_t kSolvaroWindowKind = 245;
constexpr int kSolvaroApplicationIndex = 19;

// Command ids (menus, toolbar, status bar).
enum : uint16_t {
  kCmdVsTop = 2002,
  kCmdVsPrevious = 2003,
  kCmdAllVsTop = 2004,
  kCmdAllVsPrevious = 2005,
  kCmdClearMarks = 2006,
  kCmdClearAllMarks = 2007,
  kCmdNew = 2010,
  kCmdOpen = 2011,
  kCmdSave = 2012,
  kCmdCut = 2021,
  kCmdCopy = 2022,
  kCmdPaste = 2023,
  kCmdInsertLine = 2024,
  kCmdDeleteLine = 2025,
  kCmdNewZone = 2030,
  kCmdClearZone = 2031,
  kCmdInsertZone = 2032,
  kCmdDeleteZone = 2033,
  kCmdDuplicateZone = 2034,
  kCmdClearAToZ = 2035,
  kCmdClearAll = 2036,
  kCmdHowToUse = 2040,
  kCmdAnd = 2051,
  kCmdOr = 2052,
  kCmdNoSolution = 2053,
  kCmdInR = 2054,
  kFieldCheck = 2061,
  kFieldNumber = 2062,
  kFieldComplex = 2063,
  kFieldAngle = 2064,
  kCmdFirstSymbol = 2081,
  kCmdLastSymbol = 2091,
};

class SolvaroStatusBar : public PegButtonStatusBar {
 public:
  // The check text field and the three mode buttons, from the setup.
  void FillFields();
  void ShowModes(uint32_t check, uint32_t number, uint32_t complex, uint32_t angle);

 private:
  void AddButtonField(uint16_t width, uint16_t id, const char* text);
};

class SolvaroModule : public QVModuleWindow {
 public:
  SolvaroModule(const PegRect& rect, QVMainFrame* frame);
  ~SolvaroModule() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  PegStatusBar* CreateStatusBar() override;
  void FillStatusBar(PegStatusBar* bar) override;
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;

  void ShowModes(uint32_t check, uint32_t number, uint32_t complex, uint32_t angle);
  void SaveSetupModes();
  void RestoreSetupModes();
  void ClearVariables(bool ask);
  // Reads the kept work into the work area and focuses it, once.
  void ReadKeptWork();

 private:
  bool RunCommand(uint16_t id);
  uint32_t number_ = 0;
  uint32_t complex_ = 0;
  uint32_t angle_ = 0;
  bool closed_ = false;
  // The kept work has been read into the work area (as the window is
  // shown, before any key can reach a line; the first tick only in case it
  // was not): a close before it leaves the kept work as it is.
  bool workRead_ = false;
};

// The modal box titled with the text (the add-in's errors use "Error").
void SolvaroMessageBox(const char* title, const char* text);
// OK / Cancel; true for OK.
bool SolvaroConfirm(const char* title, const char* text);
void ShowSolvaroHelp();

void LaunchSolvaro(PegPresentationManager* manager);
void RegisterSolvaroApplication();
bool DumpSolvaro(std::FILE* out);

}  // namespace solvaro
