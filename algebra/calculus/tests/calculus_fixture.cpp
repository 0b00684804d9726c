/*
 * Converts UTF-8 entries to calculator text, runs them on a kernel reset for each test, and
 * converts the printed result back. Kernel settings outlive a single test, so setup and teardown
 * both restore them.
 */
#include "algebra/calculus/tests/calculus_fixture.h"

#include <vector>

#include "algebra/core/entries/entry_text.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/variables/bound_names.h"
#include "mathml/unicode_converter.h"
#include "platform/break_poll.h"
#include "storage/memory/main_memory.h"

namespace calctest {

void CalculusTest::SetUp() {
  qvtest::CasKernelTest::SetUp();
  CasResetDefaultSetupFlags();
  // Set after the defaults are restored, so that the reset cannot undo it.
  CasShellSetSetupFlag(2, 1);  // radians
  McsInitArena();
  McsCreateFolder("@APLWORK", nullptr);
  CasInitKernelFlags();
  CasKernelReset();
}

void CalculusTest::TearDown() {
  // Removes a break poll that a test may have installed, so that it cannot act in the next one.
  platform::SetBreakPoll(nullptr);
  CasResetBoundNames();
  CasResetDefaultSetupFlags();
  CasInitKernelFlags();
  qvtest::CasKernelTest::TearDown();
}

CasNode* Parsed(const char* utf8) {
  uint32_t position = 0;
  uint16_t code = 0;
  // Held in a named string because the parser gets a pointer into it.
  const std::string text = CalcTextFromUtf8(utf8);
  return CasEvaluate(CasParseExpression(text.c_str(), &position, &code));
}

std::string CalculusTest::Run(const std::string& utf8) {
  std::string out;
  CasRunEntryToText(CalcTextFromUtf8(utf8).c_str(), &out);
  return Utf8FromCalcText(out.c_str());
}

// The streamed entry identifies the failing table row.
TEST_P(EntryTable, PrintsResult) { EXPECT_EQ(Run(GetParam().entry), GetParam().result) << GetParam().entry; }

}  // namespace calctest
