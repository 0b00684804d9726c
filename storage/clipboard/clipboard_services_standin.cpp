// Stand-ins for the services the clipboard bridge asks of higher layers:
// the normalising print of the 2D math objects (NormalizeLinearText) leaves
// a line as it is, the MathML import's content and presentation parsers
// answer "not MathML", and the MathML export writes nothing. The math
// objects and the MathML import and export replace them through
// ClipboardHooks().
#include "storage/clipboard/clipboard_services.h"

namespace {

bool NormalizeLinearTextStandIn(std::string&) { return true; }
bool NotMathML(const std::u16string&, void**) { return false; }
bool NoMathMLWriter(void*, int, std::u16string*) { return false; }

}  // namespace

ClipboardServices& ClipboardHooks() {
  static ClipboardServices services{NormalizeLinearTextStandIn, NotMathML, NotMathML, NoMathMLWriter};
  return services;
}
