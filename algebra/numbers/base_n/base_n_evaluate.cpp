// The Base-N evaluator: a rewritten text read strictly from left to right
// with an accumulator and a pending operator on the kernel's big integers,
// recursing into parentheses (under the kernel's depth guard); and the
// Main application's entry around rewriter and evaluator.
#include <cctype>
#include <cstring>
#include <string>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/variables/variable_images.h"
#include "algebra/numbers/base_n/base_n.h"

namespace {

// Ignores the case of the text, but word itself must be in lower case. Only a prefix is compared,
// and n bounds the reading because s may be a slice of a longer text.
bool StartsWord(const char* s, size_t n, const char* word) {
  const size_t k = std::strlen(word);
  if (k > n) return false;
  for (size_t i = 0; i < k; ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
  return true;
}

// Letters count as 99 and so fail for the bases used here. An empty string is refused, which keeps
// a lone b or d in base 16 a digit.
bool AllDigitsBelow(const std::string& digits, int base) {
  if (digits.empty()) return false;
  for (char c : digits) {
    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 99;
    if (d >= base) return false;
  }
  return true;
}

// A decimal number from 2 to 16, or 0.
int SmallBase(const std::string& text) {
  // Two characters are enough for 16, and the limit also keeps v below 100.
  if (text.empty() || text.size() > 2) return 0;
  int v = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    v = v * 10 + (c - '0');
  }
  return v >= 2 && v <= 16 ? v : 0;
}

// Gives callers a zero they own, so a failure still returns a value that can be freed. Operands
// held by the caller must be freed before or after it.
BigInt* Failed(int* code, int value) {
  *code = value;
  return BigIntFromByte(0);
}

// A literal in the current base or the base its suffix names.
BigInt* ReadLiteral(const std::string& literal, int base, int* code) {
  if (!literal.empty()) {
    // In base 16, 1b is binary 1 because 1 is a binary digit, whereas 2b stays hexadecimal and
    // gives 43.
    const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(literal.back())));
    const std::string digits = literal.substr(0, literal.size() - 1);
    int suffixBase = last == 'b' ? 2 : last == 'o' ? 8 : last == 'd' ? 10 : last == 'h' ? 16 : 0;
    // In base 16 a final b or d is a digit unless what stands before it
    // reads in the base it would name.
    if (base == 16 && (suffixBase == 2 || suffixBase == 10) && !AllDigitsBelow(digits, suffixBase)) suffixBase = 0;
    if (suffixBase != 0) {
      if (digits.empty()) return Failed(code, kBaseNSyntax);
      base = suffixBase;
    }
  }
  // The literal is passed on with its suffix, which the readers accept for their own base.
  switch (base) {
    case 2: return BinLiteralToBigInt(literal.c_str(), code);
    case 8: return OctLiteralToBigInt(literal.c_str(), code);
    case 16: return HexLiteralToBigInt(literal.c_str(), code);
    default: return DecLiteralToBigInt(literal.c_str(), code);
  }
}

BigInt* Evaluate(const char* text, size_t n, int base, int* code, int* outputBase);

// baseConvert(value,from,to with an optional final parenthesis.
BigInt* Convert(const char* text, size_t n, int* code, int* outputBase) {
  // 12 is the length of "baseconvert(", which the caller has already matched, so n - 12 cannot
  // wrap round.
  std::string rest(text + 12, n - 12);
  if (!rest.empty() && rest.back() == ')') rest.pop_back();
  const size_t c1 = rest.find(',');
  // Without a first comma c2 becomes npos too, so the one check below covers both.
  const size_t c2 = c1 == std::string::npos ? c1 : rest.find(',', c1 + 1);
  if (c2 == std::string::npos) return Failed(code, kBaseNSyntax);
  const int from = SmallBase(rest.substr(c1 + 1, c2 - c1 - 1));
  // A further comma ends up in this last piece, where SmallBase rejects it as a non-digit.
  const int to = SmallBase(rest.substr(c2 + 1));
  if (from == 0 || to == 0) return Failed(code, kBaseNSyntax);
  BigInt* value = BaseDigitsToBigInt(rest.substr(0, c1).c_str(), from, code);
  // The output base is set only once the digits were read: baseConvert(ff,16,2) gives the value
  // 255 and output base 2.
  if (*code == 0) *outputBase = to;
  return value;
}

// The index of the parenthesis closing the one at open, or n.
size_t Matching(const char* s, size_t n, size_t open) {
  uint32_t depth = 0;
  for (size_t i = open; i < n; ++i) {
    if (s[i] == '(') ++depth;
    if (s[i] == ')' && --depth == 0) return i;
  }
  return n;
}

