// The clipboard bridge's hooks and their defaults. The math objects install
// their normalising print, the MathML export and import their writer and
// readers at start (the host does); a program without them leaves lines as
// they are and reads and writes no MathML.
#include "storage/clipboard/clipboard_services.h"

namespace {

bool LineAsItIs(std::string&) { return true; }
bool NoMathMLReader(const std::u16string&, void**) { return false; }
bool NoMathMLWriter(void*, int, std::u16string*) { return false; }

}  // namespace

ClipboardServices& ClipboardHooks() {
  static ClipboardServices services{LineAsItIs, NoMathMLReader, NoMathMLReader, NoMathMLWriter};
  return services;
}
