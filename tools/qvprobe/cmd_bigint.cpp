// `qvprobe bigint`: the algebra kernel's big-integer operations, one a line.
//
// Input lines: OP ARG... with signed decimal integers. Ops:
//   add a b | sub a b | mul a b | divmod a b | pow a e | fact n | binom n k
//   neg a | abs a | double a | halve a | cmp a b | cmpmag a b | cmpint32 a v
//   toint16 a | toint32 a | bit a i | mulbyte a v | divbyte a v
//   text a (printed through the output buffer) | len a | fromtext DIGITS
//   gcd a b | xgcd a b (a, b non-zero) | ratnorm n d | ratadd a b c d
//   ratmul a b c d | ratcmp a b c d
//   mod a m | smod a m (a in [0, m)) | addmod a b m | submod a b m
//   mulmod a b m | invmod a m | add16 a b p | sub16 a b p | mul16 a b p
//   reduce16 a m | inverse16 a p (16-bit residues)
//   factor n (trial division past the prime table) | isqrt n
// Output, one line each: the result as decimal text, "overflow" for a value
// in the overflow state, "error=N" for a raised kernel error, "q r" for
// divmod and divbyte, "g u v" for xgcd, "n d" for the fraction operations,
// "bad line" for a line that cannot be read; blank lines print nothing.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/integer_factors.h"
#include "algebra/numbers/modular/modular_arithmetic.h"
#include "algebra/polynomial/terms/exact_fraction.h"
#include "algebra/polynomial/terms/integer_gcd.h"
#include "platform/host_arena.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

