#include "algebra/numbers/integers/bigint_text.h"

#include <cstring>

#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/numbers/integers/bigint_block.h"

CasCountedText* CasNewCountedText(uint32_t length) {
  auto* t = static_cast<CasCountedText*>(CasAlloc(length + 2));
  t->length = static_cast<uint16_t>(length);
  return t;
}

namespace {

void Reverse(uint8_t* bytes, uint32_t length) {
  for (uint32_t i = 0, j = length; i + 1 < j; ++i, --j) {
    uint8_t t = bytes[i];
    bytes[i] = bytes[j - 1];
    bytes[j - 1] = t;
  }
}

// Packs digits (least significant first) in place into base-100 digits.
void PackDecimalPairs(CasCountedText* t) {
  uint8_t* d = CasCountedBytes(t);
  uint32_t n = t->length;
  uint32_t pairs = (n + 1) / 2;
  for (uint32_t i = 0; i < pairs; ++i) {
    uint8_t low = d[2 * i];
    uint8_t high = 2 * i + 1 < n ? d[2 * i + 1] : 0;
    d[i] = static_cast<uint8_t>(low + 10 * high);
  }
  t->length = static_cast<uint16_t>(pairs);
}

// r = r + p × digit and p = p × 100, least significant digit first: the
// value of any digit count, in the states those steps give when it does not
// fit (the power overflows from the 307th digit on, the sum when it passes
// 254 bytes).
BigInt* FromBase100Stepwise(CasCountedText* digits) {
  const uint8_t* d = CasCountedBytes(digits);
  BigInt* r = BigIntFromByte(digits->length > 0 ? d[0] : 0);
  BigInt* power = BigIntFromByte(100);
  for (uint32_t i = 1; i < digits->length; ++i) {
    r = BigIntAdd(r, BigIntMultiplyByteChecked(BigIntCopy(power), d[i]));
    power = BigIntMultiplyByteChecked(power, 100);
  }
  BigIntFree(power);
  CasFree(digits);
  return r;
}

}  // namespace

BigInt* BigIntFromBase100(CasCountedText* digits) {
  // The digits from the top down, four at a time, multiplied into 32-bit
  // words: words × 10^8 + the four digits' value (words × 100^k + their
  // value for a top group of k < 4). Up to 306 digits no power of 100 the
  // stepwise sum makes overflows, and its partial sums stay below the value,
  // so whenever the value fits in 254 bytes the sum is that value with no
  // special state on the way; otherwise the stepwise sum gives the state.
  constexpr uint32_t kMostDigits = 306;
  const uint32_t n = digits->length;
  if (n > kMostDigits) return FromBase100Stepwise(digits);
  // 306 digits of at most 255 are below 2^2028: 64 words hold them.
  uint32_t words[64] = {};
  uint32_t used = 1;
  const uint8_t* d = CasCountedBytes(digits);
  uint32_t i = n;
  while (i > 0) {
    uint32_t k = i % 4 == 0 ? 4 : i % 4;
    uint32_t scale = 1, group = 0;
    for (uint32_t j = 0; j < k; ++j) {
      --i;
      scale *= 100;
      group = group * 100 + d[i];
    }
    uint64_t carry = group;
    for (uint32_t w = 0; w < used; ++w) {
      uint64_t t = static_cast<uint64_t>(words[w]) * scale + carry;
      words[w] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) words[used++] = static_cast<uint32_t>(carry);
  }
  uint32_t length = used * 4;
  while (length > 1 && ((words[(length - 1) / 4] >> (8 * ((length - 1) % 4))) & 0xFF) == 0) --length;
  if (length > kBigIntMaxLength) return FromBase100Stepwise(digits);
  BigInt* r = BigIntAllocate(length);
  uint8_t* m = BigIntMag(r);
  for (uint32_t b = 0; b < length; ++b) m[b] = static_cast<uint8_t>(words[b / 4] >> (8 * (b % 4)));
  CasFree(digits);
  return r;
}

BigInt* BigIntFromCountedDecimal(CasCountedText* digits) {
  uint8_t* d = CasCountedBytes(digits);
  for (uint32_t i = 0; i < digits->length; ++i) d[i] = static_cast<uint8_t>(d[i] - '0');
  Reverse(d, digits->length);
  PackDecimalPairs(digits);
  return BigIntFromBase100(digits);
}

