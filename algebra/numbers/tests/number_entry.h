// Typed entries in UTF-8 for the number commands' tests: the entry is
// converted to calculator text, run as EXE runs it, and its printed result
// converted back.
#pragma once

#include <string>

#include "mathml/unicode_converter.h"
#include "testing/cas_entry_fixture.h"

namespace numtest {

class NumberEntryTest : public qvtest::CasEntryTest {
 protected:
  static std::string Typed(const std::string& utf8) { return Utf8FromCalcText(Run(CalcTextFromUtf8(utf8)).c_str()); }
};

struct EntryCase {
  const char* entry;
  const char* result;
};

}  // namespace numtest
