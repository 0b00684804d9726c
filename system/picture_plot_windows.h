// Picture Plot's windows as the layers below the applications see them.
// The field graph's cursor and status line, the View Window's rows, the
// sliders' function source, the sheet's Picture Plot mode and the chart
// data behave differently in Picture Plot's windows; only the application
// knows which windows those are, and tells by the test it installs when it
// registers. Until then (and in programs without Picture Plot) no window is
// one of Picture Plot's.
#pragma once

#include <cstdint>

class PegThing;
class QVMainFrame;
class QVModuleWindow;

namespace shell {

enum class PicturePlotWindow : uint8_t {
  // The module window with the x, y, t sheet.
  kModule,
  // A graph window beside it: the x-y graph window or the t-x/t-y window.
  kGraph,
};

using PicturePlotWindowTest = bool (*)(const PegThing* window, PicturePlotWindow kind);

// Installs the application's test; null: no window is Picture Plot's.
void SetPicturePlotWindowTest(PicturePlotWindowTest test);
bool IsPicturePlotWindow(const PegThing* window, PicturePlotWindow kind);
// The application frame's active window is of that kind.
bool PicturePlotWindowActive(PicturePlotWindow kind);
// The window of that kind among the frame's active, other and base windows
// (the application frame's when frame is null), or null.
QVModuleWindow* FindPicturePlotWindow(PicturePlotWindow kind, const QVMainFrame* frame = nullptr);

}  // namespace shell
