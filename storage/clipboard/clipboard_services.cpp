// The clipboard bridge's hooks and their defaults. The MathML export and
// import install their writer and readers at start (the host does); a
// program without them reads and writes no MathML.
#include "storage/clipboard/clipboard_services.h"

// clipboard_services_standin.cpp
bool NormalizeLinearTextStandIn(std::string& line);

namespace {

bool NoMathMLReader(const std::u16string&, void**) { return false; }
bool NoMathMLWriter(void*, int, std::u16string*) { return false; }

}  // namespace

ClipboardServices& ClipboardHooks() {
  static ClipboardServices services{NormalizeLinearTextStandIn, NoMathMLReader, NoMathMLReader, NoMathMLWriter};
  return services;
}
