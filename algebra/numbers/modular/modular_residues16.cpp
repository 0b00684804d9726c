// Arithmetic on 16-bit residues modulo a prime below 32768. Sums and
// products are formed in 32 bits before they are reduced, so every prime
// below 32768 gives exact residues. The inverse tables of the primes 3 to
// 31 are built at compile time.
#include <array>

#include "algebra/numbers/modular/modular_arithmetic.h"

namespace {

constexpr std::array<uint16_t, 10> kTablePrimes = {3, 5, 7, 11, 13, 17, 19, 23, 29, 31};

// Tables one after another in ascending order of p, each starting on a
// 4-byte boundary (an even entry index).
constexpr uint32_t TableStart(uint32_t which) {
  uint32_t start = 0;
  for (uint32_t i = 0; i < which; ++i) start += (kTablePrimes[i] + 1u) & ~1u;
  return start;
}

constexpr uint32_t kTableEntries = TableStart(kTablePrimes.size());

constexpr std::array<uint16_t, kTableEntries> BuildTables() {
  std::array<uint16_t, kTableEntries> t{};
  for (uint32_t k = 0; k < kTablePrimes.size(); ++k) {
    uint32_t p = kTablePrimes[k];
    for (uint32_t a = 1; a < p; ++a)
      for (uint32_t x = 1; x < p; ++x)
        if (a * x % p == 1) t[TableStart(k) + a] = static_cast<uint16_t>(x);
  }
  return t;
}

constexpr std::array<uint16_t, kTableEntries> kTables = BuildTables();
static_assert(kTables[TableStart(2) + 2] == 4 && kTables[TableStart(2) + 6] == 6);  // table of 7

// The inverse of a modulo p > 1 by the extended Euclidean algorithm on
// machine integers, when a and p are coprime (the inverse is then the one
// value the big-integer route gives too); false otherwise.
bool InverseByEuclid(int16_t a, int16_t p, int16_t* inverse) {
  if (p <= 1) return false;
  int32_t r0 = p;
  int32_t r1 = a % p;
  if (r1 < 0) r1 += p;
  int32_t s0 = 0;
  int32_t s1 = 1;
  while (r1 != 0) {
    const int32_t q = r0 / r1;
    const int32_t r2 = r0 - q * r1;
    const int32_t s2 = s0 - q * s1;
    r0 = r1;
    r1 = r2;
    s0 = s1;
    s1 = s2;
  }
  if (r0 != 1) return false;
  *inverse = static_cast<int16_t>(s0 < 0 ? s0 + p : s0);
  return true;
}

int16_t InverseByBigInt(int16_t a, int16_t p) {
  BigInt* inverse = BigIntModInverse(BigIntFromInt32(a), BigIntFromInt32(p));
  int16_t value = BigIntToInt16(inverse);
  BigIntFree(inverse);  // released, so that loops of inverses keep the heap
  return value;
}

}  // namespace

const uint16_t* SmallPrimeInverseTable(int16_t p) {
  for (uint32_t k = 0; k < kTablePrimes.size(); ++k)
    if (kTablePrimes[k] == p) return kTables.data() + TableStart(k);
  return nullptr;
}

int16_t ModAdd16(int16_t a, int16_t b, int16_t p) {
  int32_t s = int32_t{a} + b;
  return static_cast<int16_t>(s >= p ? s - p : s);
}

int16_t ModSub16(int16_t a, int16_t b, int16_t p) {
  int32_t d = int32_t{a} - b;
  return static_cast<int16_t>(d < 0 ? d + p : d);
}

int16_t ModMul16(int16_t a, int16_t b, int16_t p) { return static_cast<int16_t>(int32_t{a} * b % p); }

int16_t ModReduce16(int16_t a, int16_t m) {
  int32_t r = int32_t{a} % m;
  return static_cast<int16_t>(r < 0 ? r + m : r);
}

int16_t ModInverseSmallPrime(int16_t a, int16_t p) {
  const uint16_t* table = SmallPrimeInverseTable(p);
  if (table != nullptr && a >= 0 && a < p) return static_cast<int16_t>(table[a]);
  return InverseByBigInt(a, p);
}

int16_t ModInverse16(int16_t a, int16_t p) {
  if (p <= 31) return ModInverseSmallPrime(a, p);
  int16_t inverse = 0;
  return InverseByEuclid(a, p, &inverse) ? inverse : InverseByBigInt(a, p);
}
