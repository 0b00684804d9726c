// The recursion table's range: the two-number input dialog "Sequence Table
// Input" on SqStart and SqEnd (window id 3006), opened from the Sequence
// windows' range button.
#pragma once

#include <cstdint>

class QVMainFrame;
class QVModuleWindow;

namespace graphtable {

inline constexpr uint16_t kSequenceRangeDialogId = 3006;

// The window factory's entry for 3006: the dialog run modally with the
// stored range filled in; OK stores both numbers and posts command 1914 to
// the active module window, which rebuilds what depends on the range.
QVModuleWindow* OpenSequenceRangeDialog(uint16_t id, QVMainFrame* frame, bool focus, intptr_t argument);

}  // namespace graphtable
