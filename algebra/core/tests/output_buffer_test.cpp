// The bounded output buffer and the error texts written through it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/runtime/shell_services.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using OutputBufferTest = qvtest::CasKernelTest;

// From 30,717 only two more characters fit: "ab" brings the count to 30,719, and "c" raises 4. The
// text is terminated before the raise, so the buffer stays a valid string.
TEST_F(OutputBufferTest, OverflowAtTheLimitTerminatesAndRaisesFour) {
  char* start = CasOutputBuffer();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(CasPrintPosition(), start);
  CasOutSetCount(30717);
  char* end = nullptr;
  // The raise leaves the lambda before the assignment happens, which is why end is still null
  // afterwards.
  EXPECT_EQ(KernelRaise([&] { end = CasOutAppendText(start, "abc"); }), 4);
  EXPECT_EQ(end, nullptr);  // the caller never sees the text
  EXPECT_STREQ(start, "ab");
  EXPECT_EQ(CasOutGetCount(), 30719);
  EXPECT_EQ(KernelRaise([&] { CasOutAppendChar(start, 'x'); }), 4);
}

TEST_F(OutputBufferTest, AppendTextAndChar) {
  char* at = CasOutputBuffer();
  CasOutSetCount(0);
  // Appending an empty text still writes the terminator and returns the same position. Each append
  // returns the address of the terminator, so calls can be chained by passing that address on.
  EXPECT_EQ(CasOutAppendText(at, ""), at);
  EXPECT_EQ(*at, '\0');
  at = CasOutAppendText(at, "12");
  at = CasOutAppendChar(at, '+');
  EXPECT_STREQ(CasOutputBuffer(), "12+");
  EXPECT_EQ(at, CasOutputBuffer() + 3);
  EXPECT_EQ(CasOutGetCount(), 3);
}

TEST_F(OutputBufferTest, TheBufferEndIsNeverPassedEvenWithAClearedCounter) {
  char* start = CasOutputBuffer();
  // This position leaves room for one character and the terminator. The counter is zero and would
  // allow the text, so the raise must come from a second check on the address itself: 'x' is
  // written and "yz" is not.
  char* last = start + kCasOutputBufferSize - 2;
  CasOutSetCount(0);
  char* at = nullptr;
  EXPECT_EQ(KernelRaise([&] { at = CasOutAppendText(last, "xyz"); }), 4);
  EXPECT_EQ(last[0], 'x');
  EXPECT_EQ(last[1], '\0');
}

TEST_F(OutputBufferTest, NestingAndTheFlagsItResets) {
  CasSetFullDigits(1);
  CasSetImplicitAns(0);
  // The fixture already holds the buffer open, so this open is the second level and returns 2.
  // Opening also resets the two flags set above, even when nested.
  EXPECT_EQ(CasOutputOpen(), 2u);  // nested: same buffer
  EXPECT_EQ(CasGetFullDigits(), 0u);
  EXPECT_EQ(CasGetImplicitAns(), 1u);
  char* buffer = CasOutputBuffer();
  // The first close only drops the inner level and the buffer stays where it is. The second one
  // releases it, and the pointer becomes null.
  CasOutputClose();
  EXPECT_EQ(CasOutputBuffer(), buffer);
  CasOutputClose();
  EXPECT_EQ(CasOutputBuffer(), nullptr);
  CasOutputClose();  // nothing open: nothing happens
  EXPECT_EQ(CasOutputOpen(), 1u);
}

void* Refuse(uint32_t) { return nullptr; }
void NoRelease(void*) {}

TEST_F(OutputBufferTest, ABufferThatCouldNotBeOpenedIsNeverWrittenThrough) {
  // The fixture's buffer has to be closed first. A nested open would just reuse it and would not
  // ask the heap at all.
  CasOutputClose();
  const CasOutputHeap refusing{Refuse, NoRelease};
  CasSetOutputHeap(&refusing);
  EXPECT_EQ(CasOutputOpen(), 0u);
  // The default heap is put back before the checks, since the last open needs it and the refusing
  // table is a local that must not stay registered after the test.
  CasSetOutputHeap(nullptr);
  EXPECT_EQ(CasOutputBuffer(), nullptr);
  EXPECT_EQ(KernelRaise([] { CasOutAppendText(CasPrintPosition(), "x"); }), 4);
  EXPECT_EQ(KernelRaise([] { CasOutAppendChar(CasPrintPosition(), 'x'); }), 4);
  // Even an empty text raises 4, because its terminator would have to be written through the null
  // position.
  EXPECT_EQ(KernelRaise([] { CasOutAppendText(CasPrintPosition(), ""); }), 4);
  EXPECT_EQ(CasOutputOpen(), 1u);
}

