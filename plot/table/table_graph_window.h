// The graph window as the table window opens it: G-Connect (3109), G-Plot
// (3110) and Link (3009) show the graph window beside the table — the one
// shown already, else a new one in the other half of the split — and hand
// it the command.
#pragma once

#include <cstdint>

class QVMainFrame;
class QVModuleWindow;

namespace graphtable {

QVModuleWindow* OpenGraphWindowBesideTable(uint16_t command, QVMainFrame* frame, bool focus, intptr_t argument);

}  // namespace graphtable
