// List and matrix variables built through the element interface survive the
// conversion to the handheld's byte order and back byte for byte, with the
// kernel's conversion of expression-image elements installed.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "algebra/core/variables/expr_image.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "storage/files/memory_image_order.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

class ElementByteOrderTest : public qvtest::CasKernelTest {
 protected:
  void SetUp() override {
    qvtest::CasKernelTest::SetUp();
    McsInitArena();
    CasInstallExprImageSwap();
  }

  // x + 1 as a stored image.
  std::vector<uint8_t> Image() {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(KernelRaise([&] {
                CasNode* tree = qvtest::Sum({qvtest::Var("x"), qvtest::Int(1)});
                uint32_t size = ExprImageSize(tree);
                bytes.assign(size, 0);
                ExprEncodeImage(&tree, bytes.data(), static_cast<uint16_t>(size));
              }),
              0);
    return bytes;
  }

  // Converts the item to big-endian and back; answers the big-endian bytes.
  static std::vector<uint8_t> RoundTrip(const char* name, uint8_t type, std::vector<uint8_t>* before) {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(McsFindItem("main", name, nullptr, nullptr, &data, &size), 0);
    before->assign(data, data + size);
    EXPECT_EQ(ConvertItemByType(data, size, type, kToBigEndian), 1);
    std::vector<uint8_t> big(data, data + size);
    EXPECT_EQ(ConvertItemByType(data, size, type, kToNative), 1);
    return big;
  }
};

TEST_F(ElementByteOrderTest, ListOfRealComplexAndImage) {
  OBCD real = qvtest::Num("-1.25");
  OBCD pair[2] = {qvtest::Num("2"), qvtest::Num("3E-20")};
  std::vector<uint8_t> image = Image();
  ASSERT_EQ(McsCreateList("main", "l", 12, 3, kElementReal), 0);
  ASSERT_EQ(McsWriteListElement("main", "l", 12, 0, kElementReal, &real), 0);
  ASSERT_EQ(McsWriteListElement("main", "l", 24, 1, kElementComplex, pair), 0);
  ASSERT_EQ(McsWriteListElement("main", "l", static_cast<uint32_t>(image.size()), 2, kElementImage, image.data()),
            0);
  std::vector<uint8_t> before;
  std::vector<uint8_t> big = RoundTrip("l", kMcsTypeList, &before);
  std::vector<uint8_t> after(before.size());
  ASSERT_EQ(McsReadItemData("main", "l", 0, static_cast<uint32_t>(after.size()), after.data()), 0);
  EXPECT_EQ(after, before);
  // Big-endian: the count word, the descriptors, the exponent words and the
  // image's header are swapped; mantissas are not.
  EXPECT_EQ(big[0], 0);
  EXPECT_EQ(big[1], 3);
  EXPECT_EQ(big[4], 0x01);  // descriptor: kind byte first
  const uint32_t data0 = 4 + 12;
  EXPECT_EQ(big[data0 + 10], before[data0 + 11]);
  EXPECT_EQ(big[data0], before[data0]);
  const uint32_t imageAt = data0 + 12 + 24;
  EXPECT_EQ(big[imageAt], before[imageAt + 1]);
  EXPECT_NE(big, before);
}

TEST_F(ElementByteOrderTest, TwoByTwoMatrix) {
  ASSERT_EQ(McsCreateMatrix("main", "m", 12, 2, 2, kElementReal), 0);
  const char* values[] = {"1", "-2.5", "3E300", "4E-300"};
  for (uint32_t i = 0; i < 4; ++i) {
    OBCD v = qvtest::Num(values[i]);
    ASSERT_EQ(McsWriteMatrixElement("main", "m", 12, i / 2, i % 2, kElementReal, &v), 0);
  }
  OBCD pair[2] = {qvtest::Num("7"), qvtest::Num("-8")};
  ASSERT_EQ(McsWriteMatrixElement("main", "m", 24, 1, 0, kElementComplex, pair), 0);
  std::vector<uint8_t> before;
  std::vector<uint8_t> big = RoundTrip("m", kMcsTypeMatrix, &before);
  std::vector<uint8_t> after(before.size());
  ASSERT_EQ(McsReadItemData("main", "m", 0, static_cast<uint32_t>(after.size()), after.data()), 0);
  EXPECT_EQ(after, before);
  EXPECT_EQ(big[1], 2);
  EXPECT_EQ(big[3], 2);
  EXPECT_NE(big, before);
}

}  // namespace
