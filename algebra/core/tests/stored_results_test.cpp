// Results stored as variables: lists element by element (reals, complex
// numbers, images), locked targets, strings, image data types and string
// images to texts and back.
#include "algebra/core/entries/stored_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/entries/variable_names.h"
#include "algebra/core/variables/bound_names.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_entry_fixture.h"
#include "testing/cas_parse.h"

namespace {

// Stores expression images as variables in the fixture's folder and reads them back through the
// Mcs calls to check element types, sizes and texts. Most tests turn typed text into an image,
// pass it to a store function and compare the returned code: 0 for success, 2 for an unsuitable
// expression, 4 for a null image and 47 for a locked target. Items are locked only after the
// successful stores to them, because a lock makes later ones fail.
class StoredResultsTest : public qvtest::CasEntryTest {
 protected:
  // CasStoreValuesToNames takes its names as token text, not as an image, so typed names go
  // through here first.
  static std::string Tokens(const char* typed) { return qvtest::TokenText(typed); }
};

TEST_F(StoredResultsTest, ListsStoreTypedElements) {
  std::vector<uint8_t> image = Image("{1.5,x,2}");
  ASSERT_EQ(CasStoreListImage(folder_, "l", image.data(), 0), 0u);
  uint16_t count = 0;
  ASSERT_EQ(McsGetListSize(folder_, "l", nullptr, nullptr, nullptr, &count), 0);
  EXPECT_EQ(count, 3);
  // Only the decimal 1.5 becomes a real element. The exact integer 2 is kept as an image, just
  // like the symbol x, until approximation is asked for.
  const uint8_t expected[] = {kElementReal, kElementImage, kElementImage};
  for (uint32_t i = 0; i < 3; ++i) {
    uint32_t size = 0;
    uint8_t* data = nullptr;
    uint8_t type = 0;
    ASSERT_EQ(McsGetListElement(folder_, "l", i, &size, &data, &type), 0);
    EXPECT_EQ(type, expected[i]) << i;
  }
  // Approximated, the integer is a real element too.
  ASSERT_EQ(CasStoreListImage(folder_, "l", image.data(), 1), 0u);
  uint32_t size = 0;
  uint8_t* data = nullptr;
  uint8_t type = 0;
  ASSERT_EQ(McsGetListElement(folder_, "l", 2, &size, &data, &type), 0);
  EXPECT_EQ(type, kElementReal);
  // x+1 is a valid expression but no list, so it is refused with 2.
  EXPECT_EQ(CasStoreListImage(folder_, "l", Image("x+1").data(), 0), 2u);
  ASSERT_EQ(McsLockItem(folder_, "l"), 0);
  EXPECT_EQ(CasStoreListImage(folder_, "l", image.data(), 0), 47u);
  // The list is still locked here, yet the answer is 4 and not 47: a null image is reported ahead
  // of the lock.
  EXPECT_EQ(CasStoreListImage(folder_, "l", nullptr, 0), 4u);
}

TEST_F(StoredResultsTest, StringsAndDataTypes) {
  EXPECT_EQ(CasImageDataType(Image("2.5").data()), 1u);
  EXPECT_EQ(CasImageDataType(Image("{1}").data()), 10u);
  EXPECT_EQ(CasImageDataType(Image("x").data()), 18u);
  EXPECT_EQ(CasImageDataType(nullptr), 0u);
  uint8_t* image = CasStringToImage("");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(CasImageDataType(image), 5u);
  // The second argument selects the form: 0 gives the text with its quotes, 1 gives the bare
  // characters.
  char* quoted = CasImageToString(image, 0);
  ASSERT_NE(quoted, nullptr);
  EXPECT_STREQ(quoted, "\"\"");
  image = CasStringToImage("abc");
  char* plain = CasImageToString(image, 1);
  ASSERT_NE(plain, nullptr);
  EXPECT_STREQ(plain, "abc");
  // The image was already converted to text above and is still usable for storing.
  ASSERT_EQ(CasStoreStringImage(folder_, "s", image), 0u);
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem(folder_, "s", &type, nullptr, &data, &size), 0);
  EXPECT_EQ(type, 5);
  // Three characters and the terminating zero, which is why the data can be read as a C string
  // below.
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data)), "abc");
  // An image that is not a string has no text form here and yields null.
  EXPECT_EQ(CasImageToString(Image("x").data(), 1), nullptr);
  EXPECT_EQ(CasIsSystemList("system", "list3"), 1u);
  EXPECT_EQ(CasIsSystemList("system", "list7"), 0u);
}

