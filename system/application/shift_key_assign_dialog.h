// The System application's "Shift Key Assign" dialog: choose one of the 26
// keys ("Key") and type what Shift with that key gives ("Assign key to:"; a
// command or template by its name: "Cut", "Copy", "Paste", "Undo", ...; an
// empty text clears the assignment). Opening it switches the assignments
// on; OK stores the text of the chosen key, Cancel keeps everything.
//
// The assignments live with the keyboards, a layer above the shell: their
// operations reach the dialog through the services the host installs.
#pragma once

#include <cstdint>
#include <string>

#include "system/setup/setup_dialogs.h"

class PegThing;

namespace shell {

struct ShiftKeyServices {
  // The key code of table position index (0 to 25).
  uint16_t (*keyCode)(int index);
  // The assignment as the dialog shows it, and its store.
  std::string (*shownAssignment)(int index);
  void (*storeAssignment)(int index, const char* shown);
  void (*switchOn)(bool on);
  // Reads the stored assignments into the running translator.
  void (*reload)();
};
constexpr int kShiftKeyAssignCount = 26;

// Installs the services (null: none; the dialog then opens nothing).
void SetShiftKeyServices(const ShiftKeyServices* services);

// Runs the dialog; 1002 when an assignment was stored, 1003 otherwise.
uint16_t RunShiftKeyAssignDialog();

// What the dialog on the screen shows ("Key" and "Assign key to:"); false
// for another window.
bool DescribeShiftKeyAssignDialog(PegThing* window, SetupDialogView& view);

// The shown name of a key: its character (calculator text), "EXE" for
// Enter.
std::string ShiftKeyName(uint16_t code);

}  // namespace shell
