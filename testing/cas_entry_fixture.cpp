#include "testing/cas_entry_fixture.h"

#include "algebra/core/entries/entry_text.h"
#include "storage/memory/main_memory.h"

namespace qvtest {

void CasEntryTest::SetUp() {
  CasEvaluationTest::SetUp();
  McsInitArena();
  McsCreateFolder("@APLWORK", nullptr);
}

std::string CasEntryTest::Run(const std::string& calcText) {
  std::string out;
  CasRunEntryToText(calcText.c_str(), &out);
  return out;
}

}  // namespace qvtest
