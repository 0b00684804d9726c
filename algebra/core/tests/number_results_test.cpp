// The application interface's number results: condition texts, texts to
// number records or images, and the conversions of special values.
#include "algebra/core/entries/number_results.h"

#include <gtest/gtest.h>

#include <string>

#include "algebra/core/tree/expression_node.h"
#include "numbers/obcd.h"
#include "storage/memory/main_memory.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"

namespace {

class NumberResultsTest : public qvtest::CasEvaluationTest {
 protected:
  void SetUp() override {
    qvtest::CasEvaluationTest::SetUp();
    // The arena is set up again before each test, after the base fixture has prepared the kernel.
    McsInitArena();
  }
};

TEST_F(NumberResultsTest, ConditionTexts) {
  // Truth is 2 whenever the text yields neither true nor false. The code then tells why: 69 for
  // "x<2", which cannot be decided while x has no value, and 2 for the syntax error in "2(".
  const struct {
    const char* text;
    uint8_t truth;
    uint32_t code;
  } cases[] = {{"true", 1, 0}, {"false", 0, 0}, {"x<2", 2, 69}, {"2(", 2, 2}};
  for (const auto& c : cases) {
    uint8_t truth = 9;
    EXPECT_EQ(CasEvaluateConditionText(c.text, &truth), c.code) << c.text;
    EXPECT_EQ(truth, c.truth) << c.text;
  }
}

// The return value says which output to read: 0 means the record holds a number, 1 means the image
// holds an expression, and 3 means failure with the code in status. On failure the image is reset
// to null, even though the call before had set it.
TEST_F(NumberResultsTest, TextsToNumbersOrImages) {
  CasNumberRecord record;
  uint8_t* image = nullptr;
  uint32_t status = 9;
  EXPECT_EQ(CasEvaluateTextToNumber("2.5", &record, &image, &status, 1), 0u);
  EXPECT_EQ(qvtest::Text(record.re), "2.5E+0");
  EXPECT_EQ(BcdClassify(&record.im), 4);
  EXPECT_EQ(CasEvaluateTextToNumber("x+1", &record, &image, &status, 0), 1u);
  ASSERT_NE(image, nullptr);
  char* text = CasImageToDisplayText(image);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "x+1");
  EXPECT_EQ(CasEvaluateTextToNumber("1/0+(", &record, &image, &status, 0), 3u);
  EXPECT_EQ(status, 2u);
  EXPECT_EQ(image, nullptr);
  // A truth value counts as a number: it comes back in the real part as a special value of its own
  // class.
  EXPECT_EQ(CasEvaluateTextToNumber("true", &record, &image, &status, 0), 0u);
  EXPECT_EQ(BcdClassify(&record.re), 0);  // TRUE
}

TEST_F(NumberResultsTest, NumbersToNodes) {
  uint32_t status = 0;
  OBCD v;
  BcdSetPlusInfinity(&v);
  EXPECT_EQ(KernelRaise([&] {
              CasNode* n = CasNumberToNode(v, &status);
              OBCD back;
              EXPECT_EQ(CasSpecialToNumber(n, &back), 1u);
              EXPECT_EQ(BcdClassify(&back), 2);
              // A decimal that carries an error has no node: the result is null and the error's
              // code, 3 here, goes to status without a kernel error being raised.
              BcdSetError(3, &v);
              EXPECT_EQ(CasNumberToNode(v, &status), nullptr);
              EXPECT_EQ(status, 3u);
            }),
            0);
}

}  // namespace
