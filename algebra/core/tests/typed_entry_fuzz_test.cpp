// Drives the typed-entry fuzz target with the inputs that once took
// exponential time or printed nothing, and with random texts built from
// fragments of typed input and mutations of them. Every input must end in a
// result or an error; the slowest input is reported, and one that takes
// longer than the guard fails the run (the guard is wide enough for the
// sanitizer build on a busy machine; the libFuzzer target is run with a
// one-second limit).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "algebra/core/runtime/output_buffer.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_kernel_fixture.h"

int FuzzTypedEntry(const uint8_t* data, size_t size);

namespace {

constexpr double kGuardSeconds = 20.0;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const char* const kEntryFragments[] = {
    "x",  "y",  "a",  "b",  "2",  "3.5", "1\xEE\x03" "999", "+", "-", "*", "/", "^", "(", ")", "{", "}",
    "[",  "]",  ",",  "=",  "<",  "sin(", "ln(", "abs(", "\xEE\x50", "\xEE\x02", "\xEE\x04", "\xEE\x01",
    "\xEE\x0F", "!", "\"", "solve(", "expand(", "diff(", "10^", "9^9", " ", "\xFF", "\x01", "mod", "|",
};

class TypedEntryFuzz : public qvtest::CasKernelTest {
 protected:
  void SetUp() override {
    qvtest::CasKernelTest::SetUp();
    McsInitArena();
    ASSERT_NE(CasOutputOpen(), 0u);
  }
  void TearDown() override {
    CasOutputClose();
    qvtest::CasKernelTest::TearDown();
  }
  void Run(const std::string& input) {
    auto start = std::chrono::steady_clock::now();
    FuzzTypedEntry(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > slowest_) {
      slowest_ = seconds;
      slowestInput_ = input.substr(0, 80);
    }
    EXPECT_LT(seconds, kGuardSeconds) << input.substr(0, 200);
  }
  double slowest_ = 0;
  std::string slowestInput_;
};

TEST_F(TypedEntryFuzz, SeedsAndMutations) {
  const std::string seeds[] = {
      Repeat("a+b/c/(d+e/f/(", 12) + "1" + Repeat("))", 12),
      "+xh/(s/y(s/y3yx/3ix+xx/(s/y3yx/(s3ix+xxxx+xi+x/yx/(s3i+xx/(s/y3yx/(3yx/3ix+x+x+xxi+x/yx/(s3i+xx/"
      "(s/y3yx/(3yx/+x+x+xixx+xx/(s/y3yx/(s3ix+x+x++xxx^Tx+x^Tx/(s8i",
      "2^5000", "2^5000-2^5000", "9^9^9", "3^3^3^3", "99999^99999", "2^(10^30)", "1/2^5000",
      "\xEE\x50" "8", std::string(301, '(') + "1", std::string(30000, '{'),
      // A size that holds a result word (2^31 - 1) once had simplify's
      // allowance added to it in 32 bits.
      "solve(e(5=55",
  };
  for (const std::string& seed : seeds) Run(seed);
  std::mt19937 random(20261217);
  const size_t fragments = std::size(kEntryFragments);
  for (int run = 0; run < 5000; ++run) {
    std::string input;
    int parts = 1 + static_cast<int>(random() % 24);
    for (int i = 0; i < parts; ++i) input += kEntryFragments[random() % fragments];
    int mutations = static_cast<int>(random() % 3);
    for (int i = 0; i < mutations && !input.empty(); ++i) {
      size_t at = random() % input.size();
      if (random() % 2 == 0)
        input[at] = static_cast<char>(random() & 0xFF);
      else
        input.erase(at, 1);
    }
    Run(input);
  }
  RecordProperty("slowest_seconds", std::to_string(slowest_));
  std::printf("slowest typed entry: %.3f s for %s\n", slowest_, slowestInput_.c_str());
}

}  // namespace
