// Drives the tokeniser's fuzz target with a fixed number of random inputs
// built from fragments that reach every path (keywords, control words,
// brackets, strings, symbols, broken and foreign characters) and with
// mutations of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

const char* const kTokenFragments[] = {
    "sin", "(", ")", "[", "]", "{", "}", ",", "x", "y1", "2", ".5", "\xee\x03", "-", "+", "*", "/", "^",
    ":", ":=", "\r", " ", "\"", "\\", "#", "'", "!", "%", "\xee\x0f", "\xee\x04", "\xee\x01", "\xee\x92",
    "\xed\xa1", "\xee\x80", "\xec\xe1", "If", "Then", "Else", "ElseIf", "IfEnd", "For", "To", "Step", "Next",
    "While", "WhileEnd", "Do", "LpWhile", "Switch", "Case", "Default", "SwitchEnd", "Break", "Skip", "Goto",
    "Lbl", "a", "Plot", "StoPict", "pic.1", "mod", "exp", "select", "and", "\xff", "\x80", "\xe0\x4c",
    "system", "main", "xst5", "abcdefghij", "\xec",
};

TEST(TokeniseFuzz, RandomAndMutatedInputs) {
  std::mt19937 random(20261217);
  const size_t fragments = sizeof(kTokenFragments) / sizeof(kTokenFragments[0]);
  for (int run = 0; run < 30000; ++run) {
    std::string input;
    int parts = static_cast<int>(random() % 40);
    for (int i = 0; i < parts; ++i) input += kTokenFragments[random() % fragments];
    // Mutations: random bytes changed, inserted or cut.
    int mutations = static_cast<int>(random() % 4);
    for (int i = 0; i < mutations && !input.empty(); ++i) {
      size_t at = random() % input.size();
      switch (random() % 3) {
        case 0:
          input[at] = static_cast<char>(random() & 0xFF);
          break;
        case 1:
          input.insert(at, 1, static_cast<char>(random() & 0xFF));
          break;
        default:
          input.erase(at, 1);
      }
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
  // Long inputs near the output limit and deep nesting.
  for (const std::string& input :
       {std::string(30719, '1'), std::string(30720, '('), std::string(10000, '\xee') + "\x04",
        std::string(15000, 'x') + std::string(15000, '*'), std::string(400, '[') + std::string(400, ']')}) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
  SUCCEED();
}

}  // namespace
