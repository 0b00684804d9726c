// Stored expression images: the byte layout, sizes, decoding, conversion
// between the program's and the handheld's byte order, and damaged or
// oversized input.
#include "algebra/core/variables/expr_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "storage/hooks/expr_image_swap.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Frac;
using qvtest::Int;
using qvtest::Node;
using qvtest::Pow;
using qvtest::Prod;
using qvtest::Real;
using qvtest::Show;
using qvtest::Sum;
using qvtest::Var;

class ExprImageTest : public qvtest::CasKernelTest {
 protected:
  void TearDown() override {
    CasSetExprImageSwapFlag(0);
    qvtest::CasKernelTest::TearDown();
  }

  std::vector<uint8_t> Image(CasNode* tree) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(KernelRaise([&] {
                uint32_t size = ExprImageSize(tree);
                bytes.assign(size, 0xAA);
                ExprEncodeImage(&tree, bytes.data(), static_cast<uint16_t>(size));
              }),
              0);
    return bytes;
  }

  std::string Decoded(const std::vector<uint8_t>& bytes) {
    std::string shown;
    int code = KernelRaise([&] { shown = Show(ExprDecodeImage(bytes.data())); });
    return code == 0 ? shown : "error " + std::to_string(code);
  }
};

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string out;
  char buf[4];
  for (uint8_t b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", b);
    out += buf;
  }
  return out;
}

TEST_F(ExprImageTest, ByteLayoutOfLeaves) {
  // header 12, opcode 1, count 1, flags 0, length 1, magnitude 5, four zeros
  EXPECT_EQ(Hex(Image(Int(5))), "0C0001010000010500000000");
  EXPECT_EQ(Hex(Image(Int(-300))), "1000" "010200" "01022C01" "00000000" "000000");
  // header 16: opcode 3, count 0, 'x', seven zeros, padding
  EXPECT_EQ(Hex(Image(Var("x"))), "1000" "030000" "7800000000000000" "000000");
  EXPECT_EQ(Hex(Image(Real("-1.5"))), "1400" "020000" "0150000000000000" "00000060" "000000");
  EXPECT_EQ(Hex(Image(CasNewString("ab"))), "0800" "040000" "616200");
  EXPECT_EQ(Hex(Image(CasNewString(""))), "0800" "040000" "00" "0000");
}

TEST_F(ExprImageTest, OperatorsWriteTheirArgumentsAndTheRealCount) {
  std::vector<uint8_t> bytes;
  ASSERT_EQ(KernelRaise([&] {
              CasNode* p = Prod({Int(2), Var("a"), Var("b")});
              p->count = 2;  // the chain holds two more arguments
              EXPECT_EQ(ExprEncodedSize(p), 3u + 10 + 11 + 11);
              bytes = Image(p);
            }),
            0);
  EXPECT_EQ(bytes[2], 12);
  EXPECT_EQ(bytes[3], 3);  // recounted
  EXPECT_EQ(Decoded(bytes), "(2*a*b)");
}

TEST_F(ExprImageTest, RoundTripsKeepTheTree) {
  const char* const want[] = {"((x^2)+(3*y)+1/2)", "op7(1,2.5E+0,\"hi\")", "sin((x+pi))", "op213(\"a\\b\")"};
  int i = 0;
  for (CasNode* tree : {Sum({Pow(Var("x"), Int(2)), Prod({Int(3), Var("y")}), Frac(1, 2)}),
                        Node(kOpList, {Int(1), Real("2.5"), CasNewString("hi")}),
                        Node(kOpSin, {Sum({Var("x"), CasPi()})}),
                        CasNewStringCommand("a\\b")}) {
    std::vector<uint8_t> bytes = Image(tree);
    EXPECT_EQ(bytes.size() % 4, 0u);
    EXPECT_EQ(Decoded(bytes), want[i++]);
  }
}

