// The MathML export's tests: a kernel ready for the content writer's parse
// and a kit run whose screen measures the objects, with helpers that build
// formulas from calculator text and read the converter's text as ASCII
// (every character outside ASCII is written as a numeric reference).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mathml/export/mathml_converter.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "mathobjects/string_math_object.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"

namespace mathmltest {

inline LMORef TextRun(const char* text) { return LMORef(new StringMathObject(QVString(text))); }
inline LMORef Row(std::vector<LMORef> items) { return LMORef(new VectoredCompoundLinearMathObject(std::move(items))); }

inline std::string Ascii(const std::u16string& text) {
  std::string out;
  for (char16_t unit : text) out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  return out;
}

class MathMLTest : public qvtest::CasEntryTest {
 protected:
  // The formula that results show for the calculator text.
  static LMORef Formula(const char* text) {
    LMORef tree;
    LinearTextToMathObject(tree, QVString(text), 1, 0, 1, nullptr, nullptr);
    return tree;
  }
  static std::string Convert(const LMORef& object, int flags, bool withNamespace = false) {
    std::u16string out;
    if (!MathMLConverter().Convert(object, out, flags, withNamespace)) return "(false)";
    return Ascii(out);
  }
  qvtest::KitRun kit_;
};

}  // namespace mathmltest
