/*
 * Gives each test a kernel with the interpreter installed, runs stored programs or single handlers
 * on it, and turns what they leave behind into text. SetUp must come first, because it sizes the
 * work_ buffer that Run fills with evaluated arguments and passes to ProgRun. The text helpers
 * copy kernel strings before they reset its heap.
 */
#include "apps/program/interpreter/tests/interpreter_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/entries/program/program_calls.h"
#include "algebra/core/entries/program/program_services.h"
#include "algebra/core/entries/program/statement_runner.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "apps/program/interpreter/install_interpreter.h"
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/items/program_items.h"
#include "statistics/commands/program_services.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/local_levels.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"

namespace progtest {

std::string ElementText(const uint8_t* data, uint8_t type, uint32_t size) {
  std::string out;
  if (type == kElementReal && size >= 12) {
    OBCD value{};
    std::memcpy(&value, data, 12);
    int32_t whole = 0;
    OBCD back{};
    // A real prints as an integer only if the round trip restores the same 12 bytes: 7 gives "7",
    // while 2.5 fails the comparison and goes to BcdToText.
    if (BcdToInt32(&value, &whole) == 0 && BcdFromInt32(whole, &back) == 0 && std::memcmp(&back, &value, 12) == 0)
      return std::to_string(whole);
    char text[64] = {};
    BcdToText(&value, text, sizeof text);
    out = text;
  } else if (type == kElementImage) {
    std::vector<uint8_t> image(data, data + size);
    char* text = CasImageToDisplayText(image.data());
    out = text != nullptr ? text : "?";
    CasHeapReset();
  }
  return out;
}

void InterpreterTest::SetUp() {
  CasEntryTest::SetUp();
  prog::InstallProgramInterpreter();
  work_.assign(prog::kProgramResultLimit, 0);
}

void InterpreterTest::TearDown() {
  // Hooks and local levels go before the base teardown, so none carries over into the next test.
  CasSetLineRunner(nullptr);
  CasSetFunctionRunner(nullptr);
  CasSetOutputWindowOpener(nullptr);
  CasSetProgramServices(nullptr);
  ProgInstallServices(nullptr);
  LocalClearAll();
  CasEntryTest::TearDown();
}

void InterpreterTest::Program(const char* name, const std::string& text, const std::string& params) {
  uint32_t pos = 0;
  // ASSERT_EQ leaves only Program, so the calling test continues after a failed store.
  ASSERT_EQ(StoreProgText("main", name, 0, text.c_str(), params.c_str(), &pos), 0) << name << " at " << pos;
}

uint16_t InterpreterTest::Handler(uint16_t (*handler)(prog::ProgPosition*, uint16_t), uint16_t token,
                                  const std::string& args) {
  tokens_.assign(30721, 0);
  uint32_t length = 0, pos = 0;
  if (!args.empty()) {
    EXPECT_EQ(TokeniseText(args.c_str(), tokens_.data(), &length, &pos), 0) << args;
  }
  prog::ProgPosition p{};
  // The extra byte takes in the zero after the tokens; with empty args the handler gets just that
  // one byte.
  prog::PosSetBuffer(&p, tokens_.data(), length + 1);
  return handler(&p, token);
}

InterpreterTest::RunResult InterpreterTest::Run(const char* name, const std::string& args, uint8_t resume) {
  // Without arguments nothing else resets work_, so an earlier run's leading bytes would reach
  // ProgRun.
  std::memset(work_.data(), 0, 4);
  if (!args.empty()) {
    std::vector<uint8_t> tokens(30721, 0);
    uint32_t length = 0, pos = 0;
    EXPECT_EQ(TokeniseText(args.c_str(), tokens.data(), &length, &pos), 0);
    EXPECT_EQ(prog::EvaluateArgumentList(tokens.data(), length, work_.data(), static_cast<uint32_t>(work_.size())), 0);
  }
  char folder[9] = "main", item[9] = {};
  // Copying at most 8 characters into 9 zeroed bytes keeps the terminator; longer names are cut.
  std::strncpy(item, name, 8);
  const uint8_t* position = nullptr;
  RunResult r{};
  r.status = prog::ProgRun(folder, item, work_.data(), static_cast<uint32_t>(work_.size()), &position, &r.line, resume);
  // ProgRun may rewrite both buffers: when "caller" fails inside "callee", name becomes "callee".
  r.folder = folder;
  r.name = item;
  CasHeapReset();
  return r;
}

std::string InterpreterTest::Var(const char* name, const char* folder) {
  char* text = CasVariableText(folder, name);
  std::string out = text != nullptr ? text : "missing";
  CasHeapReset();
  return out;
}

}  // namespace progtest
