// Trial division over the fixed table of the primes below 32768, and past it
// with a wheel that skips the multiples of the primes 3 to 19. The table is
// built once at compile time by a sieve, so it is constant data.
#include "algebra/numbers/integers/integer_factors.h"

#include <array>

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint_real.h"
#include "numbers/powers.h"

namespace {

constexpr uint32_t kLimit = 32768;
constexpr uint32_t kLastSmallIndex = 53;  // 251, the last prime below 256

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
static_assert(kPrimes[0] == 2 && kPrimes[kLastSmallIndex] == 251 && kPrimes[54] == 257 &&
              kPrimes[kCasPrimeCount - 1] == 32749);

uint32_t g_quickTest = 0;

CasNode* Pair(CasNode* prime, uint32_t exponent) {
  CasNode* pair = CasNewNode(kOpList, 0);
  CasAppendArg(pair, prime);
  CasAppendArg(pair, CasNewIntegerFromInt32(static_cast<int32_t>(exponent)));
  return pair;
}

// |b| modulo d, read from the magnitude bytes (most significant first).
uint32_t MagnitudeMod(const BigInt* b, uint32_t d) {
  uint64_t r = 0;
  for (uint32_t i = b->length; i-- > 0;) r = (r << 8 | BigIntMag(b)[i]) % d;
  return static_cast<uint32_t>(r);
}

bool AboveOne(const BigInt* b) { return BigIntCompareMagnitudeU8(b, 1) == 1; }

// Appends [c, 1] to list when c is above 1 (c is consumed either way).
void AppendCofactor(CasNode* list, BigInt* c) {
  if (AboveOne(c))
    CasAppendArg(list, Pair(CasNewIntegerNode(c), 1));
  else
    BigIntFree(c);
}

// Trial division by the table primes up to index last.
CasNode* TrialDivide(const BigInt* n, uint32_t last, BigInt** cofactor) {
  CasNode* list = CasNewNode(kOpList, 0);
  BigInt* c = BigIntAbs(BigIntCopy(n));
  if (BigIntIsSpecial(c)) {
    *cofactor = c;
    return list;
  }
  for (uint32_t i = 0; i <= last && AboveOne(c); ++i) {
    uint32_t p = kPrimes[i];
    if ((i & 63) == 63) CasBreakCheck();
    // A cofactor not above p is prime (every smaller prime is out of it).
    if (BigIntCompareMagnitudeU16(c, p) != 1) {
      CasAppendArg(list, Pair(CasNewIntegerNode(c), 1));
      c = BigIntFromByte(1);
      break;
    }
    CasNode* pair = nullptr;
    c = CasDivideOut(c, p, &pair);
    if (pair != nullptr) CasAppendArg(list, pair);
  }
  *cofactor = c;
  return list;
}

}  // namespace

uint32_t CasPrimeAt(uint32_t index) { return index < kCasPrimeCount ? kPrimes[index] : 0; }

BigInt* CasDivideOut(BigInt* n, uint32_t d, CasNode** pair) {
  uint32_t count = 0;
  while (BigIntCompareMagnitudeU32(n, d) != 2 && MagnitudeMod(n, d) == 0) {
    BigInt* quotient;
    if (d < 256) {
      uint8_t remainder = 0;
      quotient = BigIntDivideByByte(n, static_cast<uint8_t>(d), &remainder);
    } else {
      BigInt* remainder = nullptr;
      quotient = BigIntDivMod(n, BigIntFromInt32(static_cast<int32_t>(d)), &remainder);
      BigIntFree(remainder);
    }
    n = BigIntNormalize(quotient);
    ++count;
  }
  *pair = count > 0 ? Pair(CasNewIntegerFromInt32(static_cast<int32_t>(d)), count) : nullptr;
  return n;
}

CasNode* CasTrialDivideSmall(const BigInt* n, BigInt** cofactor) { return TrialDivide(n, kLastSmallIndex, cofactor); }