// There is no precedence here: 2+3*4 would give 20, so the text must already read 2+(3*4). The
// caller owns the returned value, also when *code is set.
BigInt* Evaluate(const char* text, size_t n, int base, int* code, int* outputBase) {
  // Both parentheses and ans recurse into this function, so each level is counted.
  CasDepthGuard depth;
  if (n > kBaseNTextLimit) return Failed(code, kBaseNNoMemory);
  if (StartsWord(text, n, "baseconvert(")) return Convert(text, n, code, outputBase);
  BigInt* accumulator = nullptr;
  BaseNOp pending = BaseNOp::kNone;
  size_t i = 0;
  while (true) {
    // An operand: a parenthesis, not(...), ans or a literal.
    BigInt* operand = nullptr;
    // Tells a missing operand from a written 0. A leading minus works through it: -5 reads an
    // empty operand as 0, then subtracts 5.
    bool empty = false;
    bool negateNot = false;
    if (StartsWord(text + i, n - i, "not(")) {
      negateNot = true;
      // Steps over the three letters only, so that the parenthesis branch below finds its opening
      // one at i.
      i += 3;
    }
    if (i < n && text[i] == '(') {
      const size_t close = Matching(text, n, i);
      if (close == n) {
        if (accumulator != nullptr) BigIntFree(accumulator);
        return Failed(code, kBaseNSyntax);
      }
      operand = Evaluate(text + i + 1, close - i - 1, base, code, outputBase);
      i = close + 1;
    } else if (negateNot) {
      *code = kBaseNSyntax;
    } else if (StartsWord(text + i, n - i, "ans")) {
      std::string answer(kCasAnswerTextLimit + 1, '\0');
      if (CasReadAnswerText(answer.data()) != 0) answer[0] = '\0';
      // Only the text itself is kept while the answer's value is worked out.
      answer.resize(std::strlen(answer.c_str()));
      answer.shrink_to_fit();
      // The answer text goes straight to the evaluator, not through BaseNRewrite, and is read in
      // the current base.
      operand = Evaluate(answer.c_str(), answer.size(), base, code, outputBase);
      i += 3;
    } else {
      // The run takes letters as well as digits, so a word operator must be set off from the
      // literal before it by a space or parenthesis; 5and3 would be one literal.
      std::string literal;
      while (i < n && std::isalnum(static_cast<unsigned char>(text[i]))) literal.push_back(text[i++]);
      empty = literal.empty();
      operand = empty ? BigIntFromByte(0) : ReadLiteral(literal, base, code);
    }
    if (*code != 0) {
      if (operand != nullptr) BigIntFree(operand);
      if (accumulator != nullptr) BigIntFree(accumulator);
      return BigIntFromByte(0);
    }
    // The complement is taken before the pending operator: in 6 and not(3) the operand becomes -4,
    // and the result is 4.
    if (negateNot) operand = BaseNApply(nullptr, operand, BaseNOp::kNot, code, false);
    // On the first pass pending is kNone, which makes the operand the accumulator.
    accumulator = BaseNApply(accumulator, operand, pending, code, empty);
    if (*code != 0) return accumulator;
    // An operator, or the end.
    while (i < n && text[i] == ' ') ++i;
    if (i >= n) return accumulator;
    switch (text[i]) {
      case '+': pending = BaseNOp::kAdd; break;
      case '-': pending = BaseNOp::kSubtract; break;
      case '*': pending = BaseNOp::kMultiply; break;
      case '/': pending = BaseNOp::kDivide; break;
      case '^': pending = BaseNOp::kPower; break;
      default:
        if (StartsWord(text + i, n - i, "and")) {
          pending = BaseNOp::kAnd;
          // Moves to the last letter of the word; the common step after the switch then passes it,
          // as it does a one-character operator.
          i += 2;
        } else if (StartsWord(text + i, n - i, "or")) {
          pending = BaseNOp::kOr;
          i += 1;
        } else if (StartsWord(text + i, n - i, "xor")) {
          pending = BaseNOp::kXor;
          i += 2;
        } else {
          BigIntFree(accumulator);
          return Failed(code, kBaseNSyntax);
        }
    }
    ++i;
    while (i < n && text[i] == ' ') ++i;
  }
}

}  // namespace

