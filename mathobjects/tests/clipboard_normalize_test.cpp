// The clipboard bridge's normalising print, as the math objects install it:
// a copied line pastes with its meaning.
#include <gtest/gtest.h>

#include <string>

#include "mathobjects/interchange/clipboard_normalize.h"
#include "mathobjects/tests/math_test_helpers.h"
#include "storage/clipboard/clipboard_services.h"
#include "testing/cas_entry_fixture.h"

namespace {

class ClipboardNormalizeTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    saved = ClipboardHooks();
    InstallMathObjectClipboardServices();
  }
  void TearDown() override {
    ClipboardHooks() = saved;
    qvtest::CasEntryTest::TearDown();
  }
  ClipboardServices saved{};
};

TEST_F(ClipboardNormalizeTest, LinesBecomeTheKernelsPrintedForm) {
  struct Case {
    const char* line;
    const char* printed;
  };
  // The kernel prints a product with its multiplication dot (0xEE 0x92).
  const Case cases[] = {{"2*x+3", "2\xee\x92x+3"}, {"((2)/(3))+1", "2/3+1"}};
  for (const Case& c : cases) {
    std::string line = c.line;
    EXPECT_TRUE(ClipboardHooks().normalizeLinearText(line)) << c.line;
    EXPECT_EQ(line, c.printed) << c.line;
  }
  std::string broken = "2*(";
  EXPECT_FALSE(ClipboardHooks().normalizeLinearText(broken));
  EXPECT_EQ(broken, "2*(");
}

}  // namespace
