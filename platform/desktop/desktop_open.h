// Hands a file or folder to the desktop's opener (`xdg-open`), which shows
// it in the user's file manager or default program. The path travels as
// one argument of the program's argument vector: no shell and no command
// string is involved, so no character of it is interpreted.
#pragma once

#include <string>

namespace platform {

// Starts the opener on path without waiting for it; false when the path is
// empty, no `xdg-open` is found on PATH or it cannot be started.
bool OpenWithDesktop(const std::string& path);

// Replaces the opener (tests: a recorder); null puts `xdg-open` back.
using DesktopOpener = bool (*)(const std::string& path);
void SetDesktopOpener(DesktopOpener opener);

}  // namespace platform
