// Stand-in for the GUI kit's progress bar until its full form lands (the
// shaded bar, the field frame, the value text and the progress window): a
// client rectangle with the filled part in the bar colour.
#include "guikit/widgets/windows/qv_progress_bar.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"

QVProgressBar::QVProgressBar(const PegRect& rect, uint16_t kind, uint16_t style, int16_t minimum, int16_t maximum,
                             uint16_t value)
    : PegThing(rect, kind, style), minimum_(minimum), maximum_(maximum), value_(value) {
  colors[1] = 0x5ACB;
  colors[2] = 0x5ACB;
  ComputeBar();
}

void QVProgressBar::ComputeBar() {
  bar_ = client;
  if (maximum_ <= minimum_) return;
  const int span = maximum_ - minimum_, done = static_cast<int>(value_) - minimum_;
  bar_.right = static_cast<int16_t>(client.left + 7 + (client.Width() - 8) * done / span);
  if (bar_.right > client.right) bar_.right = client.right;
}

void QVProgressBar::SetValue(uint16_t value, bool redraw) {
  if (value == value_) return;
  const int16_t edge = bar_.right;
  value_ = value;
  ComputeBar();
  if (bar_.right == edge) return;
  Invalidate();
  if (redraw) Draw();
}

void QVProgressBar::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  screen->Rectangle(this, client, PegColor{colors[0], colors[0], 1}, 0);
  screen->Rectangle(this, bar_, PegColor{colors[1], colors[1], 1}, 0);
  screen->EndDraw();
}
