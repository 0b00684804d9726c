// The expression handle: shared bodies and copy on write, text that does
// not parse, decimal values out, the stream form and its size limit.
#include "algebra/core/entries/expressions/qv_expression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "numbers/obcd.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"
#include "testing/memory_file_system.h"

namespace {

using namespace qvtest;

class QVExpressionTest : public CasEvaluationTest {
 protected:
  void SetUp() override {
    CasEvaluationTest::SetUp();
    McsInitArena();
  }
  static std::string Text(const QVExpression& e) {
    QVString out;
    e.GetText(&out, nullptr);
    return out.Text();
  }
  // The expression written through a counting pass and a writing pass.
  static std::string Written(const QVExpression& e, bool* ok) {
    qvtesting::MemoryWriteFile file;
    e.Write(file);
    file.Open();
    e.Write(file);
    file.CloseItem();
    *ok = file.IsOk() != 0;
    return file.Bytes();
  }
};

TEST_F(QVExpressionTest, CopiesShareUntilOneChanges) {
  QVExpression a("x+1", 0);
  QVExpression b(a);
  EXPECT_EQ(a.UseCount(), 2u);
  EXPECT_EQ(a.GetTree(), b.GetTree());
  b.SetTree(CasNewRealAppHeap(0, 0, 0));
  EXPECT_EQ(a.UseCount(), 1u);
  EXPECT_EQ(Text(a), "x+1");
  QVExpression c(a);
  CasAppNode* taken = c.TakeTree();
  EXPECT_NE(taken, a.GetTree());
  EXPECT_TRUE(c.IsEmpty());
  FreeExprTreeWith(taken, CasAppHeapRelease);
  a.Detach();  // the only user: nothing changes
  EXPECT_EQ(a.UseCount(), 1u);
  // 300 handles share one body without the count wrapping.
  std::vector<QVExpression> many(300, a);
  EXPECT_EQ(a.UseCount(), 301u);
  many.clear();
  EXPECT_EQ(a.UseCount(), 1u);
  EXPECT_EQ(Text(a), "x+1");
}

TEST_F(QVExpressionTest, TextsAndValues) {
  QVExpression bad("2(", 0);
  EXPECT_FALSE(bad.IsValid());
  EXPECT_FALSE(bad.IsEmpty());
  EXPECT_EQ(Text(bad), "");
  QVExpression sum = QVExpression("1", 1) + QVExpression("2", 1);
  EXPECT_EQ(Text(sum), "3");
  OBCD v = QVExpression("-\xEE\x05", 1).GetObcd();
  EXPECT_EQ(BcdClassify(&v), 3);  // minus infinity
  v = QVExpression("1/4", 1).GetObcd();
  EXPECT_EQ(BcdClassify(&v), 4);
  v = QVExpression("x", 1).GetObcd();
  EXPECT_EQ(BcdClassify(&v), 5);  // undefined
  OBCD plus;
  BcdSetPlusInfinity(&plus);
  QVExpression inf(plus, true);
  EXPECT_EQ(inf.GetOpcode(), kOpInfinity);
}

TEST_F(QVExpressionTest, SubtractionThroughTheKernel) {
  EXPECT_EQ(Text(QVExpression("x+1", 1) - QVExpression("x", 1)), "1");
  EXPECT_EQ(Text(QVExpression("5", 1) - QVExpression("7", 1)), "-2");
  // An empty handle on either side gives an empty result.
  EXPECT_TRUE((QVExpression() - QVExpression("x", 1)).IsEmpty());
  EXPECT_TRUE((QVExpression("x", 1) - QVExpression()).IsEmpty());
}

TEST_F(QVExpressionTest, StreamRoundTripKeepsTheResultFlag) {
  QVExpression third("1/3", 1);
  bool ok = false;
  std::string bytes = Written(third, &ok);
  ASSERT_TRUE(ok);
  qvtesting::MemoryReadFile reader(bytes);
  QVExpression back;
  back.Read(reader);
  EXPECT_EQ(Text(back), "1/3");
  EXPECT_EQ(back.GetResultFlag(), 1);
  QVExpression empty;
  bytes = Written(empty, &ok);
  EXPECT_EQ(bytes, std::string(2, '\0'));
  qvtesting::MemoryReadFile emptyReader(bytes);
  back.Read(emptyReader);
  EXPECT_TRUE(back.IsEmpty());
}

// Damaged stored images fail the file with 31 and leave the expression
// empty; nothing reads past the stored length.
TEST_F(QVExpressionTest, DamagedStoredImagesFailTheRead) {
  bool ok = false;
  const std::string good = Written(QVExpression("x", 0), &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(good.substr(0, 4), std::string("\0\x10\0\x10", 4));  // length 16, header 16
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a length below 4", std::string("\0\x02\0\x02", 4)},
      {"a header past the length", std::string("\0\x04\xFF\xFC\x03\0", 6)},
      {"a header short of the length", std::string("\0\x10\0\x0C", 4) + good.substr(4)},
      {"a length not a multiple of 4", std::string("\0\x06\0\x06\x03\0\0\0", 8)},
      {"a node cut off inside the image", std::string("\0\x08\0\x08\x03\0\0x\0\0", 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qvtesting::MemoryReadFile reader(c.bytes);
    QVExpression back("y", 0);
    back.Read(reader);
    EXPECT_EQ(reader.GetError(), 31);
    EXPECT_TRUE(back.IsEmpty());
  }
  qvtesting::MemoryReadFile reader(good);
  QVExpression back;
  back.Read(reader);
  EXPECT_TRUE(reader.IsOk());
  EXPECT_EQ(Text(back), "x");
}

TEST_F(QVExpressionTest, ImagesTooLargeFailTheWrite) {
  // A string of 70,000 bytes needs an image beyond 65,535 bytes.
  std::string text(70000, 'a');
  QVExpression big;
  CasAppNode* node = nullptr;
  EXPECT_EQ(KernelRaise([&] { node = CasTreeToAppHeap(CasNewString(text.c_str()), CasAppHeapAlloc); }), 0);
  big.SetTree(node);
  bool ok = true;
  std::string bytes = Written(big, &ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
