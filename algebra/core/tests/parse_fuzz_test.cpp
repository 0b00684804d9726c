// Drives the parser's fuzz target with a fixed number of random inputs built
// from fragments that reach every rule (operators, tokens, brackets, names,
// numbers, strings, primes, broken bytes) and with mutations of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "testing/cas_kernel_fixture.h"

int FuzzParseText(const uint8_t* data, size_t size);

namespace {

// Whole tokens and names are used as building blocks because purely random bytes would mostly be
// refused at the first character and seldom reach the deeper rules. Lone lead bytes such as EC and
// FF are included to break two-byte characters.
const char* const kFragments[] = {
    "x", "y", "2", "1.5", ".5", "\xE4\x04", "-", "+", "*", "/", "^", "!", "%", "'", "(", ")", "[", "]", "{",
    "}", ",", ";", "=", "<", ">", "|", "#", "\\", "\"", "\"ab\"", " ", "\xE0\x01", "\xE0\x02", "\xE0\x03",
    "\xE0\x04", "\xE0\x05", "\xE0\x06", "\xE0\x07", "\xE0\x08", "\xE0\x09", "\xE0\x0A", "\xE0\x0B",
    "\xE0\x3A", "\xE0\x5A", "\xE0\x7D", "\xE0\x3D", "\xE0\x9C", "\xE0\xCA", "\xE1\x2B", "\xE1\x38",
    "\xE0\xBB", "\xE0\xBA", "\xE0\xC1", "\xE0\x66", "\xE0\x5B", "\xE4\x02", "\xE4\x05", "\xE4\xCF", "\xEE\x01",
    "\xEC\xEB", "\xEE\x53", "normcdf", "amortbal", "solve", "f", "abcdefghijklmno", "$", "\x01", "\x03",
    "\xEC", "\xFF", "TRUE", "Identity", "\xE0\xB0",
};

class ParseFuzz : public qvtest::CasKernelTest {};

TEST_F(ParseFuzz, RandomAndMutatedInputs) {
  // The fixed seed gives the same inputs on every run, so a failure can be repeated. The standard
  // defines the exact output of mt19937, and plain remainders avoid the library distributions,
  // whose results may differ between implementations.
  std::mt19937 random(20260417);
  const size_t fragments = std::size(kFragments);
  for (int run = 0; run < 6000; ++run) {
    std::string input;
    int parts = static_cast<int>(random() % 30);
    for (int i = 0; i < parts; ++i) input += kFragments[random() % fragments];
    int mutations = static_cast<int>(random() % 3);
    // The check for an empty input is needed inside the loop: a one-byte input can lose its only
    // byte to the first mutation, and the next remainder by size() would then divide by zero.
    for (int i = 0; i < mutations && !input.empty(); ++i) {
      size_t at = random() % input.size();
      if (random() % 2 == 0)
        input[at] = static_cast<char>(random() & 0xFF);
      else
        input.erase(at, 1);
    }
    FuzzParseText(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
  // These inputs are long rather than random: deep bracket and sign nesting, and single names,
  // numbers and strings that run on for thousands of bytes, which thirty short fragments cannot
  // produce.
  for (const std::string& input :
       {std::string(30720, '('), std::string(30000, '-') + "x", std::string(10000, 'x') + "'",
        std::string(29000, '1') + "\xE4\x04", "\"" + std::string(30718, 'a'), std::string(20000, '{')}) {
    FuzzParseText(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
  // No parse result is compared here, since most inputs are invalid anyway. The test passes when
  // every call returns.
  SUCCEED();
}

}  // namespace
