// Trial division over the fixed table of the primes below 32768. The table is
// built once at compile time by a sieve, so it is constant data.
#include "algebra/numbers/integer_factors.h"

#include <array>

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/expression_node.h"

namespace {

constexpr uint32_t kLimit = 32768;

constexpr std::array<uint16_t, kCasPrimeCount> BuildPrimes() {
  std::array<bool, kLimit> composite{};
  std::array<uint16_t, kCasPrimeCount> primes{};
  uint32_t count = 0;
  for (uint32_t i = 2; i < kLimit; ++i) {
    if (composite[i]) continue;
    if (count < kCasPrimeCount) primes[count] = static_cast<uint16_t>(i);
    ++count;
    for (uint32_t j = i * i; j < kLimit; j += i) composite[j] = true;
  }
  return primes;
}

constexpr std::array<uint16_t, kCasPrimeCount> kPrimes = BuildPrimes();
static_assert(kPrimes[0] == 2 && kPrimes[53] == 251 && kPrimes[54] == 257 && kPrimes[kCasPrimeCount - 1] == 32749);

CasNode* Pair(CasNode* prime, uint32_t exponent) {
  CasNode* pair = CasNewNode(kOpList, 0);
  CasAppendArg(pair, prime);
  CasAppendArg(pair, CasNewIntegerFromInt32(static_cast<int32_t>(exponent)));
  return pair;
}

// BigInt magnitude comparisons answer 0 equal, 1 greater, 2 less.
// Divides p out of n as long as it goes (or until the quotient falls below
// p); answers the count. n is replaced by the reduced value.
uint32_t DivideOut(BigInt** n, uint32_t p) {
  uint32_t count = 0;
  for (;;) {
    if (BigIntCompareMagnitudeU16(*n, p) == 2) return count;
    BigInt* quotient;
    bool exact;
    if (p < 256) {
      uint8_t remainder = 0;
      quotient = BigIntDivideByByte(BigIntCopy(*n), static_cast<uint8_t>(p), &remainder);
      exact = remainder == 0;
    } else {
      BigInt* remainder = nullptr;
      quotient = BigIntDivMod(BigIntCopy(*n), BigIntFromInt32(static_cast<int32_t>(p)), &remainder);
      exact = BigIntIsZero(remainder);
      BigIntFree(remainder);
    }
    if (!exact) {
      BigIntFree(quotient);
      return count;
    }
    BigIntFree(*n);
    *n = BigIntNormalize(quotient);
    ++count;
  }
}

}  // namespace

uint32_t CasPrimeAt(uint32_t index) { return index < kCasPrimeCount ? kPrimes[index] : 0; }

CasNode* CasTrialDivideTable(const BigInt* n, BigInt** cofactor) {
  CasNode* list = CasNewNode(kOpList, 0);
  BigInt* c = BigIntAbs(BigIntCopy(n));
  for (uint32_t i = 0; i < kCasPrimeCount && BigIntCompareMagnitudeU8(c, 1) == 1; ++i) {
    uint32_t p = kPrimes[i];
    if ((i & 63) == 63) CasBreakCheck();
    // A cofactor not above p is prime (every smaller prime is out of it).
    if (BigIntCompareMagnitudeU16(c, p) != 1) {
      CasAppendArg(list, Pair(CasNewIntegerNode(c), 1));
      c = BigIntFromByte(1);
      break;
    }
    uint32_t count = DivideOut(&c, p);
    if (count > 0) CasAppendArg(list, Pair(CasNewIntegerFromInt32(static_cast<int32_t>(p)), count));
  }
  *cofactor = c;
  return list;
}

CasNode* CasFactorInteger(const BigInt* n) {
  BigInt* c = nullptr;
  CasNode* list = CasTrialDivideTable(n, &c);
  if (BigIntCompareMagnitudeU8(c, 1) == 1)
    CasAppendArg(list, Pair(CasNewIntegerNode(c), 1));
  else
    BigIntFree(c);
  return list;
}
