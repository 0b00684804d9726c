// The services of the system shell and of later applications that the
// framework calls: the out-of-memory pop-up, the setup dialogs, the View
// Window dialog, the Variable Manager, the storage dialog, and the floating
// panels of the applications' windows.
// Each hook has a default that shows nothing and answers 1003 (Cancel), so
// that no command is posted after it (the error box's default shows the
// kernel's text of the code). The shell installs the heap pop-up and the
// setup dialogs, the storage screens the storage dialog and the Variable
// Manager; the View Window dialog keeps its default until the graph
// applications install theirs.
#pragma once

#include <cstdint>

class FileValidater;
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
  // The Files screen over the main-memory items of a type (framework/
  // files_screen.h: its kinds, the caller's two strings, the validator it
  // owns and deletes, a title message id or 0); answers the id that ended
  // it, 1002 (an item chosen to open), 1006 (a name chosen to save) or 1003,
  // and leaves the chosen names in item and folder. The storage screens
  // install it at start; the default deletes the validator and answers 1003.
  int32_t (*RunStorageDialog)(QVString& item, QVString& folder, int32_t kind, uint8_t itemType,
                              FileValidater* validator, uint16_t titleId);
  // The storage-memory file dialog (framework/dialogs/files_screen.h
  // RunFlashFilesScreen); the default answers 1003 and changes nothing.
  int32_t (*RunFlashFileDialog)(QVString& item, QVString& folder, int32_t kind, int32_t root, uint16_t titleId);
  // The Variable Manager's second form, "Export Variables" (folders and
  // variables exported to the flash drive); the default answers Cancel.
  uint16_t (*RunVariableExport)();
};

FrameworkShellHooks& FrameworkHooks();
void ResetFrameworkHooks();
