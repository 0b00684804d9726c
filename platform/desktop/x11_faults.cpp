/*
 * Turns Xlib's two process-wide error callbacks into a flag that X11WindowFaulted reads. An X
 * error sets it and the program runs on; a lost display sets it, runs the stored handler and ends
 * the process. Both variables are atomic, so any thread may raise or read a fault.
 */
#include "platform/desktop/x11_faults.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/desktop/x11_clipboard.h"

namespace platform {

namespace {

std::atomic<bool> g_faulted{false};
std::atomic<LostDisplayHandler> g_lostDisplay{nullptr};
int MarkWindowError(Display* display, XErrorEvent* error) {
  if (IsClipboardConnection(display)) return 0;
  // exchange returns the earlier value, so a burst of errors prints one message.
  if (!g_faulted.exchange(true)) {
    char text[160] = {0};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "veltrane: X error on the window (%s, request %d): the run ends as a close does\n", text,
                 static_cast<int>(error->request_code));
  }
  return 0;
}

int EndOnLostDisplay(Display*) {
  g_faulted = true;
  std::fprintf(stderr, "veltrane: the display went away: the state is saved and the program ends\n");
  if (LostDisplayHandler handler = g_lostDisplay.load()) handler();
  // _Exit skips static destructors and atexit handlers, which might call Xlib again.
  std::_Exit(0);
}

}  // namespace

void InstallX11FaultHandlers() {
  XSetErrorHandler(MarkWindowError);
  XSetIOErrorHandler(EndOnLostDisplay);
  g_faulted = false;
}

bool X11WindowFaulted() { return g_faulted.load(); }

void* X11ConnectionOf(SDL_Window* window) {
  if (window == nullptr) return nullptr;
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout, so it is set before the call.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

void SettleX11Errors(void* connection) {
  if (connection != nullptr) XSync(static_cast<Display*>(connection), False);
}

void SetLostDisplayHandler(LostDisplayHandler handler) { g_lostDisplay = handler; }

}  // namespace platform
