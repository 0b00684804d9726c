// Text walks of the Program editor over its edit box: logical lines (ended
// by carriage returns) against the box's displayed lines (logical lines
// wrapped to the box's width), and the search for a text.
#pragma once

#include <cstdint>

class PegTextBox;

// The 1-based logical line of a byte offset: carriage returns before it, + 1.
uint32_t ProgLogicalLineOf(const char* text, uint32_t offset);
// The 1-based displayed line on which a logical line starts; 0 and 1 stay as
// they are. A line past the text gives the last displayed line's count + 1.
uint32_t ProgLogicalToDisplayedLine(PegTextBox* box, uint32_t logical);
// The 0-based displayed line of the first line that starts at offset or
// later (the last line when none does).
int16_t ProgDisplayedLineAtOrAfter(PegTextBox* box, uint32_t offset);
// The offset of the first occurrence of sought at or after start, compared
// byte for byte over sought's length with two-byte characters stepped as
// units (a match never starts on a character's second byte); -1 when none.
int32_t ProgFindText(const char* text, uint32_t start, const char* sought);
