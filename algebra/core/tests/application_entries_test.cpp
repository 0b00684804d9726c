// The application interface's other evaluation entries: images and number
// records converted into each other, the Program language's expression
// evaluation, the numeric solver's equation sides, list counts and the
// display text of a stored variable.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/entries/image_numbers.h"
#include "algebra/core/entries/number_results.h"
#include "algebra/core/entries/program/program_evaluation.h"
#include "algebra/core/entries/solver_entries.h"
#include "algebra/core/variables/variable_images.h"
#include "numbers/obcd.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"
#include "testing/cas_parse.h"

namespace {

class ApplicationEntriesTest : public qvtest::CasEntryTest {
 protected:
  static std::string Tokens(const char* typed) { return qvtest::TokenText(typed); }
  // The display text of an image, or "(null)".
  static std::string Shown(const uint8_t* image) {
    char* text = CasImageToDisplayText(image);
    return text != nullptr ? text : "(null)";
  }
};

TEST_F(ApplicationEntriesTest, ImagesToNumbers) {
  const struct {
    const char* text;
    uint32_t code;
    const char* re;
    const char* im;
  } cases[] = {
      {"1/4", 0, "2.5E-1", "0E+0"},
      {"-2", 0, "-2E+0", "0E+0"},
      {"x+1", 65, "", ""},
      {"{1,2}", 27, "", ""},
      {"true", 0, "true", "0E+0"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> image = Image(c.text);
    uint8_t* p = image.data();
    CasNumberRecord record{};
    EXPECT_EQ(CasConvertImageNumber(&p, &record, 0), c.code) << c.text;
    if (c.code != 0) continue;
    EXPECT_EQ(qvtest::Text(record.re), c.re) << c.text;
    EXPECT_EQ(qvtest::Text(record.im), c.im) << c.text;
  }
}

TEST_F(ApplicationEntriesTest, NumbersToImages) {
  CasNumberRecord record{qvtest::Num("2"), qvtest::Num("3")};
  uint8_t* image = nullptr;
  ASSERT_EQ(CasConvertImageNumber(&image, &record, 2), 0u);
  EXPECT_EQ(Shown(image), "2");
  // The undefined value becomes the image of Undefined (tables store it so).
  record.re = qvtest::Num("undef");
  ASSERT_EQ(CasConvertImageNumber(&image, &record, 2), 0u);
  EXPECT_EQ(Shown(image), "Undefined");
  record.re = qvtest::Num("-inf");
  ASSERT_EQ(CasConvertImageNumber(&image, &record, 2), 0u);
  uint8_t* p = image;
  CasNumberRecord back{};
  EXPECT_EQ(CasConvertImageNumber(&p, &back, 0), 0u);
  EXPECT_EQ(qvtest::Text(back.re), "-inf");
  // An error value is the status, with no image.
  image = nullptr;
  record.re = qvtest::Num("err16");
  EXPECT_EQ(CasConvertImageNumber(&image, &record, 1), 16u);
  EXPECT_EQ(image, nullptr);
}

// A statement naming a variable with its folder reads the variable while it
// is parsed: run again after a store, it gives the new value.
TEST_F(ApplicationEntriesTest, ProgramExpressionsReadFolderVariablesAgain) {
  CasNumberRecord record{};
  std::vector<uint8_t> buffer(30720, 0);
  uint16_t status = 0;
  const std::string tokens = Tokens("main\\a+1");
  for (int32_t value : {1, 5, -2}) {
    OBCD x{};
    BcdFromInt32(value, &x);
    ASSERT_EQ(McsCreateNumberVariable("main", "a", &x), 0);
    ASSERT_EQ(CasEvaluateForProgram(tokens.c_str(), static_cast<uint32_t>(tokens.size()), &record, buffer.data(),
                                    &status, 0, 30720),
              1u);
    EXPECT_EQ(Shown(buffer.data()), std::to_string(value + 1));
  }
}

TEST_F(ApplicationEntriesTest, ProgramExpressions) {
  CasNumberRecord record{};
  std::vector<uint8_t> buffer(30720, 0);
  uint16_t status = 9;
  auto run = [&](const char* typed, uint32_t length, uint8_t approximate, uint16_t size = 30720) {
    std::string tokens = Tokens(typed);
    return CasEvaluateForProgram(tokens.c_str(), length != 0 ? length : static_cast<uint32_t>(tokens.size()),
                                 &record, buffer.data(), &status, approximate, size);
  };
  // Exact results come back as images, decimals (and approximated results) as numbers.
  EXPECT_EQ(run("2+3", 0, 0), 1u);
  EXPECT_EQ(Shown(buffer.data()), "5");
  EXPECT_EQ(run("2+3", 0, 1), 0u);
  EXPECT_EQ(qvtest::Text(record.re), "5E+0");
  EXPECT_EQ(run("1/3", 0, 0), 1u);
  EXPECT_EQ(Shown(buffer.data()), "1/3");
  EXPECT_EQ(run("1/3", 0, 1), 0u);
  EXPECT_EQ(qvtest::Text(record.re), "3.33333333333333E-1");
  // Only the given length is read.
  EXPECT_EQ(run("x+1+y", 3, 0), 1u);
  EXPECT_EQ(Shown(buffer.data()), "x+1");
  EXPECT_EQ(run("x+1+y", 0, 0, 8), 3u);
  EXPECT_EQ(status, 4);
  EXPECT_EQ(CasEvaluateForProgram("x", 0, &record, buffer.data(), &status, 0, 30720), 3u);
  EXPECT_EQ(status, 4);
  EXPECT_EQ(run("2+*3", 0, 0), 3u);
  EXPECT_EQ(status, 2);
  // Truth values are results, not failures; approximated they fill the record.
  EXPECT_EQ(run("true", 0, 0), 1u);
  EXPECT_EQ(Shown(buffer.data()), "TRUE");
  EXPECT_EQ(run("false", 0, 1), 0u);
  EXPECT_EQ(qvtest::Text(record.re), "false");
}

TEST_F(ApplicationEntriesTest, EquationSides) {
  const struct {
    const char* text;
    uint32_t answer;
    uint16_t status;
    const char* left;
    const char* right;
  } cases[] = {
      {"x^2=2", 1, 0, "x^2", "2"},
      {"x+1", 1, 0, "x+1", "0"},
      {"x<1", 3, 2, "", ""},
      {"{x,1}", 3, 2, "", ""},
      {"x+y=1", 3, 65, "", ""},
      {"x=(", 3, 2, "", ""},
  };
  for (const auto& c : cases) {
    uint8_t *left = nullptr, *right = nullptr, *var = nullptr;
    uint16_t status = 0;
    EXPECT_EQ(CasPrepareEquation(Tokens(c.text).c_str(), "x", &left, &right, &var, &status), c.answer) << c.text;
    EXPECT_EQ(status, c.status) << c.text;
    if (c.answer != 1) {
      EXPECT_EQ(left, nullptr);
      continue;
    }
    EXPECT_EQ(Shown(left), c.left) << c.text;
    EXPECT_EQ(Shown(right), c.right) << c.text;
    EXPECT_EQ(Shown(var), "x") << c.text;
    for (uint8_t* block : {left, right, var}) CasAppHeapRelease(block);
  }
  uint8_t *left = nullptr, *right = nullptr, *var = nullptr;
  uint16_t status = 0;
  EXPECT_EQ(CasPrepareEquation("x=1", "abcdefghi", &left, &right, &var, &status), 3u);
  EXPECT_EQ(status, 39);
  EXPECT_EQ(CasPrepareEquation(nullptr, "x", &left, &right, &var, &status), 3u);
  EXPECT_EQ(status, 4);
}

TEST_F(ApplicationEntriesTest, ListCounts) {
  const struct {
    const char* text;
    uint32_t code;
    uint32_t count;
  } cases[] = {{"{x,2x,3}", 0, 3}, {"x^2", 0, 0}, {"{}", 9, 0}};
  for (const auto& c : cases) {
    uint32_t count = 7;
    EXPECT_EQ(CasCountListResult(Image(c.text).data(), "x", &count), c.code) << c.text;
    EXPECT_EQ(count, c.count) << c.text;
  }
  uint32_t count = 7;
  EXPECT_EQ(CasCountListResult(nullptr, "x", &count), 4u);
  EXPECT_EQ(CasCountListResult(Image("x").data(), "abcdefghi", &count), 39u);
}

TEST_F(ApplicationEntriesTest, VariableTexts) {
  std::vector<uint8_t> image = Image("x^2+1");
  uint16_t size = 0;
  std::memcpy(&size, image.data(), 2);
  ASSERT_EQ(CasStoreImage(image.data(), folder_, "v", size), 0u);
  char* text = CasVariableText(folder_, "v");
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "x^2+1");
  text = CasVariableText("", "v");
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "x^2+1");
  EXPECT_EQ(CasVariableText(folder_, "nothere"), nullptr);
}

}  // namespace