TEST_F(OutputBufferTest, ErrorTexts) {
  struct Case {
    int code;
    const char* text;
  } const cases[] = {
      {4, "ERROR:Insufficient Memory"},
      {1, "ERROR:Break"},
      {18, "No Solution"},
      {3, "ERROR:Exception Error Occurred."},
      {7, "ERROR:Insufficient Memory"},
      {36, "ERROR:Incorrect Number of Parenthesis"},
      {39, "ERROR:Name is up to 8 bytes."},
      {201, "Exception Error Occurred."},
      {250, "Exception Error Occurred."},
      {106, "Done"},
      {251, "Undefined"},
      {252, "\xEE\x05"},
      {291, "Identity"},
      {296, "true"},
      {297, "false"},
      {29, "ERROR:Timed out.\rThe end condition was not satisfied."},
  };
  // The codes fall into groups: most get the "ERROR:" prefix, some are plain answers without it
  // ("No Solution", "Done", "true"), and 4 and 7 share one message. Codes 201 and 250 give the
  // general text, without a prefix.
  for (const auto& c : cases) {
    char buffer[128];
    CasOutSetCount(500);
    EXPECT_EQ(CasErrorText(buffer, c.code), buffer);
    EXPECT_STREQ(buffer, c.text) << c.code;
  }
}

// Knows just two texts, the prefix and the message for code 4. Null for other ids lets the test
// show that a missing message becomes empty text instead of being read through a null pointer.
const char* French(uint32_t id) { return id == 341 ? "ERREUR:" : id == 353 ? "Memoire insuffisante" : nullptr; }
uint8_t g_setup[55];
uint8_t GetFlag(uint32_t i) { return g_setup[i]; }
// Returns 1 when the flag already had this value. CasSetAngleUnit passes that on, so setting unit
// 2 twice gives 0 and then 1.
uint32_t SetFlag(uint32_t i, uint8_t v) {
  bool same = g_setup[i] == v;
  g_setup[i] = v;
  return same ? 1 : 0;
}

TEST_F(OutputBufferTest, TextsAndAngleUnitComeFromTheShell) {
  const CasShellServices shell{French, GetFlag, SetFlag, nullptr, nullptr};
  CasSetShellServices(&shell);
  char buffer[64];
  EXPECT_STREQ(CasErrorText(buffer, 4), "ERREUR:Memoire insuffisante");
  EXPECT_STREQ(CasErrorText(buffer, 2), "ERREUR:");  // a missing message is empty
  EXPECT_EQ(CasSetAngleUnit(2), 0u);
  EXPECT_EQ(CasGetAngleUnit(), 2);
  EXPECT_EQ(CasSetAngleUnit(2), 1u);
  // The services table is a local variable, so it must be unregistered before the test returns and
  // its storage goes away.
  CasSetShellServices(nullptr);
}

}  // namespace

// Every code that typed input can reach through the tokeniser, the parser and
// the kernel names its fault; none falls to the catch-all text.
TEST_F(OutputBufferTest, EveryReachableCodeHasItsOwnMessage) {
  const int reachable[] = {1,  2,  4,  5,  7,  8,  9,  15, 16, 17,  18,  21,  27, 29, 34, 35,
                           36, 37, 38, 39, 40, 41, 43, 45, 46, 65, 104, 109, 110};
  for (int code : reachable) {
    char buffer[128];
    CasOutSetCount(0);
    CasErrorText(buffer, code);
    // Searching for the phrase, instead of comparing whole texts, also catches the general message
    // when the "ERROR:" prefix stands before it, as it does for code 3.
    EXPECT_EQ(std::string(buffer).find("Exception Error Occurred."), std::string::npos) << code;
  }
}
