#include "testing/cas_entry_fixture.h"

#include "algebra/core/entries/entry_text.h"
#include "algebra/core/entries/number_results.h"
#include "storage/memory/main_memory.h"

namespace qvtest {

void CasEntryTest::SetUp() {
  CasEvaluationTest::SetUp();
  McsInitArena();
  McsCreateFolder("@APLWORK", nullptr);
  uint8_t* entry = nullptr;
  uint8_t index = 0;
  McsGetCurrentFolder(folder_, &entry, &index);
}

void CasEntryTest::TearDown() {
  McsInitArena();
  CasEvaluationTest::TearDown();
}

std::vector<uint8_t> CasEntryTest::Image(const char* text) {
  std::vector<uint8_t> buffer(30720, 0);
  EXPECT_EQ(CasEvaluateTextToImage(text, buffer.data()), 0u) << text;
  return buffer;
}

std::string CasEntryTest::Run(const std::string& calcText) {
  std::string out;
  CasRunEntryToText(calcText.c_str(), &out);
  return out;
}

}  // namespace qvtest
