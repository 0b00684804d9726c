#include "statistics/regression/exact_least_squares.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "numbers/obcd_text.h"
#include "statistics/core/stat_numbers.h"

namespace {

// The most decimal digits a scaled value may have: x^8 then has 800, and
// the determinants of the equations a few thousand.
constexpr int kMostDigits = 100;

// A signed big integer: magnitude in base 2^32, least significant limb
// first, no leading zero limbs (zero has none).
struct Big {
  std::vector<uint32_t> limbs;
  bool negative = false;
};

bool IsZero(const Big& a) { return a.limbs.empty(); }

void Trim(Big* a) {
  while (!a->limbs.empty() && a->limbs.back() == 0) a->limbs.pop_back();
  if (a->limbs.empty()) a->negative = false;
}

Big FromUnsigned(uint64_t v) {
  Big a;
  while (v != 0) {
    a.limbs.push_back(static_cast<uint32_t>(v));
    v >>= 32;
  }
  return a;
}

// -1, 0, 1 as |a| is below, equal to or above |b|.
int CompareMagnitude(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

std::vector<uint32_t> AddMagnitudes(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  std::vector<uint32_t> r(std::max(a.size(), b.size()) + 1, 0);
  uint64_t carry = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    uint64_t s = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
    r[i] = static_cast<uint32_t>(s);
    carry = s >> 32;
  }
  return r;
}

// |a| - |b| for |a| >= |b|.
std::vector<uint32_t> SubtractMagnitudes(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  std::vector<uint32_t> r(a.size(), 0);
  int64_t borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int64_t s = static_cast<int64_t>(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
    borrow = s < 0 ? 1 : 0;
    r[i] = static_cast<uint32_t>(s + (borrow << 32));
  }
  return r;
}

Big Add(const Big& a, const Big& b) {
  Big r;
  if (a.negative == b.negative) {
    r.limbs = AddMagnitudes(a.limbs, b.limbs);
    r.negative = a.negative;
  } else if (CompareMagnitude(a.limbs, b.limbs) >= 0) {
    r.limbs = SubtractMagnitudes(a.limbs, b.limbs);
    r.negative = a.negative;
  } else {
    r.limbs = SubtractMagnitudes(b.limbs, a.limbs);
    r.negative = b.negative;
  }
  Trim(&r);
  return r;
}

Big Negated(Big a) {
  if (!IsZero(a)) a.negative = !a.negative;
  return a;
}

Big Subtract(const Big& a, const Big& b) { return Add(a, Negated(b)); }

Big Multiply(const Big& a, const Big& b) {
  Big r;
  if (IsZero(a) || IsZero(b)) return r;
  r.limbs.assign(a.limbs.size() + b.limbs.size(), 0);
  for (size_t i = 0; i < a.limbs.size(); ++i) {
    uint64_t carry = 0;
    for (size_t j = 0; j < b.limbs.size(); ++j) {
      uint64_t t = static_cast<uint64_t>(a.limbs[i]) * b.limbs[j] + r.limbs[i + j] + carry;
      r.limbs[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    r.limbs[i + b.limbs.size()] = static_cast<uint32_t>(carry);
  }
  r.negative = a.negative != b.negative;
  Trim(&r);
  return r;
}

Big PowerOfTen(int k) {
  Big r = FromUnsigned(1);
  const Big ten9 = FromUnsigned(1000000000);
  for (; k >= 9; k -= 9) r = Multiply(r, ten9);
  uint64_t rest = 1;
  for (; k > 0; --k) rest *= 10;
  return Multiply(r, FromUnsigned(rest));
}

size_t BitLength(const std::vector<uint32_t>& a) {
  if (a.empty()) return 0;
  size_t bits = 32 * (a.size() - 1);
  for (uint32_t top = a.back(); top != 0; top >>= 1) ++bits;
  return bits;
}

std::vector<uint32_t> ShiftedLeft(const std::vector<uint32_t>& a, size_t bits) {
  std::vector<uint32_t> r(a.size() + bits / 32 + 1, 0);
  const size_t whole = bits / 32, part = bits % 32;
  for (size_t i = 0; i < a.size(); ++i) {
    uint64_t v = static_cast<uint64_t>(a[i]) << part;
    r[i + whole] |= static_cast<uint32_t>(v);
    r[i + whole + 1] |= static_cast<uint32_t>(v >> 32);
  }
  while (!r.empty() && r.back() == 0) r.pop_back();
  return r;
}

// floor(|a| / |b|) when it is below 2^64 (|b| > 0), by shifts and
// subtractions.
uint64_t SmallQuotient(std::vector<uint32_t> a, const std::vector<uint32_t>& b) {
  uint64_t q = 0;
  size_t la = BitLength(a), lb = BitLength(b);
  if (la < lb) return 0;
  for (size_t shift = la - lb + 1; shift-- > 0;) {
    std::vector<uint32_t> s = ShiftedLeft(b, shift);
    if (CompareMagnitude(a, s) >= 0) {
      a = SubtractMagnitudes(a, s);
      while (!a.empty() && a.back() == 0) a.pop_back();
      q |= uint64_t{1} << shift;
    }
  }
  return q;
}

// The decimal n/d·10^scale rounded once to 15 digits (d non-zero).
OBCD Rounded(const Big& n, const Big& d, int scale) {
  if (IsZero(n)) return StatDigit(0);
  // About 0.30103 decimal digits a bit: s makes the quotient 17 to 19 digits.
  const int digits = static_cast<int>((static_cast<double>(BitLength(n.limbs)) - BitLength(d.limbs)) * 0.30103);
  int s = 17 - digits;
  uint64_t q = 0;
  for (;;) {
    std::vector<uint32_t> num = n.limbs, den = d.limbs;
    if (s >= 0)
      num = Multiply(Big{num, false}, PowerOfTen(s)).limbs;
    else
      den = Multiply(Big{den, false}, PowerOfTen(-s)).limbs;
    if (BitLength(num) > BitLength(den) + 63) {
      --s;
      continue;
    }
    q = SmallQuotient(num, den);
    if (q < 10000000000000000ULL) {
      ++s;
      continue;
    }
    break;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%s%lluE%d", n.negative != d.negative ? "-" : "", static_cast<unsigned long long>(q),
                scale - s);
  OBCD out{};
  if (!BcdFromDecimalText(text, &out)) BcdSetError(kStatCalculation, &out);
  return out;
}

// A finite decimal as digits·10^exponent: the digits a whole number of at
// most 15 digits, the exponent that of the last digit.
struct Scaled {
  uint64_t digits = 0;
  int exponent = 0;
  bool negative = false;
};

Scaled Split(const OBCD& x) {
  Scaled s;
  OBCD copy = x;
  if (BcdTestZero(&copy) == 1) return s;
  uint64_t digits = x.b[0] & 0x0F;
  for (int i = 1; i <= 7; ++i) digits = digits * 100 + (x.b[i] >> 4) * 10 + (x.b[i] & 0x0F);
  int exponent = BcdGetExponent(&x) - 14;
  while (digits % 10 == 0) {
    digits /= 10;
    ++exponent;
  }
  s.digits = digits;
  s.exponent = exponent;
  s.negative = BcdSign(&copy) == kBcdRelLess;
  return s;
}

int DigitCount(uint64_t v) {
  int count = 1;
  for (; v >= 10; v /= 10) ++count;
  return count;
}

// The values as integers on the common scale 10^exponent (that of the
// smallest last digit among them); false when the largest would have more
// than kMostDigits digits.
bool ToIntegers(const OBCD* values, uint16_t n, std::vector<Big>* out, int* exponent) {
  std::vector<Scaled> parts(n);
  int low = 0, high = 0;
  bool any = false;
  for (uint16_t i = 0; i < n; ++i) {
    parts[i] = Split(values[i]);
    if (parts[i].digits == 0) continue;
    int top = parts[i].exponent + DigitCount(parts[i].digits);
    low = any ? std::min(low, parts[i].exponent) : parts[i].exponent;
    high = any ? std::max(high, top) : top;
    any = true;
  }
  if (high - low > kMostDigits) return false;
  *exponent = low;
  out->assign(n, Big{});
  for (uint16_t i = 0; i < n; ++i) {
    if (parts[i].digits == 0) continue;
    Big v = Multiply(FromUnsigned(parts[i].digits), PowerOfTen(parts[i].exponent - low));
    v.negative = parts[i].negative;
    (*out)[i] = v;
  }
  return true;
}

// det of the size x size matrix a (row-major), by expansion over subsets of
// columns: minor[mask] is the determinant of the first popcount(mask) rows
// on the columns in mask.
Big Determinant(const std::vector<Big>& a, int size) {
  std::vector<Big> minor(size_t{1} << size);
  minor[0] = FromUnsigned(1);
  for (uint32_t mask = 1; mask < (1u << size); ++mask) {
    const int row = __builtin_popcount(mask) - 1;
    Big sum;
    int sign = 0;  // the sign of column c's term: (-1)^(columns of mask above c)
    for (int c = size - 1; c >= 0; --c) {
      if ((mask & (1u << c)) == 0) continue;
      const Big& rest = minor[mask & ~(1u << c)];
      if (!IsZero(rest) && !IsZero(a[row * size + c])) {
        Big term = Multiply(a[row * size + c], rest);
        sum = sign % 2 == 0 ? Add(sum, term) : Subtract(sum, term);
      }
      ++sign;
    }
    minor[mask] = sum;
  }
  return minor[(size_t{1} << size) - 1];
}

uint64_t Binomial(int k, int j) {
  uint64_t r = 1;
  for (int i = 1; i <= j; ++i) r = r * static_cast<uint64_t>(k - j + i) / static_cast<uint64_t>(i);
  return r;
}

}  // namespace

uint16_t StatExactPolynomialFit(const OBCD* xs, const OBCD* ys, const OBCD* fs, uint16_t n, int d, const OBCD& m,
                                const OBCD& ymin, StatExactFit* fit) {
  std::vector<Big> x, y, f;
  int ex = 0, ey = 0, ef = 0;
  std::vector<OBCD> withYmin(ys, ys + n);
  withYmin.push_back(ymin);
  std::vector<OBCD> withM(xs, xs + n);
  withM.push_back(m);
  if (!ToIntegers(withM.data(), static_cast<uint16_t>(n + 1), &x, &ex) ||
      !ToIntegers(withYmin.data(), static_cast<uint16_t>(n + 1), &y, &ey))
    return kStatExactTooWide;
  if (fs != nullptr && !ToIntegers(fs, n, &f, &ef)) return kStatExactTooWide;
  const int size = d + 1;
  // Power sums S_p = sum f X^p (p = 0..2d) and T_j = sum f X^j Y.
  std::vector<Big> sums(2 * d + 1), rhs(size);
  for (uint16_t i = 0; i < n; ++i) {
    Big power = fs != nullptr ? f[i] : FromUnsigned(1);
    if (IsZero(power)) continue;
    for (int p = 0; p <= 2 * d; ++p) {
      sums[p] = Add(sums[p], power);
      if (p < size) rhs[p] = Add(rhs[p], Multiply(power, y[i]));
      power = Multiply(power, x[i]);
    }
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  std::vector<Big> a(size * size);
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) a[r * size + c] = sums[r + c];
  const Big det = Determinant(a, size);
  if (IsZero(det)) return kStatCalculation;
  // Cramer's rule: the coefficient of X^k is N_k/det.
  std::vector<Big> numerators(size);
  for (int k = 0; k < size; ++k) {
    std::vector<Big> replaced = a;
    for (int r = 0; r < size; ++r) replaced[r * size + k] = rhs[r];
    numerators[k] = Determinant(replaced, size);
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  // y = sum (N_k/det)·X^k·10^ey with x = X·10^ex: the coefficient of x^k is
  // N_k/det·10^(ey - k·ex).
  for (int k = 0; k < size; ++k) fit->expanded[d - k] = Rounded(numerators[k], det, ey - k * ex);
  // About m = M·10^ex: the coefficient of (X - M)^j is sum over k >= j of
  // C(k, j) N_k M^(k - j)/det, less Ymin on the constant.
  const Big& big_m = x[n];
  for (int j = 0; j < size; ++j) {
    Big sum, power = FromUnsigned(1);
    for (int k = j; k < size; ++k) {
      sum = Add(sum, Multiply(Multiply(numerators[k], power), FromUnsigned(Binomial(k, j))));
      power = Multiply(power, big_m);
    }
    if (j == 0) sum = Subtract(sum, Multiply(y[n], det));
    fit->shifted[j] = Rounded(sum, det, ey - j * ex);
  }
  return kStatOk;
}
