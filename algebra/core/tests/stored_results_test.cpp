// Results stored as variables: lists element by element (reals, complex
// numbers, images), locked targets, strings, image data types and string
// images to texts and back.
#include "algebra/core/entries/stored_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/core/entries/number_results.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_kernel_fixture.h"

namespace {

class StoredResultsTest : public qvtest::CasEvaluationTest {
 protected:
  void SetUp() override {
    qvtest::CasEvaluationTest::SetUp();
    McsInitArena();
    uint8_t* entry = nullptr;
    uint8_t index = 0;
    McsGetCurrentFolder(folder_, &entry, &index);
  }
  std::vector<uint8_t> Image(const char* text) {
    std::vector<uint8_t> buffer(30720, 0);
    EXPECT_EQ(CasEvaluateTextToImage(text, buffer.data()), 0u) << text;
    return buffer;
  }
  char folder_[9] = {};
};

TEST_F(StoredResultsTest, ListsStoreTypedElements) {
  std::vector<uint8_t> image = Image("{1.5,x,2}");
  ASSERT_EQ(CasStoreListImage(folder_, "l", image.data(), 0), 0u);
  uint16_t count = 0;
  ASSERT_EQ(McsGetListSize(folder_, "l", nullptr, nullptr, nullptr, &count), 0);
  EXPECT_EQ(count, 3);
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
  EXPECT_EQ(CasStoreListImage(folder_, "l", Image("x+1").data(), 0), 2u);
  ASSERT_EQ(McsLockItem(folder_, "l"), 0);
  EXPECT_EQ(CasStoreListImage(folder_, "l", image.data(), 0), 47u);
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
  char* quoted = CasImageToString(image, 0);
  ASSERT_NE(quoted, nullptr);
  EXPECT_STREQ(quoted, "\"\"");
  image = CasStringToImage("abc");
  char* plain = CasImageToString(image, 1);
  ASSERT_NE(plain, nullptr);
  EXPECT_STREQ(plain, "abc");
  ASSERT_EQ(CasStoreStringImage(folder_, "s", image), 0u);
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem(folder_, "s", &type, nullptr, &data, &size), 0);
  EXPECT_EQ(type, 5);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data)), "abc");
  EXPECT_EQ(CasImageToString(Image("x").data(), 1), nullptr);
  EXPECT_EQ(CasIsSystemList("system", "list3"), 1u);
  EXPECT_EQ(CasIsSystemList("system", "list7"), 0u);
}

}  // namespace