TEST_F(StoredResultsTest, MatricesStoreTypedElements) {
  ASSERT_EQ(CasStoreMatrixImage(folder_, "m", Image("[[1.5,x][2,3]]").data(), 0), 0u);
  uint16_t rows = 0, columns = 0;
  ASSERT_EQ(McsGetMatrixSize(folder_, "m", nullptr, nullptr, nullptr, &rows, &columns), 0);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(columns, 2);
  // The rule is the one for lists: 1.5 is stored as a real, while x and the exact integers 2 and 3
  // stay images.
  const uint8_t expected[2][2] = {{kElementReal, kElementImage}, {kElementImage, kElementImage}};
  for (uint32_t r = 0; r < 2; ++r)
    for (uint32_t c = 0; c < 2; ++c) {
      uint32_t size = 0;
      uint8_t* data = nullptr;
      uint8_t type = 0;
      ASSERT_EQ(McsGetMatrixElement(folder_, "m", r, c, &size, &data, &type), 0);
      EXPECT_EQ(type, expected[r][c]) << r << c;
    }
  // A list is not accepted as a one-row matrix.
  EXPECT_EQ(CasStoreMatrixImage(folder_, "m", Image("{1,2}").data(), 0), 2u);
  EXPECT_EQ(CasStoreMatrixImage(folder_, "m", nullptr, 0), 4u);
  ASSERT_EQ(McsLockItem(folder_, "m"), 0);
  EXPECT_EQ(CasStoreMatrixImage(folder_, "m", Image("[[1]]").data(), 0), 47u);
}

TEST_F(StoredResultsTest, ValuesToNames) {
  const struct {
    const char* values;
    const char* names;
    // The shapes decide the code. Three values for two names give 9, and a list against a matrix
    // of names gives 8. A 1×2 matrix may fill a 2×1 matrix of names, since both hold two elements,
    // but 2×2 matrices are refused with 2, as is a plain number.
    uint32_t code;
  } cases[] = {
      {"{1,2}", "{a,b}", 0},       {"{1,2,3}", "{a,b}", 9}, {"{1,2}", "[[a,b]]", 8},
      {"[[1,2]]", "[[a][b]]", 0},  {"[[1,2][3,4]]", "[[a,b][c,d]]", 2}, {"5", "{a}", 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CasStoreValuesToNames(folder_, Tokens(c.names).c_str(), Image(c.values).data()), c.code)
        << c.values << c.names;
  // Values may be symbolic or lists themselves: a receives the expression x+1 and b becomes a list
  // variable with two elements.
  ASSERT_EQ(CasStoreValuesToNames(folder_, "{a,b}", Image("{x+1,{1,2}}").data()), 0u);
  char* text = CasVariableText(folder_, "a");
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "x+1");
  uint16_t count = 0;
  ASSERT_EQ(McsGetListSize(folder_, "b", nullptr, nullptr, nullptr, &count), 0);  // stored as a list
  EXPECT_EQ(count, 2);
  // Locking one of the two targets is enough to make the whole call return 47.
  ASSERT_EQ(McsLockItem(folder_, "a"), 0);
  EXPECT_EQ(CasStoreValuesToNames(folder_, "{a,b}", Image("{1,2}").data()), 47u);
  EXPECT_EQ(CasStoreValuesToNames(folder_, "{a,b}", nullptr), 4u);
}

