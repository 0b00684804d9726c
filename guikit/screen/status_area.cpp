// The status area and its busy animation.
#include "guikit/core/kit_globals.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/screen/status_icons.h"
#include "platform/host_display.h"

namespace {

int g_busy_frame = 0;


PegBitmap Bitmap16(const uint16_t* pixels, uint16_t w, uint16_t h) {
  PegBitmap b;
  b.flags = kBitmapCapture;
  b.bits_per_pixel = 16;
  b.width = w;
  b.height = h;
  b.transparent = kTransparentColor;
  b.data = reinterpret_cast<uint8_t*>(const_cast<uint16_t*>(pixels));
  return b;
}

}  // namespace

PegRect PegStatusAreaRect(int w, int h) { return PegRect::Make(w - 50, h - 23, w - 3, h - 3); }
PegRect PegStatusIconCell(int w, int h) { return PegRect::Make(w - 43, h - 22, w - 26, h - 5); }
PegRect PegStatusRightIconCell(int w, int h) { return PegRect::Make(w - 21, h - 21, w - 3, h - 6); }
int PegBusyFrame() { return g_busy_frame; }

void PegScreen::DrawStatusArea(bool active) {
  if (kit_shell::StatusAreaSuppressed() != 0 || drawing_to_bitmap_ != 0) return;
  const int w = platform::LcdWidth();
  const int h = platform::LcdHeight();
  const PegRect area = PegStatusAreaRect(w, h);
  if (kit_shell::PreviousApplicationWasMenu()) {
    ClearRect(area);
  } else {
    DrawPanelFrame(area, active ? 0 : 6);
  }
  int icon = -1;
  if (kit_shell::ShellIndicatorFlag1() == 1) {
    icon = 0;
  } else if (kit_shell::ShellIndicatorFlag2() == 1) {
    icon = 1;
  } else if (kit_shell::ShellBusyFlag() == 0 && kit_shell::ShiftLatchState() != 0) {
    icon = 2;
  }
  const PegRect cell = PegStatusIconCell(w, h);
  if (icon >= 0) {
    const PegBitmap b = Bitmap16(PegStateIconPixels(icon), 18, 18);
    BitmapRaw(PegPoint{cell.left, cell.top}, &b, cell, kRopCopy);
  }
  const PegRect right = PegStatusRightIconCell(w, h);
  const PegBitmap r = Bitmap16(PegRightIconPixels(), 19, 16);
  BitmapRaw(PegPoint{right.left, right.top}, &r, right, kRopCopy);
}

void PegScreen::StepBusyAnimation(bool animate) {
  g_busy_frame = (g_busy_frame + 1) & 7;
  if (drawing_to_bitmap_ != 0) return;
  if (kit_shell::ShellIndicatorFlag1() == 1 || kit_shell::ShellIndicatorFlag2() == 1) return;
  const int w = platform::LcdWidth();
  const int h = platform::LcdHeight();
  const PegRect area = PegStatusAreaRect(w, h);
  if (kit_shell::PreviousApplicationWasMenu()) {
    ClearRect(area);
  } else {
    DrawPanelFrame(area, 5);
  }
  const PegRect cell = PegStatusIconCell(w, h);
  const PegRect saved = invalid_;
  const int32_t saved_count = invalid_count_;
  invalid_ = cell;
  if (invalid_count_ <= 0) invalid_count_ = 1;
  BeginDraw(nullptr);
  if (animate) {
    PegBitmap frame;
    frame.bits_per_pixel = 1;
    frame.width = 18;
    frame.height = 18;
    frame.data = const_cast<uint8_t*>(PegBusyFrameBits(g_busy_frame));
    PegRect shadow = cell;
    shadow.Shift(0, 2);
    frame.transparent = 0xE71C;
    BitmapRaw(PegPoint{cell.left, I16(cell.top + 2)}, &frame, shadow, kRopCopy);
    frame.transparent = 0x5ACB;
    BitmapRaw(PegPoint{cell.left, cell.top}, &frame, cell, kRopCopy);
  }
  EndDraw();
  invalid_ = saved;
  invalid_count_ = saved_count;
}

void PegScreen::RedrawStatusArea() {
  if (drawing_to_bitmap_ != 0) return;
  const PegRect saved = invalid_;
  const uint16_t saved_nesting = draw_nesting_;
  const int32_t saved_count = invalid_count_;
  draw_nesting_ = 0;
  invalid_count_ = 0;
  drawing_to_bitmap_ = 0;
  BeginDraw(nullptr);
  Invalidate(PegStatusAreaRect(platform::LcdWidth(), platform::LcdHeight()));
  DrawStatusArea(true);
  EndDraw();
  invalid_ = saved;
  draw_nesting_ = saved_nesting;
  invalid_count_ = saved_count;
  drawing_to_bitmap_ = 0;
}

void PegStepBusyIndicator() {
  PegScreen* screen = PegGetScreen();
  if (PegGetPresentationManager() == nullptr || screen == nullptr) return;
  screen->StepBusyAnimation(screen->BusyAnimationOn());
}

void PegSetBusyIndicator(bool on) {
  PegScreen* screen = PegGetScreen();
  if (PegGetPresentationManager() == nullptr || screen == nullptr) return;
  screen->SetBusyAnimationOn(on);
  screen->StepBusyAnimation(on);
}
