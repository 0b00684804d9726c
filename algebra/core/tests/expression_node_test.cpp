// Node constructors, copy and free of every leaf kind, argument lists and
// the constant nodes.
#include <gtest/gtest.h>

#include <cstring>

#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/integers/bigint.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using NodeTest = qvtest::CasKernelTest;
using qvtest::Num;

// A wrong opcode is recorded but does not stop the read, as EXPECT_EQ goes on; the node itself
// must not be null, since its opcode is read first.
int32_t IntValue(const CasNode* n) {
  EXPECT_EQ(n->opcode, kOpInteger);
  return BigIntToInt32(CasIntegerValue(n));
}

// Takes the first of the cells that follow the first argument. The cell is not checked here, so
// the callers pass nodes with at least two arguments.
CasNode* Second(const CasNode* n) { return CasCellItem(CasRestCells(n)); }

TEST_F(NodeTest, LeafConstructorsAndFlags) {
  // 0x18000 keeps 0x8000, which read as a signed 16-bit number is -32768. Its magnitude needs two
  // bytes, and that is the count checked below.
  CasNode* i = CasNewInteger(0x18000);  // only the low 16 bits count
  EXPECT_EQ(IntValue(i), -32768);
  EXPECT_EQ(i->count, 2);
  EXPECT_EQ(i->flags, kCasFinal | kCasConstant);

  CasNode* r = CasNewReal(Num("1.5"));
  EXPECT_EQ(r->opcode, kOpReal);
  EXPECT_EQ(r->flags, kCasFinal | kCasConstant);
  EXPECT_EQ(qvtest::Text(CasRealValue(r)), "1.5E+0");

  // Ten characters go in and the first eight are compared: a name longer than eight is cut, not
  // refused.
  CasNode* v = CasNewVariable("abcdefghij");
  EXPECT_EQ(std::memcmp(CasVariableName(v), "abcdefgh", 8), 0);
  EXPECT_EQ(CasVariableAttributes(v), 0);
  CasNode* e = CasNewVariable("");
  // Nine bytes, one more than the longest name, so the check also covers the byte behind a full
  // name.
  const uint8_t zeros[9] = {};
  EXPECT_EQ(std::memcmp(CasVariableName(e), zeros, 9), 0);

  EXPECT_STREQ(CasStringText(CasNewStringQuoted("\"abc\"")), "abc");
  EXPECT_STREQ(CasStringText(CasNewStringQuoted("abc")), "abc");
  // A lone quote leaves no text, and a string node without text reads back as nullptr. A null text
  // is a different case: no node is made at all.
  EXPECT_EQ(CasStringText(CasNewStringQuoted("\"")), nullptr);
  EXPECT_EQ(CasNewString(nullptr), nullptr);
  // The command form strips the quotes too, but wraps the string: the text sits in the first
  // argument of a held-name node.
  CasNode* command = CasNewStringCommand("\"hi\"");
  EXPECT_EQ(command->opcode, kOpHeldName);
  EXPECT_STREQ(CasStringText(CasFirstArg(command)), "hi");
}

// An error value keeps its number when that is a usable code (err16 gives word 16), while 0, 3 and
// 31 all come back as word 33. Infinities are no words but nodes of their own.
TEST_F(NodeTest, RealsThatAreNotFiniteBecomeWordsOrInfinities) {
  struct Case {
    const char* value;
    uint16_t word;  // 0: an infinity node
  } const cases[] = {{"true", 296}, {"false", 297}, {"undef", 251}, {"err16", 16}, {"err3", 33},
                     {"err31", 33}, {"err0", 33},   {"inf", 0},     {"-inf", 0}};
  for (const auto& c : cases) {
    CasNode* n = CasNewReal(Num(c.value));
    if (c.word != 0) {
      EXPECT_EQ(CasResultWordCode(n), c.word) << c.value;
      EXPECT_TRUE(n->flags & kCasFinal);
    } else {
      EXPECT_EQ(n->opcode, kOpInfinity);
      // The sign of an infinity is its integer argument: 1 for inf, -1 for -inf.
      EXPECT_EQ(IntValue(CasFirstArg(n)), c.value[0] == '-' ? -1 : 1);
    }
  }
}

