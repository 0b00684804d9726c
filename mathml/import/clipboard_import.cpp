// The readers installed as the clipboard bridge's MathML parsers: the
// formula handed back is a new copy that the caller's math-input clipboard
// owns.
#include "mathml/import/mathml_parser.h"
#include "storage/clipboard/clipboard_services.h"

namespace {

bool ReadInto(bool (*parse)(const std::u16string&, LMORef&), const std::u16string& text, void** formula) {
  LMORef result;
  if (!parse(text, result)) return false;
  if (formula != nullptr) *formula = result.Object() != nullptr ? result->Clone() : nullptr;
  return true;
}

bool ReadContent(const std::u16string& text, void** formula) { return ReadInto(ParseContentMathML, text, formula); }
bool ReadPresentation(const std::u16string& text, void** formula) {
  return ReadInto(ParsePresentationMathML, text, formula);
}

}  // namespace

void InstallMathMLImport() {
  ClipboardHooks().parseContentMathML = ReadContent;
  ClipboardHooks().parsePresentationMathML = ReadPresentation;
}
