/*
 * Routes a request for a window's text to the function registered for it. Window dumps sit in two
 * tables indexed by a one-byte kind, one for plain dumps and one for dumps taking words; dialog
 * dumps sit in a list searched in order. An empty slot, a missing frame or a missing window gives
 * false, which a dump function may also answer itself.
 */
#include "framework/window_dumps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/windows/peg_dialog.h"
#include "guikit/widgets/windows/peg_message_window.h"

namespace {

// A uint8_t index stops at 255, so 256 slots need no range check.
WindowDumpFn g_dumps[256] = {};
WindowWordsDumpFn g_wordsDumps[256] = {};
// Every dialog dump registered, in order (no fixed room: a dump dropped for
// want of a slot would leave its dialog to the generic form unnoticed).
std::vector<DialogDumpFn>& DialogDumps() {
  // Built on first use, so a registration made during static initialization finds a constructed
  // list.
  static std::vector<DialogDumpFn> dumps;
  return dumps;
}

}  // namespace

void RegisterWindowDump(uint8_t kind, WindowDumpFn dump) { g_dumps[kind] = dump; }

bool DumpActiveWindow(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || g_dumps[active->type_code] == nullptr) return false;
  return g_dumps[active->type_code](out);
}

bool DumpWindowOfKind(uint8_t kind, std::FILE* out) { return g_dumps[kind] != nullptr && g_dumps[kind](out); }

void RegisterWindowWordsDump(uint8_t kind, WindowWordsDumpFn dump) { g_wordsDumps[kind] = dump; }

bool DumpActiveWindowWords(const std::vector<std::string>& words, std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || g_wordsDumps[active->type_code] == nullptr) return false;
  return g_wordsDumps[active->type_code](words, out);
}

bool DumpFrameWindowOfKind(uint8_t kind, const std::vector<std::string>& words, std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  // The lookup only proves that the window exists; the dump gets no pointer and must find its
  // window itself.
  if (frame == nullptr || frame->FindWindowByKind(kind) == nullptr) return false;
  if (words.empty()) return g_dumps[kind] != nullptr && g_dumps[kind](out);
  return g_wordsDumps[kind] != nullptr && g_wordsDumps[kind](words, out);
}

void RegisterDialogDump(DialogDumpFn dump) {
  std::vector<DialogDumpFn>& dumps = DialogDumps();
  // Null is ignored here, not a removal as for window kinds, and a repeated registration keeps its
  // first place.
  if (dump != nullptr && std::find(dumps.begin(), dumps.end(), dump) == dumps.end()) dumps.push_back(dump);
}

bool DumpRegisteredDialog(PegThing* dialog, std::FILE* out) {
  for (DialogDumpFn dump : DialogDumps())
    if (dump(dialog, out)) return true;
  return false;
}

bool PopupCoversFrame() {
  PegPresentationManager* manager = PegGetPresentationManager();
  // The first frame or popup met decides: a popup after the frame in the child list does not
  // count.
  for (PegThing* c = manager != nullptr ? manager->first_child : nullptr; c != nullptr; c = c->next) {
    if (dynamic_cast<QVMainFrame*>(c) != nullptr) return false;
    if (dynamic_cast<PegMessageWindow*>(c) != nullptr || dynamic_cast<PegDialog*>(c) != nullptr) return true;
  }
  return false;
}
