// The Picture Plot application: its frame (the menu symbol with "Close"
// before the module window's menus), the registration at table index 8
// ("PICTPLOT"), window 244 in the window factory, the notebook's PICT strip
// (code 244), the sheet model's answers about the window, and the window's
// dump for `qvprobe screen`.
#pragma once

#include <cstdio>

#include "apps/pictureplot/picture_plot_module_window.h"
#include "framework/qv_main_frame.h"

class PegPresentationManager;

constexpr int kPicturePlotApplicationIndex = 8;

class PicturePlotApp : public QVMainFrame {
 public:
  explicit PicturePlotApp(const PegRect& rect);
  const PegMenuDescription* GetMenuBarDescription() override;
  PicturePlotModuleWindow* Module() const { return module_; }

 private:
  PicturePlotModuleWindow* module_ = nullptr;
};

void LaunchPicturePlotApplication(PegPresentationManager* manager);
void RegisterPicturePlotApplication();
// The active Picture Plot window's text form (tools/qvprobe/README.md).
bool DumpPicturePlotWindow(std::FILE* out);