// The same overflowed integer is answered in two ways: CasNewIntegerNode raises error 15, while
// CasNewIntegerNodeOrWord returns 15 as a result word. A caller outside a guard has to choose
// between them accordingly.
TEST_F(NodeTest, IntegerNodesOfSpecialBigIntegers) {
  BigInt* overflow = BigIntFromByte(1);
  BigIntSetOverflow(overflow);
  EXPECT_EQ(KernelRaise([&] { CasNewIntegerNode(overflow); }), 15);
  BigInt* again = BigIntFromByte(1);
  BigIntSetOverflow(again);
  EXPECT_EQ(CasResultWordCode(CasNewIntegerNodeOrWord(again)), 15);
  BigInt* odd = BigIntFromByte(1);
  // This state does not raise even in the raising constructor; it gives word 251, the one that an
  // undef real and the fraction 0/0 give too.
  odd->flags = 0x04;  // state 2
  EXPECT_EQ(CasResultWordCode(CasNewIntegerNode(odd)), 251);
  EXPECT_EQ(IntValue(CasNewIntegerFromReal(Num("123"))), 123);
  // The count of an integer leaf is the byte length of its magnitude: 1E20 lies between 2^66 and
  // 2^67, so it takes 67 bits, or 9 bytes. The sign adds nothing.
  CasNode* big = CasNewIntegerFromReal(Num("-1E20"));
  EXPECT_EQ(big->count, 9);
}

// The plain constructor derives the flag from the arguments, the Constant form sets it whatever
// they are, and the Raw form leaves all flags at 0 until CasUpdateConstantFlag works it out.
TEST_F(NodeTest, ConstantFlagOfOperators) {
  CasNode* mixed = CasNewBinary(kOpSum, CasIntOne(), CasNewVariableX());
  EXPECT_FALSE(mixed->flags & kCasConstant);
  CasNode* forced = CasNewBinaryConstant(kOpSum, CasIntOne(), CasNewVariableX());
  EXPECT_TRUE(forced->flags & kCasConstant);
  EXPECT_EQ(CasNewBinaryRaw(kOpSum, CasIntOne(), CasIntTwo())->flags, 0);
  // A missing argument counts as not constant, even beside an integer.
  EXPECT_FALSE(CasNewBinary(kOpSum, CasIntOne(), nullptr)->flags & kCasConstant);
  // kOpConst is an exception: both arguments are integers and the flag was set, yet the update
  // clears it.
  CasNode* c97 = CasNewBinaryConstant(kOpConst, CasIntOne(), CasIntTwo());
  EXPECT_FALSE(CasUpdateConstantFlag(c97)->flags & kCasConstant);
  CasNode* sum = CasNewBinaryRaw(kOpSum, CasIntOne(), CasIntTwo());
  CasAppendArg(sum, CasIntThree());
  EXPECT_TRUE(CasUpdateConstantFlag(sum)->flags & kCasConstant);
  // The update works in both directions. 1+2+3 gained the flag above, and one variable among the
  // arguments takes it away again.
  CasAppendArg(sum, CasNewVariableY());
  EXPECT_FALSE(CasUpdateConstantFlag(sum)->flags & kCasConstant);
}

TEST_F(NodeTest, CopyAndFreeEveryLeafKind) {
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, CasNewInteger(-300));
  CasAppendArg(list, CasNewReal(Num("2.5")));
  CasAppendArg(list, CasNewVariable("zz"));
  CasAppendArg(list, CasNewString("text"));
  CasAppendArg(list, CasNewString(""));
  CasAppendArg(list, CasNewNode(kOpTrue, 0));
  CasAppendArg(list, CasNewResultWord(43));
  // The variable passed here is a separate node, so the entry in the list is found by its name and
  // not by its address.
  CasMarkVariablePositive(list, CasNewVariable("zz"), 1);
  uint32_t before = CasArenaTopSize();
  CasNode* copy = CasCopyTree(list);
  // The original goes before the copy is read, so that a copy still pointing into it would be
  // caught by the checks below.
  CasFreeTree(list);
  // Fatal on failure, because the walk below steps through the cells without testing for the end
  // of the list.
  ASSERT_EQ(copy->count, 7);
  CasArgCell* c = CasRestCells(copy);
  EXPECT_EQ(IntValue(CasFirstArg(copy)), -300);
  EXPECT_EQ(qvtest::Text(CasRealValue(CasCellItem(c))), "2.5E+0");
  c = CasCellNext(c);
  EXPECT_STREQ(reinterpret_cast<const char*>(CasVariableName(CasCellItem(c))), "zz");
  EXPECT_EQ(CasVariableAttributes(CasCellItem(c)), kCasVarReal | kCasVarPositive);
  c = CasCellNext(c);
  EXPECT_STREQ(CasStringText(CasCellItem(c)), "text");
  c = CasCellNext(c);
  // The empty string survives as an element of its own, with nullptr as its text; it is not
  // dropped from the list.
  EXPECT_EQ(CasStringText(CasCellItem(c)), nullptr);
  c = CasCellNext(c);
  EXPECT_EQ(CasCellItem(c)->opcode, kOpTrue);
  EXPECT_EQ(CasResultWordCode(CasCellItem(CasCellNext(c))), 43);
  CasFreeTree(copy);
  // Everything went back: the pools hold the cells, the arena its blocks.
  EXPECT_EQ(CasArenaTopSize(), before);
}

