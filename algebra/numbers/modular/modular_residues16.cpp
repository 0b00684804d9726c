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

int16_t ModInverse16(int16_t a, int16_t p) { return p > 31 ? InverseByBigInt(a, p) : ModInverseSmallPrime(a, p); }
