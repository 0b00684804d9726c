// Destroys windows from a display connection of its own, as another
// program of the desktop does (`xdotool windowclose`). Kept apart from the
// tests that use it: Xlib's macros (None, True, Status ...) clash with the
// calculator's names.
#include "host/tests/desktop/desktop_test_support.h"

#include <X11/Xlib.h>

#include <string>

namespace desktoptest {

void DestroyWindowsTitled(const char* title) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count; ++i) {
      char* name = nullptr;
      if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
        if (std::string(name) == title) XDestroyWindow(display, children[i]);
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
  }
  XSync(display, False);
  XCloseDisplay(display);
}

}  // namespace desktoptest