bool IsInteger(const std::string& s) {
  size_t i = s.size() > 1 && s[0] == '-' ? 1 : 0;
  if (i >= s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

BigInt* Parse(const std::string& s) {
  bool negative = s[0] == '-';
  BigInt* b = BigIntFromDecimalText(s.c_str() + (negative ? 1 : 0));
  return negative ? BigIntNegate(b) : b;
}

std::string Show(BigInt* b) {
  if (BigIntIsSpecial(b)) return BigIntState(b) == 4 ? "overflow" : "special";
  bool negative = BigIntIsNegative(b);
  CasCountedText* t = BigIntToCountedDecimal(b);
  std::string text(reinterpret_cast<const char*>(CasCountedBytes(t)), t->length);
  return negative ? "-" + text : text;
}

std::string Run(const std::vector<std::string>& w) {
  const std::string& op = w[0];
  auto n = [&](size_t i) { return Parse(w[i]); };
  auto num = [&](size_t i) { return std::stoll(w[i]); };
  if (op == "add") return Show(BigIntAdd(n(1), n(2)));
  if (op == "sub") return Show(BigIntSubtract(n(1), n(2)));
  if (op == "mul") return Show(BigIntMultiply(n(1), n(2)));
  if (op == "divmod") {
    BigInt* r = nullptr;
    BigInt* q = BigIntDivMod(n(1), n(2), &r);
    std::string qs = Show(q);
    return qs + " " + Show(r);
  }
  if (op == "pow") return Show(BigIntPower(n(1), n(2)));
  if (op == "fact") return Show(BigIntFactorial(n(1)));
  if (op == "binom") return Show(BigIntBinomial(n(1), n(2)));
  if (op == "neg") return Show(BigIntNegate(n(1)));
  if (op == "abs") return Show(BigIntAbs(n(1)));
  if (op == "double") return Show(BigIntDouble(n(1)));
  if (op == "halve") return Show(BigIntHalve(n(1)));
  if (op == "cmp") return std::to_string(BigIntCompare(n(1), n(2)));
  if (op == "cmpmag") return std::to_string(BigIntCompareMagnitude(n(1), n(2)));
  if (op == "cmpint32") return std::to_string(BigIntCompareInt32(n(1), static_cast<int32_t>(num(2))));
  if (op == "toint16") return std::to_string(BigIntToInt16(n(1)));
  if (op == "toint32") return std::to_string(BigIntToInt32(n(1)));
  if (op == "bit") return std::to_string(BigIntTestBit(n(1), static_cast<uint32_t>(num(2))));
  if (op == "mulbyte") return Show(BigIntMultiplyByte(n(1), static_cast<uint8_t>(num(2))));
  if (op == "divbyte") {
    uint8_t r = 0;
    std::string q = Show(BigIntDivideByByte(n(1), static_cast<uint8_t>(num(2)), &r));
    return q + " " + std::to_string(r);
  }
  if (op == "text") {
    CasOutSetCount(0);
    char* start = CasOutputBuffer();
    BigIntAppendText(n(1), start);
    return start;
  }
  if (op == "len") return std::to_string(BigIntDecimalLength(n(1)));
  if (op == "fromtext") return Show(BigIntFromDecimalText(w[1].c_str()));
  if (op == "gcd") return Show(BigIntGcd(n(1), n(2)));
  if (op == "xgcd") {
    BigInt* u = nullptr;
    BigInt* v = nullptr;
    std::string g = Show(BigIntExtendedGcd(n(1), n(2), &u, &v));
    std::string us = Show(u);
    return g + " " + us + " " + Show(v);
  }
  if (op == "mod") return Show(BigIntMod(n(1), n(2)));
  if (op == "smod") return Show(BigIntModSymmetric(n(1), n(2)));
  if (op == "addmod") return Show(BigIntModAdd(n(1), n(2), n(3)));
  if (op == "submod") return Show(BigIntModSub(n(1), n(2), n(3)));
  if (op == "mulmod") return Show(BigIntModMul(n(1), n(2), n(3)));
  if (op == "invmod") return Show(BigIntModInverse(n(1), n(2)));
  if (op == "factor") {
    BigInt* value = n(1);
    CasNode* list = CasFactorBeyondTable(value);
    BigIntFree(value);
    std::string text;
    for (uint16_t i = 0; i < list->count; ++i) {
      CasNode* pair = CasGetArg(list, i);
      text += (i > 0 ? " " : "") + Show(BigIntCopy(CasIntegerValue(CasFirstArg(pair)))) + "^" +
              Show(BigIntCopy(CasIntegerValue(CasLastArg(pair))));
    }
    return text.empty() ? "1" : text;
  }
  if (op == "isqrt") {
    BigInt* value = n(1);
    uint32_t status = 0;
    BigInt* root = CasIntegerSqrtFloor(value, &status);
    BigIntFree(value);
    return status != 0 ? "status=" + std::to_string(status) : Show(root);
  }
  auto i16 = [&](size_t i) { return static_cast<int16_t>(num(i)); };
  if (op.size() > 2 && op.compare(op.size() - 2, 2, "16") == 0) {
    for (size_t i = 1; i < w.size(); ++i)
      if (w[i].size() > 6 || num(i) < -32768 || num(i) > 32767) return "bad line";
    if (num(w.size() - 1) < 1) return "bad line";  // the modulus
  }
  if (op == "add16") return std::to_string(ModAdd16(i16(1), i16(2), i16(3)));
  if (op == "sub16") return std::to_string(ModSub16(i16(1), i16(2), i16(3)));
  if (op == "mul16") return std::to_string(ModMul16(i16(1), i16(2), i16(3)));
  if (op == "reduce16") return std::to_string(ModReduce16(i16(1), i16(2)));
  if (op == "inverse16") return std::to_string(ModInverse16(i16(1), i16(2)));
  BigInt* outN = nullptr;
  BigInt* outD = nullptr;
  if (op == "ratnorm") {
    CasRatNormalize(n(1), n(2), &outN, &outD);
  } else if (op == "ratadd") {
    CasRatAdd(n(1), n(2), n(3), n(4), &outN, &outD);
  } else if (op == "ratmul") {
    CasRatMultiply(n(1), n(2), n(3), n(4), &outN, &outD);
  } else if (op == "ratcmp") {
    BigInt *a = n(1), *b = n(2), *c = n(3), *d = n(4);
    return std::to_string(CasRatCompare(a, b, c, d));
  } else {
    return "bad line";
  }
  std::string numerator = Show(outN);
  return numerator + " " + Show(outD);
}

size_t Arity(const std::string& op) {
  static const char* const kOne[] = {"neg", "abs", "double", "halve", "toint16", "toint32", "text", "len", "fact", "fromtext", "factor", "isqrt"};
  for (const char* one : kOne)
    if (op == one) return 1;
  if (op == "ratadd" || op == "ratmul" || op == "ratcmp") return 4;
  static const char* const kThree[] = {"addmod", "submod", "mulmod", "add16", "sub16", "mul16"};
  for (const char* three : kThree)
    if (op == three) return 3;
  return 2;
}

int RunBigint(const std::vector<std::string>&) {
  CasForgetArena();
  if (platform::HostAllocAlgebraArena() == nullptr) {
    std::fprintf(stderr, "qvprobe bigint: no arena\n");
    return 1;
  }
  int code = CasGuard([] {
    AlgebraHeap();
    CasHeapReset();
  });
  if (code != 0 || CasOutputOpen() == 0) return 1;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) continue;  // blank lines are skipped, as by the other line readers
    bool ok = words.size() == Arity(words[0]) + 1;
    for (size_t i = 1; ok && i < words.size(); ++i) ok = words[0] == "fromtext" || IsInteger(words[i]);
    if (!ok) {
      std::puts("bad line");
      continue;
    }
    CasHeapReset();
    std::string result;
    code = CasGuard([&] { result = Run(words); });
    if (code != 0) result = "error=" + std::to_string(code);
    std::puts(result.c_str());
  }
  CasOutputClose();
  CasReleaseArena();
  return 0;
}

}  // namespace

QVPROBE_COMMAND(bigint, "bigint", "(reads OP ARG... lines: add sub mul divmod pow fact binom ...)", RunBigint);