TEST_F(NodeTest, ArgumentLists) {
  CasNode* n = CasNewNode(kOpList, 0);
  CasAppendArg(n, CasIntTwo());
  CasPrependArg(n, CasIntOne());
  CasAppendArg(n, CasIntThree());
  EXPECT_EQ(n->count, 3);
  EXPECT_EQ(IntValue(CasFirstArg(n)), 1);
  EXPECT_EQ(IntValue(Second(n)), 2);
  EXPECT_EQ(IntValue(CasLastArg(n)), 3);
  // The view starts at the second argument: from 1, 2, 3 it shows 2, 3 with a count of 2.
  CasNode* tail = CasArgTailView(n);
  EXPECT_EQ(tail->count, 2);
  EXPECT_EQ(IntValue(CasFirstArg(tail)), 2);
  EXPECT_TRUE(tail->flags & kCasConstant);
  // The count is stored apart from the cells, so it can disagree with them. The recount walks the
  // cells and restores 3.
  n->count = 0;
  EXPECT_EQ(CasRecountArgs(n)->count, 3);

  // A sum whose second argument is a sum of three terms flattens to four.
  CasNode* inner = CasNewBinary(kOpSum, CasIntSmall(20), CasIntSmall(21));
  CasAppendArg(inner, CasIntSmall(22));
  CasNode* outer = CasNewBinary(kOpSum, CasIntSmall(10), inner);
  CasAppendArg(outer, CasNewNode(kOpSum, 0));  // an empty sum is removed
  CasAppendArg(outer, CasIntSmall(30));
  // Four arguments go in: 10, the inner sum, the empty sum and 30. The inner sum is replaced by
  // its three terms and the empty one by nothing, which makes 1 + 3 + 0 + 1 = 5, in the order they
  // were written.
  CasFlattenSameOpcode(outer);
  // Stops the test on a wrong count, as the loop below indexes want, which has five entries, by
  // the number of cells.
  ASSERT_EQ(outer->count, 5);
  int32_t want[] = {10, 20, 21, 22, 30};
  EXPECT_EQ(IntValue(CasFirstArg(outer)), want[0]);
  int k = 1;
  for (CasArgCell* c = CasRestCells(outer); c != nullptr; c = CasCellNext(c)) EXPECT_EQ(IntValue(CasCellItem(c)), want[k++]);
  EXPECT_EQ(k, 5);
}

TEST_F(NodeTest, Predicates) {
  EXPECT_TRUE(CasIsRational(CasHalf()));
  // Being rational depends on the kind of node: a real is not, even when its value is whole.
  // CasIsIntegral below looks at the value instead, so a real 3 passes.
  EXPECT_FALSE(CasIsRational(CasNewReal(Num("1"))));
  EXPECT_TRUE(CasIsNumber(CasImaginaryUnit()));
  EXPECT_TRUE(CasIsRealConstant(CasPi()));
  EXPECT_TRUE(CasIsExactConstant(CasHalfPi()));
  // Decimal parts make a number inexact, although it is a constant; pi/2 stays exact because it is
  // held symbolically.
  EXPECT_FALSE(CasIsExactConstant(CasNewComplexReal(Num("1"), Num("2"))));
  EXPECT_TRUE(CasIsIntegral(CasNewReal(Num("3"))));
  EXPECT_FALSE(CasIsIntegral(CasNewReal(Num("3.5"))));
  EXPECT_TRUE(CasIsNoSolutionOrIdentity(CasNewResultWord(291)));
  EXPECT_FALSE(CasIsNoSolutionOrIdentity(CasNewResultWord(43)));
  // A null node is accepted and answers true, so callers need no test of their own before asking.
  EXPECT_TRUE(CasIsDeferringOpcode(nullptr));
  EXPECT_TRUE(CasIsCompound(CasNewNode(kOpMatrix, 0)));
  // The infinity lies one level down, inside the sine, so the search has to descend into the
  // arguments of the cells it is given.
  CasNode* withInfinity = CasNewBinary(kOpSum, CasIntOne(), CasNewUnary(kOpSin, CasPlusInfinity()));
  EXPECT_TRUE(CasCellsHaveInfinity(CasRestCells(withInfinity)));
}

