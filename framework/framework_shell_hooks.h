// The services of the system shell and of later applications that the
// framework calls: the out-of-memory pop-up, the setup dialogs, the View
// Window dialog, the Variable Manager, the storage dialog, and the floating
// panels of the applications' windows.
// Each hook has a default that shows nothing and answers 1003 (Cancel), so
// that no command is posted after it (the error box's default shows the
// kernel's text of the code). The shell installs the heap pop-up and the
// setup dialogs; the View Window dialog, the Variable Manager and the
// storage dialog keep their defaults until the applications that own them
// install theirs.
#pragma once

#include <cstdint>

class PegThing;
class QVModuleWindow;
class QVString;

struct FrameworkShellHooks {
  // Runs the out-of-memory pop-up modally; answers its button id.
  uint16_t (*RunHeapErrorPopup)();
  // Creates and runs the setup dialog of a menu command (1907 to 1912,
  // 1950, 1952, 1953); answers its button id.
  uint16_t (*RunSetupDialog)(uint16_t command);
  // Creates and runs the View Window dialog over the current settings.
  uint16_t (*RunViewWindowDialog)(PegThing* owner);
  // Creates and runs the Variable Manager's main dialog.
  uint16_t (*RunVariableManager)();
  // The floating panel that an application's window (type codes 204, 206
  // and 243) holds on screen, or null; redrawn over a scrolled window.
  PegThing* (*FloatingPanelOf)(QVModuleWindow* window);
  // The shell's modal "ERROR!" box for a calculator error code; answers its
  // button id. The default shows the kernel's text of the code.
  uint32_t (*ShowErrorBox)(int32_t code, uint32_t flag);
  // The storage dialog over the main-memory items of a type (mode 0 open,
  // 1 save, 2 the dialog's own), its text field labelled with the prompt;
  // answers 1002 (an item chosen to open), 1006 (a name chosen to save) or
  // 1003, and leaves the chosen names in item and folder.
  uint16_t (*RunStorageDialog)(QVString& item, QVString& folder, uint32_t mode, uint8_t itemType, const char* prompt);
};

FrameworkShellHooks& FrameworkHooks();
void ResetFrameworkHooks();