BigInt* BaseNApply(BigInt* accumulator, BigInt* operand, BaseNOp op, int* code, bool emptyOperand) {
  if (op == BaseNOp::kNone || op == BaseNOp::kNot) {
    if (accumulator != nullptr) BigIntFree(accumulator);
    // In two's complement not x is -x - 1, so 5 becomes -6.
    if (op == BaseNOp::kNot) operand = BigIntSubtractByte(BigIntNegate(operand), 1);
    return operand;
  }
  if (accumulator == nullptr) accumulator = BigIntFromByte(0);
  // A missing operand counts as 0 for plus and minus, while the other operators treat it as a
  // syntax error.
  const bool needsText = op != BaseNOp::kAdd && op != BaseNOp::kSubtract;
  if (needsText && emptyOperand) {
    BigIntFree(accumulator);
    BigIntFree(operand);
    return Failed(code, kBaseNSyntax);
  }
  BigInt* result = nullptr;
  switch (op) {
    case BaseNOp::kAdd: result = BigIntAdd(accumulator, operand); break;
    case BaseNOp::kSubtract: result = BigIntSubtract(accumulator, operand); break;
    case BaseNOp::kMultiply: result = BigIntMultiply(accumulator, operand); break;
    case BaseNOp::kDivide: {
      if (BigIntIsZero(operand)) {
        BigIntFree(accumulator);
        BigIntFree(operand);
        return Failed(code, kBaseNUndefined);
      }
      BigInt* remainder = nullptr;
      result = BigIntDivMod(accumulator, operand, &remainder);
      if (remainder != nullptr) BigIntFree(remainder);
      break;
    }
    case BaseNOp::kPower: {
      const bool zeroBase = BigIntIsZero(accumulator);
      if (zeroBase && BigIntIsZero(operand)) {
        BigIntFree(accumulator);
        BigIntFree(operand);
        return Failed(code, kBaseNUndefined);
      }
      // No fractions exist here: 2^-1 gives 0, the integer part of 1/2.
      if (BigIntIsNegative(operand)) {
        BigIntFree(accumulator);
        BigIntFree(operand);
        return BigIntFromByte(0);
      }
      // 0, 1 and -1 to any power; other bases pass 254 bytes long before
      // an exponent of 2,100, which the kernel's power need not reach.
      if (zeroBase || BigIntCompareMagnitudeU8(accumulator, 1) == 0) {
        // The lowest bit of the exponent settles the sign: (-1)^3 stays -1, (-1)^4 becomes 1. It
        // is read before the operand is freed.
        const bool odd = (BigIntMag(operand)[0] & 1) != 0;
        BigIntFree(operand);
        if (!zeroBase && BigIntIsNegative(accumulator) && !odd) accumulator = BigIntNegate(accumulator);
        return accumulator;
      }
      if (BigIntCompareMagnitudeU16(operand, 2100) == 1) {
        BigIntFree(accumulator);
        BigIntFree(operand);
        return Failed(code, kBaseNRange);
      }
      result = BigIntPower(accumulator, operand);
      break;
    }
    default: result = BigIntBitwise(accumulator, operand, op, code); break;
  }
  // A special value stands for no usable integer, so it is replaced by code 28. A code already set
  // by the bitwise step is kept.
  if (*code == 0 && BigIntIsSpecial(result)) {
    BigIntFree(result);
    return Failed(code, kBaseNRange);
  }
  return result;
}

BigInt* BaseNEvaluate(const char* text, int base, int* code, int* outputBase) {
  return Evaluate(text, std::strlen(text), base, code, outputBase);
}

int BaseNCalculate(const char* text, char* out, int base) {
  out[0] = '\0';
  // Read before the reset, so that it describes the caller's trap and not the state after it.
  const bool nested = CasTrapDepth() > 0;
  CasKernelReset();
  int code = kBaseNOk;
  // Declared outside the guard, like code, so that the text is still there once the guarded work
  // has ended.
  std::string result;
  const int raised = CasGuard([&] {
    std::string work = text;
    code = BaseNRewrite(work);
    if (code != kBaseNOk) return;
    int outputBase = 0;
    BigInt* value = BaseNEvaluate(work.c_str(), base, &code, &outputBase);
    // An outputBase still at 0 means that no baseConvert was evaluated, so the result gets the
    // current base and its suffix.
    if (code == kBaseNOk)
      code = outputBase != 0 ? BigIntToBaseText(value, result, outputBase)
                             : BigIntToBaseTextSuffixed(value, result, base);
  });
  // Runs after success and failure alike, and before an error is raised again, since the raise
  // would skip it.
  CasEndCalculationClearFlag();
  if (raised != 0) {
    // Inside an outer trap the error is passed on to it; at the outermost level the code is simply
    // returned.
    if (nested) CasRaiseError(static_cast<int16_t>(raised));
    return raised;
  }
  if (code == kBaseNUndefined) {
    std::strcpy(out, "Undefined");
    return kBaseNOk;
  }
  // The extra byte copies the terminator. On other failures out keeps the empty string written at
  // the start.
  if (code == kBaseNOk) std::memcpy(out, result.c_str(), result.size() + 1);
  return code;
}