// A command with a bound variable read back gets the scope the parser gives
// it (116 around its first argument, 117 around the command); one whose
// first argument already opens a scope is read as it was.
TEST_F(ExprImageTest, BoundVariablesGetTheirScope) {
  EXPECT_EQ(Decoded(Image(Node(kOpIntegral, {Pow(Var("x"), Int(2)), Var("x")}))), "op117(op35(op116((x^2),x),x),x)");
  EXPECT_EQ(Decoded(Image(Node(kOpLim, {Var("x"), Var("x"), Int(0)}))), "op117(op36(op116(x,x),x,0),x)");
  EXPECT_EQ(Decoded(Image(Node(kOpIntegral, {Node(kOpBindScope, {Var("x"), Var("x")}), Var("x")}))),
            "op35(op116(x,x),x)");
  EXPECT_EQ(Decoded(Image(Node(kOpSin, {Var("x")}))), "sin(x)");
}

TEST_F(ExprImageTest, ConvertsBetweenByteOrders) {
  CasNode* tree = Sum({Int(-300), Real("1.5"), Var("x"), Prod({Int(2), Var("y")})});
  std::vector<uint8_t> native = Image(tree);
  std::vector<uint8_t> handheld = native;
  ASSERT_EQ(ExprImageSwap(handheld.data(), 0), 0);
  // header and the sum's count exchanged; the integer's sign to bit 7
  EXPECT_EQ(handheld[0], 0x00);
  EXPECT_EQ(handheld[1], native[0]);
  EXPECT_EQ(handheld[2], 13);
  EXPECT_EQ(handheld[3], 0x00);
  EXPECT_EQ(handheld[4], 0x04);
  EXPECT_EQ(handheld[5], 1);
  EXPECT_EQ(handheld[8], 0x80);
  // the real's exponent word exchanged (node at 16: 3 + 12 bytes, word at 10)
  EXPECT_EQ(handheld[16], 2);
  EXPECT_EQ(handheld[16 + 3 + 10], native[16 + 3 + 11]);
  EXPECT_EQ(handheld[16 + 3 + 11], native[16 + 3 + 10]);
  // Encoding with the swap flag writes the same bytes directly.
  CasSetExprImageSwapFlag(1);
  std::vector<uint8_t> direct = Image(Sum({Int(-300), Real("1.5"), Var("x"), Prod({Int(2), Var("y")})}));
  EXPECT_EQ(Hex(direct), Hex(handheld));
  EXPECT_EQ(Decoded(handheld), "(-300+1.5E+0+x+(2*y))");
  CasSetExprImageSwapFlag(0);
  // And back.
  ASSERT_EQ(ExprImageSwap(handheld.data(), 1), 0);
  EXPECT_EQ(Hex(handheld), Hex(native));
}

