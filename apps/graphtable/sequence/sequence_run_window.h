// The Sequence RUN window (window 216): the Main application's work area
// with its own history ("seq_hist" in "system"), in which Σ of a stored
// sequence and rSolve of sequence and start-value names are expanded before
// an entry is evaluated. The work area comes through the framework's hosted
// work area hook; this file holds the Sequence application's part: its
// menus, its toolbar (table display, editor, View Window, table range) and
// its commands.
#pragma once

#include <cstdint>
#include <cstdio>

class QVMainFrame;
class QVModuleWindow;

namespace graphtable {

inline constexpr uint8_t kSequenceRunWindowKind = 216;

QVModuleWindow* CreateSequenceRunWindow(uint16_t id, QVMainFrame* frame, bool focus, intptr_t argument);
// The active RUN window's text form (tools/qvprobe/README.md); false when
// another window is active or a box or dialog is on top.
bool DumpSequenceRunWindow(std::FILE* out);

}  // namespace graphtable
