// The tables a Program's table graphs are drawn from, built in a table
// window that is never shown: the function table (window 205) and the
// recursion table (window 3003) answer the command and are deleted again.
#pragma once

#include <cstdint>

namespace graphtable {

// Makes the table window of the id (205 or 3003) in the application
// frame's split rectangle without showing it, hands it the command as a
// click of that id and deletes it; the window's answer (0 done), 1 for
// another id or without a frame.
int32_t BuildTableInHiddenWindow(uint32_t windowId, uint16_t command);

}  // namespace graphtable
