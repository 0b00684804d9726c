/*
 * Answers which window is Picture Plot's by asking one installed test; without a test or a window
 * the answer is no.
 */
#include "system/picture_plot_windows.h"

#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"

namespace shell {

namespace {

PicturePlotWindowTest g_test = nullptr;

}  // namespace

void SetPicturePlotWindowTest(PicturePlotWindowTest test) { g_test = test; }

bool IsPicturePlotWindow(const PegThing* window, PicturePlotWindow kind) {
  return window != nullptr && g_test != nullptr && g_test(window, kind);
}

bool PicturePlotWindowActive(PicturePlotWindow kind) {
  const QVMainFrame* frame = GetMainFrame();
  return frame != nullptr && IsPicturePlotWindow(frame->ActiveWindow(), kind);
}

QVModuleWindow* FindPicturePlotWindow(PicturePlotWindow kind, const QVMainFrame* frame) {
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  QVModuleWindow* active = frame->ActiveWindow();
  // The active window is tried first, then the other, then the base window. A null entry needs no
  // check here because IsPicturePlotWindow refuses it.
  for (QVModuleWindow* w : {active, frame->GetOtherWindow(active), frame->BaseWindow()})
    if (IsPicturePlotWindow(w, kind)) return w;
  return nullptr;
}

}  // namespace shell