// The storage layer's conversion runs whether or not the kernel is up: a
// state file is read before any application starts it and may be written
// after it has stopped. It gives the bytes of the swapped encoding, and
// trees of any depth convert.
TEST_F(ExprImageTest, ConvertsWithoutTheHeap) {
  std::vector<std::vector<uint8_t>> natives, handhelds;
  auto make = [](int which) -> CasNode* {
    if (which == 0) return Sum({Int(-300), Real("1.5"), Var("x"), Prod({Int(2), Var("y")})});
    if (which == 1) return Node(kOpList, {CasNewString("text"), Frac(-1, 3), Pow(Var("x"), Int(2))});
    return Int(7);
  };
  for (int which = 0; which < 3; ++which) {
    natives.push_back(Image(make(which)));
    CasSetExprImageSwapFlag(1);
    handhelds.push_back(Image(make(which)));
    CasSetExprImageSwapFlag(0);
  }
  std::vector<uint8_t> deep = {0, 0};
  for (int i = 0; i < 3000; ++i) deep.insert(deep.end(), {21, 1, 0});  // sin(sin(...
  deep.insert(deep.end(), {3, 0, 0, 'x', 0, 0, 0, 0, 0, 0, 0});
  deep.resize((deep.size() + 3) & ~size_t{3});
  deep[0] = static_cast<uint8_t>(deep.size() & 0xFF);
  deep[1] = static_cast<uint8_t>(deep.size() >> 8);
  qvtest::StopCasKernel();
  ASSERT_FALSE(CasArenaIsSetUp());
  ASSERT_NE(ExprImageSwapHook(), nullptr);
  for (size_t i = 0; i < natives.size(); ++i) {
    std::vector<uint8_t> bytes = natives[i];
    EXPECT_EQ(ExprImageSwapHook()(bytes.data(), static_cast<uint32_t>(bytes.size()), 0), 0) << i;
    EXPECT_EQ(Hex(bytes), Hex(handhelds[i])) << i;
    EXPECT_EQ(ExprImageSwapHook()(bytes.data(), static_cast<uint32_t>(bytes.size()), 1), 0) << i;
    EXPECT_EQ(Hex(bytes), Hex(natives[i])) << i;
  }
  std::vector<uint8_t> bytes = deep;
  EXPECT_EQ(ExprImageSwapHook()(bytes.data(), static_cast<uint32_t>(bytes.size()), 0), 0);
  EXPECT_EQ(bytes[0], deep[1]);
  EXPECT_EQ(bytes[3], 0);  // the first count, now high byte first
  EXPECT_EQ(bytes[4], 1);
  EXPECT_EQ(ExprImageSwapHook()(bytes.data(), static_cast<uint32_t>(bytes.size()), 1), 0);
  EXPECT_EQ(bytes, deep);
  ASSERT_TRUE(qvtest::StartCasKernel());
}

TEST_F(ExprImageTest, HeadersAndStatus) {
  uint8_t empty[4] = {2, 0, 0, 0};
  EXPECT_EQ(ExprImageHeader(empty), 2);
  EXPECT_EQ(ExprImageRootOpcode(empty), 0);
  EXPECT_EQ(ExprImageHeaderStatus(0), 4u);
  EXPECT_EQ(ExprImageHeaderStatus(2), 31u);
  EXPECT_EQ(ExprImageHeaderStatus(12), 0u);
  std::vector<uint8_t> bytes = Image(Var("x"));
  EXPECT_EQ(ExprImageRootOpcode(bytes.data()), kOpVariable);
  EXPECT_EQ(Decoded({2, 0, 0, 0}), "null");
}

TEST_F(ExprImageTest, TooLargeTreesHaveSizeZero) {
  ASSERT_EQ(KernelRaise([&] {
              CasNode* list = CasNewNode(kOpList, 0);
              for (int i = 0; i < 4400; ++i) CasAppendArg(list, Real("1.5"));  // 66,003 bytes
              EXPECT_EQ(ExprImageSize(list), 0u);
              uint8_t header[2];
              ExprEncodeImage(&list, header, 0);
            }),
            0);
}

TEST_F(ExprImageTest, DamagedImagesAreRefused) {
  std::vector<uint8_t> good = Image(Sum({Int(7), CasNewString("text"), Var("x")}));
  // Cut short at every length: each decoding stops with 31, never reads past the size.
  for (size_t cut = 3; cut + 4 < good.size(); ++cut) {
    std::vector<uint8_t> bad(good.begin(), good.begin() + static_cast<long>(cut));
    bad[0] = static_cast<uint8_t>(cut);
    std::vector<uint8_t> before = bad;
    EXPECT_EQ(Decoded(bad), "error 31") << cut;
    EXPECT_EQ(ExprImageSwapSized(bad.data(), static_cast<uint32_t>(bad.size()), 0), 31) << cut;
    EXPECT_EQ(bad, before);
  }
  // A header larger than the bytes given.
  std::vector<uint8_t> big = good;
  EXPECT_EQ(ExprImageSwapSized(big.data(), 8, 0), 31);
  EXPECT_EQ(big, good);
}