BigInt* BigIntFromDecimalText(const char* digits) {
  uint32_t length = 0;
  while (digits[length] >= '0' && digits[length] <= '9') ++length;
  uint32_t start = 0;
  while (start + 1 < length && digits[start] == '0') ++start;
  CasCountedText* t = CasNewCountedText(length - start);
  std::memcpy(CasCountedBytes(t), digits + start, length - start);
  return BigIntFromCountedDecimal(t);
}

CasCountedText* BigIntToBase100(BigInt* b) {
  CasCountedText* t = CasNewCountedText(b->length * 241u / 200u + 1u);
  uint8_t* d = CasCountedBytes(t);
  // The magnitude as 32-bit words, least significant first. Each pass divides
  // them by 10^8 and splits the remainder into four base-100 digits, which
  // are the remainders four divisions by 100 would give; the last pass stops
  // at the quotient's top digit, so the count is that of dividing by 100
  // until the quotient is 0 (one digit for zero).
  constexpr uint32_t kPassDivisor = 100000000u;
  uint32_t words[(255 + 3) / 4] = {};
  const uint8_t* m = BigIntMag(b);
  for (uint32_t i = 0; i < b->length; ++i) words[i / 4] |= static_cast<uint32_t>(m[i]) << (8 * (i % 4));
  uint32_t n = (b->length + 3u) / 4u;
  uint32_t count = 0;
  do {
    uint64_t r = 0;
    for (uint32_t i = n; i-- > 0;) {
      uint64_t partial = (r << 32) | words[i];
      words[i] = static_cast<uint32_t>(partial / kPassDivisor);
      r = partial % kPassDivisor;
    }
    while (n > 0 && words[n - 1] == 0) --n;
    for (int k = 0; k < 4; ++k) {
      d[count++] = static_cast<uint8_t>(r % 100);
      r /= 100;
      if (n == 0 && r == 0) break;
    }
  } while (n > 0);
  BigIntFree(b);
  t = static_cast<CasCountedText*>(CasRealloc(t, count + 2));
  t->length = static_cast<uint16_t>(count);
  return t;
}

CasCountedText* BigIntToCountedDecimal(BigInt* b) {
  CasCountedText* pairs = BigIntToBase100(b);
  uint32_t n = pairs->length;
  CasCountedText* t = CasNewCountedText(2 * n);
  const uint8_t* d = CasCountedBytes(pairs);
  uint8_t* out = CasCountedBytes(t);
  uint32_t count = 0;
  for (uint32_t i = 0; i < n; ++i) {
    out[count++] = static_cast<uint8_t>('0' + d[i] % 10);
    out[count++] = static_cast<uint8_t>('0' + d[i] / 10);
  }
  if (count > 1 && out[count - 1] == '0') --count;  // the topmost pair's leading zero
  CasFree(pairs);
  Reverse(out, count);
  t->length = static_cast<uint16_t>(count);
  return t;
}

uint32_t BigIntDecimalLength(const BigInt* b) {
  CasCountedText* t = BigIntToCountedDecimal(BigIntCopy(b));
  uint32_t length = t->length + (BigIntIsNegative(b) ? 1u : 0u);
  CasFree(t);
  return length;
}

char* BigIntAppendText(BigInt* b, char* position) {
  bool negative = BigIntIsNegative(b);
  CasCountedText* t = BigIntToCountedDecimal(b);
  if (negative) position = CasOutAppendChar(position, '-');
  for (uint32_t i = 0; i < t->length; ++i) position = CasOutAppendChar(position, CasCountedBytes(t)[i]);
  CasFree(t);
  return position;
}

char* BigIntAppendTextUncounted(BigInt* b, char* position) {
  int32_t saved = CasOutGetCount();
  CasOutSetCount(0);
  // The counter is put back even when the buffer overflows: the raise passes
  // through here on its way to the guard.
  struct Restore {
    int32_t count;
    ~Restore() { CasOutSetCount(count); }
  } restore{saved};
  return BigIntAppendText(b, position);
}
