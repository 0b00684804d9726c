/*
 * Holds the installed pump, the window mode and the LCD size for the whole process. Calls meant
 * for the host go to the pump when there is one, and the screen questions are answered from the
 * current mode and width on each call.
 */
#include "platform/host_display.h"

namespace platform {
namespace {

HostPump* g_pump = nullptr;
bool g_in_pump = false;
int g_window_mode = kWindowModeLcd;
int32_t g_lcd_width = 320;
int32_t g_lcd_height = 528;

}  // namespace

void SetHostPump(HostPump* pump) { g_pump = pump; }
HostPump* GetHostPump() { return g_pump; }

void PumpOneHostMessage() {
  if (g_pump == nullptr) return;
  // The earlier value is restored instead of false, because the pump may lead back into this
  // function: when the inner call returns, the outer one still counts as pumping.
  const bool was_in_pump = g_in_pump;
  g_in_pump = true;
  g_pump->PumpOne();
  g_in_pump = was_in_pump;
}

void PollHostWhileBusy() {
  if (g_pump == nullptr) return;
  const bool was_in_pump = g_in_pump;
  g_in_pump = true;
  g_pump->PollWhileBusy();
  g_in_pump = was_in_pump;
}

bool IsWaitingInHostPump() { return g_in_pump; }

bool HostKeyDownPending() { return g_pump != nullptr && g_pump->KeyDownPending(); }

void CancelPendingClose() {
  if (g_pump != nullptr) g_pump->CancelPendingClose();
}

void NoteQuitAnsweredWithoutPump() {
  if (g_pump != nullptr) g_pump->QuitAnsweredWithoutPump();
}

int WindowMode() { return g_window_mode; }
void SetWindowMode(int mode) { g_window_mode = mode; }
// The reference lets a caller change the width in place, which changes the answer of
// IsLandscapeScreen.
int32_t& LcdWidth() { return g_lcd_width; }
int32_t& LcdHeight() { return g_lcd_height; }

bool IsLandscapeScreen() {
  if (g_window_mode == kWindowModeLandscapeLcd) return true;
  // In skinned mode a width of 528 counts as landscape and 320 does not; in mode 1 the width plays
  // no part.
  return g_window_mode == kWindowModeSkinned && g_lcd_width != 320;
}

bool IsScreenRotatedInSkin() { return g_window_mode == kWindowModeSkinned && g_lcd_width != 320; }

bool IsLcdWindowMode() { return g_window_mode == kWindowModeLcd || g_window_mode == kWindowModeLandscapeLcd; }
bool IsLcdOnlyWindowMode() { return IsLcdWindowMode(); }

void ResetHostDisplay() {
  g_pump = nullptr;
  g_in_pump = false;
  g_window_mode = kWindowModeLcd;
  g_lcd_width = 320;
  g_lcd_height = 528;
}

}  // namespace platform