// A 213 node stored with count 0 comes back as the kernel makes it (count
// 1, the text as a string argument), so that freeing, copying and encoding
// it never take its text for a node; every count reads the same node.
TEST_F(ExprImageTest, HeldNamesAlwaysGetAStringArgument) {
  for (uint8_t count : {0, 1, 5}) {
    SCOPED_TRACE(count);
    const std::vector<uint8_t> stored = {12, 0, kOpHeldName, count, 0, 'a', '\\', 'b', 0, 0, 0, 0};
    ASSERT_EQ(KernelRaise([&] {
                CasNode* tree = ExprDecodeImage(stored.data());
                ASSERT_NE(tree, nullptr);
                EXPECT_EQ(tree->count, 1);
                const CasNode* text = CasFirstArg(tree);
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->opcode, kOpString);
                EXPECT_STREQ(CasStringText(text), "a\\b");
                EXPECT_EQ(Show(CasCopyTree(tree)), "op213(\"a\\b\")");
                EXPECT_EQ(Hex(Image(tree)), "0C00" "D50100" "615C6200" "000000");
                CasFreeTree(tree);
              }),
              0);
    // The conversion between byte orders swaps the words where they lie
    // and leaves the text and the count for the decoding to settle; it
    // turns back exactly.
    std::vector<uint8_t> swapped = stored;
    ASSERT_EQ(ExprImageSwapSized(swapped.data(), 12, 0), 0);
    char countHex[3];
    std::snprintf(countHex, sizeof countHex, "%02X", count);
    EXPECT_EQ(Hex(swapped), std::string("000C" "D500") + countHex + "615C6200" "000000");
    ASSERT_EQ(ExprImageSwapSized(swapped.data(), 12, 1), 0);
    EXPECT_EQ(swapped, stored);
  }
}

// Number nodes whose arguments the kernel takes as their value come back
// only in the kernel's own shape; any other is a damaged image (31).
TEST_F(ExprImageTest, NumberNodesOfAnotherShapeAreDamaged) {
  std::vector<std::vector<uint8_t>> damaged;
  ASSERT_EQ(KernelRaise([&] {
              for (CasNode* tree : {Node(kOpPi, {}), Node(kOpEuler, {Int(3)}), Node(kOpFraction, {Int(1)}),
                                    Node(kOpFraction, {Real("1.5"), Int(2)}), Node(kOpComplex, {Int(1)}),
                                    Node(kOpInfinity, {}), Sum({Var("x"), Node(kOpPi, {})})})
                damaged.push_back(Image(tree));
            }),
            0);
  for (const auto& bytes : damaged) {
    EXPECT_EQ(Decoded(bytes), "error 31") << Hex(bytes);
    // The byte-order conversion walks the words only; the shape is the
    // decoding's to refuse, after a round trip as before it.
    std::vector<uint8_t> swapped = bytes;
    const auto size = static_cast<uint32_t>(swapped.size());
    if (ExprImageSwapSized(swapped.data(), size, 0) == 0) {
      ASSERT_EQ(ExprImageSwapSized(swapped.data(), size, 1), 0);
    }
    EXPECT_EQ(swapped, bytes);
    EXPECT_EQ(Decoded(swapped), "error 31") << Hex(bytes);
  }
  std::vector<uint8_t> sound;
  ASSERT_EQ(KernelRaise([&] { sound = Image(Sum({Frac(1, 2), CasPi(), CasEuler(), Node(kOpComplex, {Int(0), Int(1)})})); }),
            0);
  EXPECT_NE(Decoded(sound).rfind("error", 0), 0u) << Decoded(sound);
}

