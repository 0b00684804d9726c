// The MathML import's tests: a kernel for the content reader's parse and a
// kit run whose screen measures objects, with the readers' results as the
// linear texts of the formulas they built (UTF-8).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "mathml/import/mathml_parser.h"
#include "mathml/unicode_converter.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"

namespace mathmlimporttest {

inline std::string LinearOf(const LMORef& formula) {
  QVString linear;
  if (formula.Object() != nullptr) formula->GetLinearText(linear);
  return Utf8FromCalcText(linear.Text());
}

class MathMLImportTest : public qvtest::CasEntryTest {
 protected:
  static std::string Content(const std::u16string& text) {
    LMORef formula;
    return ParseContentMathML(text, formula) ? LinearOf(formula) : "(fail)";
  }
  static std::string Presentation(const std::u16string& text, LMORef* out = nullptr) {
    LMORef formula;
    if (!ParsePresentationMathML(text, formula)) return "(fail)";
    if (out != nullptr) *out = formula;
    return formula.Object() == nullptr ? "(null)" : LinearOf(formula);
  }
  qvtest::KitRun kit_;
};

}  // namespace mathmlimporttest
