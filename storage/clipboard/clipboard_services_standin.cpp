// Stand-ins for the services the clipboard bridge asks of higher layers:
// the normalising print of the 2D math objects (NormalizeLinearText) leaves
// a line as it is, and the MathML import's content and presentation parsers
// answer "not MathML". The math objects and the MathML import replace them
// through ClipboardHooks().
//
// The MathML writer's slot is no stand-in: the MathML export installs its
// converter at start (InstallMathMLExport); programs without it write none.
#include "storage/clipboard/clipboard_services.h"

namespace {

bool NormalizeLinearTextStandIn(std::string&) { return true; }
bool NotMathML(const std::u16string&, void**) { return false; }
bool NoMathMLWriterInstalled(void*, int, std::u16string*) { return false; }

}  // namespace

ClipboardServices& ClipboardHooks() {
  static ClipboardServices services{NormalizeLinearTextStandIn, NotMathML, NotMathML, NoMathMLWriterInstalled};
  return services;
}
