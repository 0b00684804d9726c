// Destroys windows, or asks them to close as a window manager's close
// button does, from a display connection of its own, as another program of
// the desktop does (`xdotool windowclose`). Kept apart from the
// tests that use it: Xlib's macros (None, True, Status ...) clash with the
// calculator's names.
#include "host/tests/desktop/desktop_test_support.h"

#include <X11/Xlib.h>

#include <string>

namespace desktoptest {

namespace {

// Calls act on each top-level window with that title, then waits until the
// display server has done what it was asked.
template <typename Act>
void ForWindowsTitled(const char* title, Act act) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count; ++i) {
      char* name = nullptr;
      if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
        if (std::string(name) == title) act(display, children[i]);
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
  }
  XSync(display, False);
  XCloseDisplay(display);
}

}  // namespace

void AskWindowsTitledToClose(const char* title) {
  ForWindowsTitled(title, [](Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
  });
}

void DestroyWindowsTitled(const char* title) {
  ForWindowsTitled(title, [](Display* display, Window window) { XDestroyWindow(display, window); });
}

}  // namespace desktoptest