CasNode* CasFactorSmallPrimes(const BigInt* n) {
  BigInt* c = nullptr;
  CasNode* list = CasTrialDivideSmall(n, &c);
  AppendCofactor(list, c);
  return list;
}

CasNode* CasTrialDivideTable(const BigInt* n, BigInt** cofactor) {
  return TrialDivide(n, kCasPrimeCount - 1, cofactor);
}

CasNode* CasFactorInteger(const BigInt* n) {
  BigInt* c = nullptr;
  CasNode* list = CasTrialDivideTable(n, &c);
  AppendCofactor(list, c);
  return list;
}

void CasSetQuickFactorTest(uint32_t on) { g_quickTest = on; }
uint32_t CasQuickFactorTest() { return g_quickTest; }

CasNode* CasFactorBeyondTable(const BigInt* n) {
  uint32_t quick = g_quickTest;
  g_quickTest = 0;
  BigInt* c = nullptr;
  CasNode* list = CasTrialDivideTable(n, &c);
  uint32_t status = 0;
  BigInt* root = CasIntegerSqrtFloor(c, &status);
  // The wheel: one residue per small prime, advanced by 2 per candidate.
  constexpr std::array<uint32_t, 7> kWheel = {3, 5, 7, 11, 13, 17, 19};
  constexpr uint32_t kFirst = 32749;
  std::array<uint32_t, 7> residue{};
  for (uint32_t i = 0; i < kWheel.size(); ++i) residue[i] = kFirst % kWheel[i];
  for (uint32_t d = kFirst; status == 0 && AboveOne(c) && d < kCasFactorSearchLimit; d += 2) {
    CasBreakCheck();
    if (BigIntCompareMagnitudeU32(root, d) == 2) break;  // d above the square root
    bool skip = false;
    for (uint32_t i = 0; i < kWheel.size(); ++i) {
      skip = skip || residue[i] == 0;
      residue[i] = (residue[i] + 2) % kWheel[i];
    }
    if (skip) continue;
    CasNode* pair = nullptr;
    c = CasDivideOut(c, d, &pair);
    if (pair == nullptr) continue;
    CasAppendArg(list, pair);
    if (quick != 0) break;
    BigIntFree(root);
    root = CasIntegerSqrtFloor(c, &status);
  }
  BigIntFree(root);
  AppendCofactor(list, c);
  return list;
}

BigInt* CasIntegerSqrtFloor(const BigInt* c, uint32_t* status) {
  OBCD x;
  *status = BigIntIsSpecial(c) ? kCasErrOverflow : 0;
  if (*status == 0) BigIntToReal(&x, BigIntCopy(c), status);
  if (*status == 0) *status = BcdSqrt(&x);
  if (*status != 0 || !AboveOne(c)) return BigIntCopy(c);
  BigInt* r = BigIntFromReal(x);
  // The decimal root has 15 correct digits: from just above it, Newton's
  // steps x := (x + c/x)/2 fall to the exact floor in a few rounds.
  BigInt* s = BigIntMultiply(BigIntCopy(r), BigIntCopy(r));
  bool within = BigIntCompare(s, c) != 1;
  BigIntFree(s);
  if (within) {
    BigInt* rest = nullptr;
    BigInt* margin = BigIntDivMod(BigIntCopy(r), BigIntFromInt32(1000000000), &rest);
    BigIntFree(rest);
    r = BigIntAddByte(BigIntAdd(r, margin), 2);
  }
  for (;;) {
    CasBreakCheck();
    BigInt* rest = nullptr;
    BigInt* next = BigIntHalve(BigIntAdd(BigIntDivMod(BigIntCopy(c), BigIntCopy(r), &rest), BigIntCopy(r)));
    BigIntFree(rest);
    if (BigIntCompare(next, r) != 2) {
      BigIntFree(next);
      return r;
    }
    BigIntFree(r);
    r = next;
  }
}

int CasCompareBigWithInt16(const BigInt* n, int16_t v) {
  switch (BigIntCompareInt16(n, v)) {
    case 0:
      return 0;
    case 1:
      return 1;
    default:
      return -1;
  }
}
