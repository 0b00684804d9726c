// The text forms of the module windows for headless checks: an application
// registers, for its window kind, a function that writes what the window
// shows, one fact a line; the host's `dump` calls the one of the frame's
// active window.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using WindowDumpFn = bool (*)(std::FILE* out);

// Registers (null: removes) the dump of a window kind.
void RegisterWindowDump(uint8_t kind, WindowDumpFn dump);
// Runs the dump of the active window's kind; false when it has none.
bool DumpActiveWindow(std::FILE* out);
// Runs the registered dump of a window kind; false when it has none.
bool DumpWindowOfKind(uint8_t kind, std::FILE* out);

// A window kind's dump that takes words after `dump` (`dump curves`): it
// answers false for words it does not know.
using WindowWordsDumpFn = bool (*)(const std::vector<std::string>& words, std::FILE* out);
void RegisterWindowWordsDump(uint8_t kind, WindowWordsDumpFn dump);
// Runs the active window's kind's dump with words; false when it has none
// or it does not know the words.
bool DumpActiveWindowWords(const std::vector<std::string>& words, std::FILE* out);
// `dump [WORDS] K`: the dump of the frame's window of kind K (with words,
// its words dump) whether or not it is the active one; false when the
// frame has no such window or its kind no such dump.
bool DumpFrameWindowOfKind(uint8_t kind, const std::vector<std::string>& words, std::FILE* out);
// True when a message box or a dialog stands over the application frame (a
// window's dump then leaves the screen to the host's dump of it).
bool PopupCoversFrame();

// Dumps of dialogs an application builds itself (tried, in the order
// registered, on a dialog on top of the screen before the kit dialog's own
// dump); each answers false for a window that is not its kind.
class PegThing;
using DialogDumpFn = bool (*)(PegThing* dialog, std::FILE* out);
void RegisterDialogDump(DialogDumpFn dump);
bool DumpRegisteredDialog(PegThing* dialog, std::FILE* out);
