#include "testing/cas_parse.h"

#include <gtest/gtest.h>

#include <vector>

#include "algebra/core/variables/bound_names.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/input/parser.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/output/tree_debug_text.h"

namespace qvtest {

std::string ParseDebug(const std::string& text, uint32_t mode) {
  CasHeapReset();
  CasResetBoundNames();
  std::string result;
  uint32_t position = 0;
  uint16_t error = 0;
  int code = CasGuard([&] {
    CasSetParseMode(mode);
    CasNode* tree = CasParseText(text.c_str(), &position, &error);
    if (tree != nullptr) result = CasTreeDebugText(tree);
  });
  CasSetParseMode(0);
  if (code != 0) return "code=" + std::to_string(code) + " pos=0";
  if (error != 0) return "code=" + std::to_string(error) + " pos=" + std::to_string(position);
  return result;
}

std::string TokenText(const char* typed) {
  std::vector<uint8_t> tokens(30721, 0);
  uint32_t length = 0, pos = 0;
  EXPECT_EQ(TokeniseText(typed, tokens.data(), &length, &pos), 0) << typed;
  return std::string(reinterpret_cast<const char*>(tokens.data()), length);
}

}  // namespace qvtest
