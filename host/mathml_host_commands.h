// The host's MathML commands. This host has no menu bar or save dialog, so
// keys stand for them: F5 copies the focus's formula to the desktop
// clipboard as MathML, both content and presentation (Shift+F5
// presentation only, Ctrl+F5 content only), F6 pastes the desktop
// clipboard's MathML (or text) into the focus, and F7 exports it as a file of
// the home folder whose name the calculator's one-line input pop-up asks
// for ("formula.mml" at first); the extension picks the document form.
//
// The commands are queued to a host object of the kit, so they run in the
// calculator's own loop (the pop-up is modal) rather than inside the pump.
#pragma once

#include <cstdint>
#include <string>

// The export command (the Copy Special commands are the framework's).
inline constexpr uint16_t kCmdExportMathML = 33028;

// Queues a Copy Special command (kCmdCopySpecialContent, ...Presentation,
// ...Combined), Paste Special (kCmdPasteSpecial) or kCmdExportMathML. With answeredName the export asks
// nothing and takes that name, as if the pop-up had been answered so.
void QueueHostMathMLCommand(uint16_t command, const std::string* answeredName = nullptr);
// Runs one of those commands now; false when it did nothing.
bool RunHostMathMLCommand(uint16_t command, const std::string* answeredName = nullptr);

// Writes the focus's formula (presentation MathML) into the home folder
// under name. A name with a path separator or "..", or no home folder,
// shows error 146; a file that cannot be written shows error 47 and leaves
// an existing one as it was; nothing copied by the focus is silently false.
bool ExportFocusMathMLFile(const std::string& name);
