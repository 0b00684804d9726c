/*
 * Implements the window that holds the soft keys and the states those keys read. It stays out of
 * the focus chain by changing status bits on itself and on each child before insertion. Shift and
 * caps lock belong to one keyboard, while line mode is one global; whoever changes a state calls
 * Refresh, so the keys are redrawn to match.
 */
#include "matheditor/keyboards/soft_keyboard.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"

uint32_t LineModeFlag = 0;

bool IsLineMode(const ShiftKeyboard* keyboard) {
  return keyboard != nullptr && keyboard->LineCapable != 0 && LineModeFlag != 0;
}

QVKeyboard::QVKeyboard(const PegRect& rect, uint16_t style_value) : PegWindow(rect, style_value) {
  colors[0] = 0xFFFF;
  RemoveStatus(kStatusAcceptsFocus);
  AddStatus(kStatusStaysInFront);
}

void QVKeyboard::Draw() {
  if (style & kKeyHidden) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  DrawFrame(true);
  for (PegThing* child = first_child; child != nullptr; child = child->next) {
    if (child->style & kKeyHidden) continue;
    // Outlines go down before DrawChildren, so a key's own face paints over whatever part of the
    // outline it covers.
    screen->Rectangle(this, child->outer, PegColor{0xFFFF, 0xFFFF, 0}, 1);
  }
  DrawChildren();
  // Keyboards have no scroll bars, so there is no corner square to fill.
  screen->EndDraw();
}

void QVKeyboard::AddChild(PegThing* child, bool redraw) {
  if (child != nullptr) {
    child->RemoveStatus(kStatusAcceptsFocus);
    child->AddStatus(kStatusStaysInFront);
  }
  PegWindow::AddChild(child, redraw);
}

void QVKeyboard::AddChildToEnd(PegThing* child, bool redraw) {
  if (child != nullptr) {
    child->RemoveStatus(kStatusAcceptsFocus);
    child->AddStatus(kStatusStaysInFront);
  }
  PegWindow::AddChildToEnd(child, redraw);
}

ShiftKeyboard::ShiftKeyboard(const PegRect& rect) : QVKeyboard(rect, 0x21) {}

int32_t ShiftKeyboard::HandleMessage(const PegMessage& message) {
  // Cleared directly, since ReleaseShift would redraw a keyboard that is being hidden. CapsLock
  // and the line mode survive hiding.
  if (message.type == kMsgHide) Shift = 0;
  return PegWindow::HandleMessage(message);
}

void ShiftKeyboard::ReleaseShift() {
  if (Shift == 0) return;
  Shift = 0;
  Refresh();
}

void ShiftKeyboard::Refresh() {
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
  Draw();
}

void ShiftKeyboard::ToggleLineMode() {
  // Only this keyboard is redrawn; others see the new flag when they next ask IsLineMode.
  LineModeFlag = LineModeFlag != 0 ? 0 : 1;
  Refresh();
}
