// The sequence graph window opened from the Sequence windows: by its Link
// (3010), G-Connect (3111), G-Plot (3112) and graph (3189) commands.
#pragma once

#include <cstdint>

class QVMainFrame;
class QVModuleWindow;

namespace graphtable {

// The window factory's entry for 3010, 3111, 3112 and 3189: the shown
// sequence graph window is brought forward, else one is made in the other
// half of the frame (the calling window stays); the command is then sent to
// it as its starting command.
QVModuleWindow* OpenSequenceGraphWindow(uint16_t command, QVMainFrame* frame, bool focus, intptr_t argument);

}  // namespace graphtable
