// MathML pasted from the host clipboard, from any bytes: the text (UTF-8
// read as the clipboard reads it) goes to the content reader and then to
// the presentation reader, as Paste Special tries them. A reader answers
// with a formula or with nothing; a formula has a linear text.
#include <cstdlib>
#include <string>

#include "algebra/core/runtime/heap_alloc.h"

#include "fuzz/fuzz_entries.h"
#include "mathml/import/mathml_parser.h"
#include "mathml/import/presentation_mathml_parser.h"
#include "mathml/import/xml_parser.h"
#include "mathobjects/linear_math_object.h"
#include "system/kernel_start.h"
#include "testing/kit_fixture.h"

namespace {

// The kernel parses the content reader's text; the kit measures objects.
void StartMathMLKit() {
  static qvtest::KitRun* kit = [] {
    InstallMathObjectServices();
    if (!shell::StartAlgebraKernel()) std::abort();
    return new qvtest::KitRun;
  }();
  (void)kit;
}

}  // namespace

int FuzzMathMLPaste(const uint8_t* data, size_t size) {
  StartMathMLKit();
  const std::u16string text = Utf8ToUtf16(reinterpret_cast<const char*>(data), size);
  for (bool (*parse)(const std::u16string&, LMORef&) : {ParseContentMathML, ParsePresentationMathML}) {
    LMORef formula;
    if (parse(text, formula) && formula.Object() != nullptr) LinearTextOf(formula);
  }
  CasHeapReset();
  return 0;
}

std::string MathMLPasteFuzzSeed() {
  return "<math><mrow><mfrac><mi>x</mi><mn>2</mn></mfrac><mo>+</mo><msqrt><mi>y</mi></msqrt>"
         "<msup><mi>e</mi><mn>3</mn></msup><mtable><mtr><mtd><mn>1</mn></mtd></mtr></mtable></mrow>"
         "<apply><plus/><ci>a</ci><cn>1</cn></apply></math>";
}
