// The Communication application: LinkMainModule, its module window, at the
// COMMU row of the application table. No other unit exists here, so its
// "Select Data" command (3300) answers with the "Unavailable" box instead
// of opening the selection dialog.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/qv_module_window.h"

class PegPresentationManager;

constexpr int kCommunicationApplicationIndex = 15;
constexpr uint8_t kLinkWindowKind = 221;
constexpr uint16_t kLinkCmdSelectData = 3300;

class LinkMainModule : public QVModuleWindow {
 public:
  LinkMainModule(const PegRect& rect, QVMainFrame* frame);

  int32_t HandleMessage(const PegMessage& message) override;
};

void LaunchCommunicationApplication(PegPresentationManager* manager);
// Registers the application with the launcher, its window with the window
// factory and the dumps of the window and of the selection dialog.
void RegisterCommunicationApplication();
// "communication" when the active module window is LinkMainModule; false
// (nothing written) for another window.
bool DumpCommunicationWindow(std::FILE* out);
