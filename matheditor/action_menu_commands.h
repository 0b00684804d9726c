// The Action menu's commands typed into math windows. Choosing an item of
// the Action menu (the algebra commands of the Main, notebook and Verify
// windows) types the command's keyword at the caret of the focused math
// window, ready for its arguments: "simplify(" for most commands, " and "
// for the logical operators, "Define " for the program words. The menu
// description itself is generated from data/action_menu.tsv.
#pragma once

#include <cstdint>

#include "guikit/widgets/menus/menu_description.h"

class MathWindowQV;
class PegThing;

// The message types of the Action menu's clicks: signal 8 of the items 300
// to 479 (128 + 16 x id + 8).
constexpr uint16_t kActionMenuFirstType = 4936;
constexpr uint16_t kActionMenuLastType = 7800;

// The kit type code of a notebook's math window.
constexpr uint8_t kTypeNotebookMathWindow = 89;

// The full Action menu (the only variant: the kernel's flag that would
// choose a reduced one is never set).
const PegMenuDescription* ActionMenuDescription();

// The text an item types: the keyword with one blank on each side for
// xor, or and and (399-401); followed by a blank for Clear_a_z, Define and
// DelVar (413, 424, 426); alone for DispStat (425); else followed by "(".
void ActionMenuCommandText(uint16_t id, const char* keyword, char* out, uint32_t size);

// Walks the table depth first (a sub-menu before the entry itself) for the
// first item whose click has the message type and types its text into the
// window through its undoable insertion; true when an item was found.
bool InsertMenuCommand(MathWindowQV* window, const PegMenuDescription* table, uint16_t messageType);

// Called by a module window's handler before its own handling, with the
// current input focus. Takes (true) the clicks of the Action menu's items:
// types in 4936..7800 that are signal 8 ((type - 128) mod 16 = 8); every
// other type, other signals of kit objects 300 to 479 among them, is left
// to the window (false). A taken click types the item's text when the
// focus is a math window (type 88, or 89 for a notebook's) and does nothing
// otherwise.
bool InsertActionMenuCommand(PegThing* focus, uint16_t messageType);