// Operator nodes come back without arguments only where the kernel makes
// them so (the empty list and matrix, the commands typed without arguments,
// ans and the result nodes); any other operator of count 0 is a damaged
// image (31): its handler, the printer or a walk would take a first
// argument that is not there.
TEST_F(ExprImageTest, OperatorsWithoutArgumentsAreDamagedUnlessTheKernelMakesThem) {
  std::vector<std::vector<uint8_t>> damaged;
  ASSERT_EQ(KernelRaise([&] {
              for (CasNode* tree : {Node(kOpRewrite, {}), Node(kOpArcCos, {Node(kOpRewrite, {})}), Node(kOpSin, {}),
                                    Node(kOpPower, {}), Node(kOpEqual, {}), Node(kOpSum, {}), Node(kOpUserFunction, {}),
                                    Node(kOpList, {Int(1), Node(kOpSolve, {})})})
                damaged.push_back(Image(tree));
            }),
            0);
  for (const auto& bytes : damaged) EXPECT_EQ(Decoded(bytes), "error 31") << Hex(bytes);
  for (uint8_t op : {kOpList, kOpMatrix, kOpImaginaryUnit, kOpAns, kOpIdentity, kOpNoSolution, kOpOverflowNode,
                     kOpUndefined, kOpMarker, kOpFalse, kOpTrue, kOpDone, kOpEmptyListCommand, kOpRand, kOpApply,
                     kOpSelect, kOpMove, kOpCursor, kOpInsert, kOpCompleteSqr}) {
    SCOPED_TRACE(static_cast<int>(op));
    std::vector<uint8_t> stored;
    ASSERT_EQ(KernelRaise([&] { stored = Image(Node(kOpList, {Var("x"), Node(op, {})})); }), 0);
    ASSERT_EQ(KernelRaise([&] {
                CasNode* tree = ExprDecodeImage(stored.data());
                ASSERT_NE(tree, nullptr);
                const CasNode* empty = CasCellItem(CasRestCells(tree));
                EXPECT_EQ(empty->opcode, op);
                EXPECT_EQ(empty->count, 0);
                EXPECT_EQ(Image(tree), stored);
              }),
              0);
  }
}

TEST_F(ExprImageTest, DeepTreesAreRefusedWithError4) {
  std::vector<uint8_t> deep;
  for (int i = 0; i < 3000; ++i) deep.insert(deep.end(), {21, 1, 0});  // sin(sin(...
  deep.insert(deep.end(), {3, 0, 0, 'x', 0, 0, 0, 0, 0, 0, 0});
  deep.insert(deep.begin(), {0, 0});
  deep.resize((deep.size() + 3) & ~size_t{3});
  deep[0] = static_cast<uint8_t>(deep.size() & 0xFF);
  deep[1] = static_cast<uint8_t>(deep.size() >> 8);
  EXPECT_EQ(Decoded(deep), "error 4");
  EXPECT_EQ(KernelRaise([&] {
              CasNode* t = Var("x");
              for (int i = 0; i < 3000; ++i) t = Node(kOpSin, {t});
              ExprImageSize(t);
            }),
            4);
}

TEST_F(ExprImageTest, BigIntFlagLayouts) {
  struct Case {
    uint8_t program;
    uint8_t handheld;
  } const cases[] = {{0x00, 0x00}, {0x01, 0x80}, {0x08, 0x40}, {0x09, 0xC0}, {0x0E, 0x70}, {0x0F, 0xF0}};
  for (const Case& c : cases) {
    uint8_t b = c.program;
    CasSetExprImageSwapDirection(0);
    EXPECT_EQ(ConvertBigIntFlags(&b), c.program & 1u);
    EXPECT_EQ(b, c.handheld);
    CasSetExprImageSwapDirection(1);
    EXPECT_EQ(ConvertBigIntFlags(&b), c.program & 1u);
    EXPECT_EQ(b, c.program);
  }
  uint8_t word[12] = {};
  word[10] = 1;
  word[11] = 2;
  SwapBySize(word, 12);
  EXPECT_EQ(word[10], 2);
  SwapBySize(word, 4);
  EXPECT_EQ(word[3], 0);
  EXPECT_EQ(word[0], 0);
}

}  // namespace
