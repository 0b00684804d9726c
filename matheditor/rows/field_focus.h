// Folder matheditor/rows: the equation rows of the math-input layer, shared
// by the differential-equation editors, the differential calculus's dialogs
// and Geometry's graph-object dialog: the focus movement among input fields
// (here), the scrolling positioning window that keeps a stack of rows
// touching, the labelled math input field and the equation row with its
// check box and title bar. They use the math editor, the framework and the
// shell's boxes; nothing of an application.
//
// This file: moving the input focus from the focused field to the field
// above or below it by screen position, across rows and windows, scrolling
// the new field into view with its caret at the end.
#pragma once

#include <cstdint>

#include "guikit/core/peg_message.h"

class PegThing;

namespace rows {

// A descendant asks its scrolling container to show a rectangle (the
// message's payload), source the descendant.
inline constexpr uint16_t kMsgShowRectangle = 59;
// A container asks a control whether its input is valid: 0 valid, 134
// invalid and reported, another value an error code to show.
inline constexpr uint16_t kMsgValidate = 53;
// The keys that move the focus between fields.
inline constexpr uint16_t kKeyTab = 9;
inline constexpr uint16_t kKeyUp = 606;
inline constexpr uint16_t kKeyDown = 607;

// Handles the messages queued so far.
void DispatchPending();

// Among the children that take the focus (status 0x40, not 0x20), the one
// whose bottom edge is the smallest greater than y (the first in child order
// on a tie); null when none.
PegThing* FindChildBelow(const PegThing* window, int16_t y);
// The one whose top edge is the greatest less than y.
PegThing* FindChildAbove(const PegThing* window, int16_t y);
// Message 59 with the field's rectangle to its nearest scrolling container.
void ScrollFieldIntoView(PegThing* field);
// What is typed into the field holding the focus (or into a field inside
// it) brings it back into view when the user scrolled it away or it was
// focused out of view: the field, then its caret.
void ShowTypedField(PegThing* field);
// The focus to the thing (to the math input inside a labelled field), caret
// at the end, scrolled into view.
void FocusInputField(PegThing* thing);
// The field above (below) the current child of window at y, searched in the
// window's parent (and inside a sibling container) when the window has none;
// null when the search finds the current child, nothing or a scroll bar.
PegThing* FocusUpFrom(PegThing* window, PegThing* current, int16_t y);
PegThing* FocusDownFrom(PegThing* window, PegThing* current, int16_t y);
// Tab or Down: the topmost field of thing; Up: the bottommost; null for
// other messages.
PegThing* FocusFirstOrLast(PegThing* thing, const PegMessage& message);
// The thing that now has the focus, or null when no field lies that way.
PegThing* MoveFieldFocus(PegThing* window, const PegMessage& message);
// Keys 9, 606 and 607 move the focus; when no field lies that way the key
// goes to the window's parent, whose answer is returned. Other keys: 0.
int32_t HandleFieldNavigationKey(PegThing* window, const PegMessage& message);

}  // namespace rows
