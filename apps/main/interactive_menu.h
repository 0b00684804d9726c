// The Main work area's Interactive menu: a click on one of its items edits
// the focused entry line (wraps the selection in the command, asks the one
// argument in a pop-up, or fills a command dialog), and the work area then
// executes the line.
#pragma once

#include <cstdint>

#include "storage/objects/qv_string.h"

class MathWindowQV;
class PegThing;
class RUNCASIntractive;
struct PegMenuDescription;
struct PegMessage;

// The longest selection a dialog takes is one byte less.
constexpr int32_t kInteractiveSelectionLimit = 1365;

// Called first for every message by the work area with the current input
// focus; true: consumed (then the work area shows "Insufficient Memory"
// when InteractiveSelectionTooLong, else executes the line).
bool InteractiveMenuHandler(const PegMessage& message, PegThing* focus);
// True for the click of an Interactive item (a dialog or a wrap item's id).
bool IsInteractiveItemMessage(uint16_t type);
// Set by the last call when it refused a too long selection.
bool InteractiveSelectionTooLong();

// The keyword of the item whose click has this message type (depth first,
// each record's sub-menu before the record), its id in id; null when none.
const char* FindInteractiveMenuItem(const PegMenuDescription* list, uint16_t type, uint16_t& id);
// On a match wraps the line's selection in keyword "(" ... ")" and answers
// true.
bool WrapSelectionWithMenuItem(MathWindowQV* line, const PegMenuDescription* list, uint16_t type);
// The part of a line's text inside its "select(" ... ")" marker (closing
// the parentheses left open), or empty without the marker.
QVString ExtractSelectedText(const QVString& text);

// The dialog classes of their own for the diff, integral, fMin/fMax, list,
// solve, transform, distribution and financial items; null where none is
// built.
RUNCASIntractive* CreateInteractivePopup(uint16_t id, const char* title, char* selection);
