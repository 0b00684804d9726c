// Elemora, entry 18 of the application table: its frame (a QVMainFrame)
// with the top window as base window, the top window with its two choices,
// the opening of the periodic table and of the constants, the screen
// rotation that all four module windows share, and the text dump of the
// window the user sees for `qvprobe screen`.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"

class PegPresentationManager;

namespace elemora {

class ElemoraFrame : public QVMainFrame {
 public:
  explicit ElemoraFrame(const PegRect& rect) : QVMainFrame(rect) {}
};

class ElemoraTopModuleWindow : public QVModuleWindow {
 public:
  ElemoraTopModuleWindow(const PegRect& rect, QVMainFrame* frame);

  int32_t HandleMessage(const PegMessage& message) override;
  void FillToolbar() override;

 private:
  uint16_t rotating_ = 0;
};

// The screen rotation of every Elemora window: 66 asks for it (refused with
// "Can't Rotate" when the frame does not allow landscape), a resize while it
// runs posts a redraw, and that redraw ends it (drawing the window unless
// draw is false) and closes the drawing bracket. Answers true with *result
// when the message ended here; false when the base handler is to have it.
bool HandleRotation(QVModuleWindow* window, const PegMessage& message, uint16_t& rotating, bool draw,
                    int32_t* result);

// Creates the frame with the top window and shows it.
void LaunchElemora(PegPresentationManager* manager);
// Registers Elemora with the launcher.
void RegisterElemoraApplication();

// The table window and the detail beside it (the top window's command 3000).
void OpenPeriodicTable();
// The constants window (the top window's command 3002).
void OpenConstants();

// The dump of the search dialog while it runs, else of the active Elemora
// module window; false (nothing written) when neither is shown.
bool DumpElemora(std::FILE* out);

}  // namespace elemora