TEST_F(NodeTest, IntegralRealsToExact) {
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, CasNewReal(Num("4")));
  CasAppendArg(list, CasNewReal(Num("4.5")));
  CasAppendArg(list, CasNewComplexReal(Num("2"), Num("-3")));
  // Elements are numbered from 0 and the return value tells whether one was converted. 4 is; 4.5
  // stays a real, and index 3 is past the end of the three elements, so both give 0.
  EXPECT_EQ(CasElementToInteger(list, 0), 1);
  EXPECT_EQ(IntValue(CasFirstArg(list)), 4);
  EXPECT_EQ(CasElementToInteger(list, 1), 0);
  EXPECT_EQ(CasElementToInteger(list, 3), 0);
  // Unlike the single-element call, this one is seen to reach into a complex number: 2 and -3
  // become integers, while 4.5 remains a real.
  CasIntegralRealsToExact(list);
  CasNode* z = CasCellItem(CasCellNext(CasRestCells(list)));
  EXPECT_EQ(IntValue(CasFirstArg(z)), 2);
  EXPECT_EQ(IntValue(Second(z)), -3);
  EXPECT_EQ(Second(list)->opcode, kOpReal);
}

TEST_F(NodeTest, SmallIntegerAndRationalConstants) {
  CasNode* m = CasIntMinusOne();
  // The sign is held in the flags and the magnitude apart from it, so -1 is one byte of value 1
  // with the sign flag set.
  EXPECT_EQ(CasIntegerValue(m)->flags, kBigIntSign);
  EXPECT_EQ(CasIntegerValue(m)->length, 1);
  EXPECT_EQ(BigIntMag(CasIntegerValue(m))[0], 1);
  EXPECT_EQ(IntValue(CasIntOneEighty()), 180);
  EXPECT_EQ(IntValue(CasIntMinusTwo()), -2);

  CasNode* f = CasNewRational(6, 4);  // not reduced
  EXPECT_EQ(f->opcode, kOpFraction);
  EXPECT_EQ(f->flags, kCasFinal | kCasConstant);
  EXPECT_EQ(IntValue(CasFirstArg(f)), 6);
  EXPECT_EQ(IntValue(Second(f)), 4);
  // The sign moves to the numerator, so 3/-4 is stored as -3/4 and the denominator stays positive.
  CasNode* g = CasNewRational(3, -4);
  EXPECT_EQ(IntValue(CasFirstArg(g)), -3);
  EXPECT_EQ(IntValue(Second(g)), 4);
  // A denominator of 1 or a numerator of 0 gives a plain integer node instead of a fraction.
  EXPECT_EQ(IntValue(CasNewRational(5, 1)), 5);
  EXPECT_EQ(IntValue(CasNewRational(0, 7)), 0);
  // A zero denominator does not raise. 1/0 is an infinity with argument 0, which tells it from the
  // signed ones with 1 and -1, and 0/0 is word 251.
  CasNode* inf = CasNewRational(1, 0);
  EXPECT_EQ(inf->opcode, kOpInfinity);
  EXPECT_EQ(IntValue(CasFirstArg(inf)), 0);
  EXPECT_EQ(CasResultWordCode(CasNewRational(0, 0)), 251);
}

TEST_F(NodeTest, TranscendentalAndComplexConstants) {
  CasNode* pi = CasPi();
  EXPECT_EQ(pi->opcode, kOpPi);
  EXPECT_EQ(pi->flags, kCasFinal | kCasConstant);
  // The node of pi carries its decimal value, to 15 digits, as a real argument; e is built the
  // same way.
  EXPECT_EQ(qvtest::Text(CasRealValue(CasFirstArg(pi))), "3.14159265358979E+0");
  EXPECT_EQ(qvtest::Text(CasRealValue(CasFirstArg(CasEuler()))), "2.71828182845904E+0");
  EXPECT_EQ(qvtest::Text(CasRealValue(CasRealMicro())), "1E-6");
  EXPECT_EQ(qvtest::Text(CasRealValue(CasRealZero())), "0E+0");
  CasNode* i = CasMinusImaginaryUnit();
  // Constant but not final, unlike the leaves, the fractions and pi. The second argument is the
  // imaginary part.
  EXPECT_EQ(i->flags, kCasConstant);
  EXPECT_EQ(IntValue(Second(i)), -1);
  // 2π is an ordinary product of the integer 2 and a pi node, so it too lacks the final flag.
  CasNode* twoPi = CasTwoPi();
  EXPECT_EQ(twoPi->opcode, kOpProduct);
  EXPECT_EQ(twoPi->flags, kCasConstant);
  EXPECT_EQ(IntValue(CasFirstArg(twoPi)), 2);
  EXPECT_EQ(Second(twoPi)->opcode, kOpPi);
  EXPECT_EQ(IntValue(CasFirstArg(CasMinusInfinity())), -1);
  // Every call returns a new tree: freeing one leaves the other intact.
  CasNode* a = CasHalf();
  CasNode* b = CasHalf();
  CasFreeTree(a);
  EXPECT_EQ(IntValue(Second(b)), 2);
}

}  // namespace