// Names are listed once each, in order of first appearance, without variables bound by an
// operator. In lim(x*y,x,a) the x is bound, leaving y and a. In the nested case only k is bound
// inside the sum, so x is listed although the integral around it binds x.
TEST_F(StoredResultsTest, VariableNamesOfExpressions) {
  const struct {
    const char* text;
    std::vector<std::string> names;
  } cases[] = {
      {"x+y=z*t", {"x", "y", "z", "t"}},
      {"lim(x*y,x,a)", {"y", "a"}},
      {"diff(x*y,x,1,a)", {"y", "a"}},
      {"diff(x*y,x)", {"x", "y"}},  // with fewer than four arguments x is walked
      {"\xEES(x*y,x,0,a)", {"y", "a"}},                       // the integral's dummy
      {"\xEES(\xEER(x*k,k,1,n),x,0,a)", {"x", "n", "a"}},      // the inner dummy replaces the outer
      {"3", {}},
  };
  for (const auto& c : cases) {
    // Every case overwrites the same list, and an expression without variables, such as 3, still
    // stores one, with no elements.
    ASSERT_EQ(CasStoreVariableNames(c.text, folder_, "names"), 0u) << c.text;
    uint16_t count = 0;
    ASSERT_EQ(McsGetListSize(folder_, "names", nullptr, nullptr, nullptr, &count), 0);
    std::vector<std::string> got;
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t size = 0;
      uint8_t* data = nullptr;
      uint8_t type = 0;
      ASSERT_EQ(McsGetListElement(folder_, "names", i, &size, &data, &type), 0);
      EXPECT_EQ(type, 5);
      // strnlen stops at the stored size, so the read stays inside the element even if it has no
      // terminating zero.
      got.emplace_back(reinterpret_cast<char*>(data), strnlen(reinterpret_cast<char*>(data), size));
    }
    EXPECT_EQ(got, c.names) << c.text;
  }
  // Neither a chain of relations nor an unfinished parenthesis yields names; both return 2.
  EXPECT_EQ(CasStoreVariableNames("x<y+1=2", folder_, "names"), 2u);
  EXPECT_EQ(CasStoreVariableNames("x+(", folder_, "names"), 2u);
}

TEST_F(StoredResultsTest, LocalNamesAndContainedVariables) {
  const char* names = "a,b";
  ASSERT_EQ(CasBindLocalNames(names, 3), 0u);
  EXPECT_EQ(CasIsNameBound("a"), 1u);
  EXPECT_EQ(CasIsNameBound("b"), 1u);
  // A parenthesis is no name, so a list containing one is refused as a whole call, even though its
  // first entry is valid.
  EXPECT_NE(CasBindLocalNames("a,(", 3), 0u);
  std::vector<uint8_t> image = Image("x+y");
  EXPECT_EQ(CasImageContainsVariable(image.data(), "y"), 1u);
  EXPECT_EQ(CasImageContainsVariable(image.data(), "z"), 0u);
  // The error code shares the return value with the answers 0 and 1, so callers must compare with
  // 1 and not test for nonzero.
  EXPECT_EQ(CasImageContainsVariable(nullptr, "y"), 4u);
  // The image is evaluated first: once y holds 3, x+y holds no y.
  ASSERT_EQ(CasStoreValuesToNames(folder_, "{y}", Image("{3}").data()), 0u);
  EXPECT_EQ(CasImageContainsVariable(image.data(), "y"), 0u);
  // Storing y affects y alone; x has no value and stays in the evaluated result, 3+x.
  EXPECT_EQ(CasImageContainsVariable(image.data(), "x"), 1u);
  // As written, x+y still names y; a null image gives 4.
  EXPECT_EQ(CasImageNamesVariable(image.data(), "y"), 1u);
  EXPECT_EQ(CasImageNamesVariable(image.data(), "z"), 0u);
  EXPECT_EQ(CasImageNamesVariable(nullptr, "y"), 4u);
}

}  // namespace
