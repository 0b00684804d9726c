/*
 * Makes a message box taller, moves its buttons down and places a progress bar in the space
 * gained. The base constructor must have created the buttons already, because the constructor here
 * finds them by walking the child list.
 */
#include "guikit/widgets/windows/peg_progress_window.h"

#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/windows/qv_progress_bar.h"

namespace {


int32_t g_swap_mode = 0;

}  // namespace

PegProgressWindow::PegProgressWindow(const char* title, const char* text, uint16_t style_value, uint16_t buttons,
                                     const PegBitmap* icon, PegThing* owner, uint16_t bar_style)
    : PegMessageWindow(title, text, style_value, buttons, icon, owner), bar_style_(bar_style) {
  RemoveStatus(kStatusAcceptsFocus);
  PegRect r = outer;
  r.bottom = I16(r.top + 137);
  Resize(r);
  for (PegThing* child = first_child; child != nullptr; child = child->next) {
    if (child->type_code == kTypeTextButton && (child->status & kStatusNonClient) == 0) child->Shift(0, 40);
  }
  // The bar is measured up from client.bottom, so it has to follow the Resize.
  AddBar();
}

PegProgressWindow::~PegProgressWindow() = default;

void PegProgressWindow::AddBar() {
  PegRect r;
  if ((style & 0x07E0) != 0)
    r = PegRect::Make(client.left + 10, client.bottom - 56, client.right - 10, client.bottom - 32);
  else
    r = PegRect::Make(client.left + 28, client.bottom - 47, client.right - 28, client.bottom - 22);
  bar_ = new QVProgressBar(r, 1, bar_style_, 0, 100, 0);
  AddChild(bar_, false);
}

// A caller can restore the earlier mode by passing the returned value back in.
int32_t PegSwapModeFlag(int32_t value) {
  const int32_t previous = g_swap_mode;
  g_swap_mode = value;
  return previous;
}
