// Faults of the display server on the window's own connection: an X error
// there (another program destroyed the window, as `xdotool windowclose`
// does) or the display going away. Xlib's default handlers end the process
// at once, with the state unsaved and its lock left behind. These handlers
// mark the fault instead, so that the window's owner ends the run as a
// close does; a display that went away allows no return into Xlib, so the
// handler the program set (it saves the state and releases its lock) runs
// before the process ends with status 0. Errors on the clipboard's own
// connections stay the clipboard's (x11_clipboard.h).
#pragma once

struct SDL_Window;

namespace platform {

// Installs both handlers (in place of any before them: the clipboard's
// connections' errors are ignored, as the clipboard's own handler does) and
// forgets the fault of an earlier window.
void InstallX11FaultHandlers();
// True once an X error arrived on a connection other than the clipboard's,
// or the display went away.
bool X11WindowFaulted();
// The X11 connection of an SDL window (null for another video driver).
void* X11ConnectionOf(SDL_Window* window);
// Waits until the display server has answered every request sent on the
// connection, so that the errors of a window gone (its destruction, too)
// reach the handler while it is in place: the window system's shutdown
// puts back the handler it found, which ends the process.
void SettleX11Errors(void* connection);
// What runs when the display goes away, before the process ends (null:
// nothing).
using LostDisplayHandler = void (*)();
void SetLostDisplayHandler(LostDisplayHandler handler);

}  // namespace platform
