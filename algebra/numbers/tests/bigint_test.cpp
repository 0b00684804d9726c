// Big-integer behaviour that the differential test does not reach: special
// states, in-place steps, raises and the block layout.
#include <gtest/gtest.h>

#include "algebra/core/runtime/output_buffer.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using BigIntTest = qvtest::CasKernelTest;

// Builds a block in the overflow state, starting from an ordinary 7. The sign goes in before the
// state is set and outlives that step: the product of a negative overflow and -2 further down
// comes out positive only because both signs still count.
BigInt* Overflowed(bool negative = false) {
  BigInt* b = BigIntFromByte(7);
  if (negative) b->flags |= kBigIntSign;
  BigIntSetOverflow(b);
  return b;
}

TEST_F(BigIntTest, BlockLayout) {
  // The magnitude is stored lowest byte first and the sign sits apart in the flags, so -0x123456
  // is the bytes 56 34 12 plus the sign bit, not a two's complement pattern.
  BigInt* b = BigIntFromInt32(-0x123456);
  EXPECT_EQ(b->flags, kBigIntSign);
  EXPECT_EQ(b->length, 3);
  EXPECT_EQ(BigIntMag(b)[0], 0x56);
  EXPECT_EQ(BigIntMag(b)[2], 0x12);
  // The most negative values are the edge here: their magnitudes, 0x8000 and 0x80000000, have no
  // positive counterpart in the signed type of the same width, yet must come out in exactly two
  // and four bytes.
  BigInt* m = BigIntFromInt16(-32768);
  EXPECT_EQ(m->length, 2);
  EXPECT_EQ(BigIntToInt32(m), -32768);
  EXPECT_EQ(BigIntFromInt32(INT32_MIN)->length, 4);
}

TEST_F(BigIntTest, SpecialValuesAbsorbAndCompareAboveOrdinaryOnes) {
  BigInt* r = BigIntAdd(BigIntFromByte(3), Overflowed());
  EXPECT_EQ(BigIntState(r), 4u);
  r = BigIntMultiply(Overflowed(true), BigIntFromInt16(-2));
  EXPECT_EQ(BigIntState(r), 4u);
  EXPECT_FALSE(BigIntIsNegative(r));  // the sign is the exclusive or
  BigInt* rest = nullptr;
  // Dividing an overflowed value still fills in a remainder, and that remainder is the divisor 5
  // itself, which an ordinary division by 5 could never leave.
  BigInt* q = BigIntDivMod(Overflowed(), BigIntFromByte(5), &rest);
  EXPECT_EQ(BigIntState(q), 4u);
  EXPECT_EQ(BigIntToInt32(rest), 5);
  // The comparison answers 0 for equal, 1 when the first operand is larger and 2 when the second
  // is. Two overflowed values count as equal, whatever they held before.
  EXPECT_EQ(BigIntCompare(Overflowed(), Overflowed()), 0);
  EXPECT_EQ(BigIntCompare(Overflowed(), BigIntFromInt32(1 << 30)), 1);
  EXPECT_EQ(BigIntCompare(BigIntFromByte(0), Overflowed()), 2);
  // A negative overflowed value still compares above 3, so its sign does not put it below ordinary
  // numbers here.
  EXPECT_EQ(BigIntCompareU8(Overflowed(true), 3), 1);
  EXPECT_EQ(BigIntPowerByte(Overflowed(), 3)->flags & kBigIntStateMask, kBigIntOverflow);
}

TEST_F(BigIntTest, ZeroIsNeverNegative) {
  // Flags of 0 mean that neither the sign nor a state bit is set. Each case reaches zero by
  // another route with a negative operand or a negation at hand; halving -1, for example, shifts
  // the only set bit out and has to drop the sign with it.
  EXPECT_EQ(BigIntSubtract(BigIntFromByte(0), BigIntFromByte(0))->flags, 0);
  EXPECT_EQ(BigIntAdd(BigIntFromByte(5), BigIntFromInt16(-5))->flags, 0);
  EXPECT_EQ(BigIntMultiply(BigIntFromInt16(-7), BigIntFromByte(0))->flags, 0);
  EXPECT_EQ(BigIntNegate(BigIntFromByte(0))->flags, 0);
  EXPECT_EQ(BigIntHalve(BigIntFromInt16(-1))->flags, 0);
  uint8_t r = 0;
  EXPECT_EQ(BigIntDivideByByte(BigIntFromInt16(-3), 7, &r)->flags, 0);
}

TEST_F(BigIntTest, RaisesOfDivisionAndConversion) {
  BigInt* rest = nullptr;
  // Zero over zero and a nonzero value over zero raise different numbers, so the dividend has to
  // be looked at as well as the divisor.
  EXPECT_EQ(KernelRaise([&] { BigIntDivMod(BigIntFromByte(0), BigIntFromByte(0), &rest); }), 251);
  EXPECT_EQ(KernelRaise([&] { BigIntDivMod(BigIntFromByte(5), BigIntFromByte(0), &rest); }), 252);
  // The 16-bit conversion refuses -32768 although the type could hold it, while 32767 passes. A
  // result of 0 from KernelRaise means that the body ran to its end.
  EXPECT_EQ(KernelRaise([] { BigIntToInt16(BigIntFromInt32(-32768)); }), 4);
  EXPECT_EQ(KernelRaise([] { BigIntFactorial(BigIntFromInt32(40000)); }), 4);
  EXPECT_EQ(KernelRaise([] { EXPECT_EQ(BigIntToInt16(BigIntFromInt32(32767)), 32767); }), 0);
}

TEST_F(BigIntTest, SameBlockAsBothOperands) {
  // With one block as both operands, a routine that frees its second operand must notice that it
  // is also the first, or the block would be freed twice. The sum gets a new block because the
  // product may already have used up b.
  BigInt* b = BigIntFromInt16(-300);
  BigInt* square = BigIntMultiply(b, b);
  EXPECT_EQ(BigIntToInt32(square), 90000);
  BigInt* c = BigIntFromInt16(-300);
  EXPECT_EQ(BigIntToInt32(BigIntAdd(c, c)), -600);
}

TEST_F(BigIntTest, ShiftsCarryBits) {
  BigInt* b = BigIntFromInt32(0x8001);
  uint8_t carry = 1;
  // The left shift keeps the length at two bytes. Cutting 0x0003 down to one byte here would make
  // the next right shift bring its carry in at bit 7 and give 0x81 instead of 0x8001.
  BigIntShiftLeftBit(b, &carry);  // 0x0003 and the top bit out
  EXPECT_EQ(carry, 1);
  EXPECT_EQ(BigIntToInt32(b), 3);
  carry = 1;
  BigIntShiftRightBit(b, &carry);  // 0x8001 again, normalised length 2
  EXPECT_EQ(carry, 1);
  EXPECT_EQ(BigIntToInt32(b), 0x8001);
  // Doubling, unlike the bare shift, grows the block when a bit leaves the top: 128 becomes 256 in
  // two bytes.
  EXPECT_EQ(BigIntDouble(BigIntFromByte(128))->length, 2);
  EXPECT_EQ(BigIntTestBit(BigIntFromInt32(0x100), 8), 1u);
  // Storing a new byte value replaces the magnitude but leaves the sign as it was.
  EXPECT_EQ(BigIntSetByte(BigIntFromInt32(-70000), 9)->flags, kBigIntSign);
}

TEST_F(BigIntTest, DecimalTextThroughTheOutputBuffer) {
  char* start = CasOutputBuffer();
  CasOutSetCount(0);
  char* end = BigIntAppendText(BigIntFromInt16(-1000), start);
  EXPECT_STREQ(start, "-1000");
  EXPECT_EQ(end, start + 5);
  EXPECT_EQ(CasOutGetCount(), 5);
  // A count that does not match the text shows that the uncounted form neither reads nor changes
  // it.
  CasOutSetCount(12);
  BigIntAppendTextUncounted(BigIntFromInt16(-1000), end);
  EXPECT_STREQ(start, "-1000-1000");
  EXPECT_EQ(CasOutGetCount(), 12);
  // From this count two more characters fit and the third raises, so 12345 stops after "12". The
  // buffer still held the earlier text, so the match also shows that a terminator follows the last
  // character written.
  CasOutSetCount(30717);
  EXPECT_EQ(KernelRaise([&] { BigIntAppendText(BigIntFromInt16(12345), start); }), 4);
  EXPECT_STREQ(start, "12");
  // The decimal length includes the minus sign, and zero takes one digit.
  EXPECT_EQ(BigIntDecimalLength(BigIntFromInt16(-1000)), 5u);
  EXPECT_EQ(BigIntDecimalLength(BigIntFromByte(0)), 1u);
  EXPECT_TRUE(BigIntIsZero(BigIntFromDecimalText("")));
  EXPECT_TRUE(BigIntIsZero(BigIntFromDecimalText("000")));
}

}  // namespace
