// Leaf constructors: integers, reals, variables and strings.
#include <cstring>

#include "algebra/core/tree/constants.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_real.h"
#include "numbers/obcd.h"

namespace {

// Takes ownership of b: it ends up either freed here or hung in the new node, so a caller must not
// touch it afterwards. State 4 is the overflow case, and any other special value becomes the
// undefined word.
CasNode* IntegerNode(BigInt* b, bool raiseOverflow) {
  if (BigIntIsSpecial(b)) {
    // The state is read before the free, since b is gone after it.
    bool overflow = BigIntState(b) == 4;
    BigIntFree(b);
    if (!overflow) return CasNewResultWord(kCasResultUndefined);
    if (raiseOverflow) CasRaiseError(kCasErrOverflow);
    return CasNewResultWord(kCasErrOverflow);
  }
  // An integer node's count holds the length of its BigInt, not a number of arguments, so code
  // that walks arguments by count has to check the opcode first.
  CasNode* n = CasNewNode(kOpInteger, b->length);
  n->first = CasRefOf(b);
  n->flags = kCasFinal | kCasConstant;
  return n;
}

char* DupBytes(const char* s, size_t length) {
  // Empty text is stored as a null pointer, so a string node whose text is null stands for the
  // empty string.
  if (length == 0) return nullptr;
  auto* copy = static_cast<char*>(CasAlloc(static_cast<uint32_t>(length + 1)));
  std::memcpy(copy, s, length);
  // The terminator is written separately because the source need not end at length: for quoted
  // text the closing quote follows there.
  copy[length] = '\0';
  return copy;
}

CasNode* StringNode(const char* s, size_t length) {
  CasNode* n = CasNewNode(kOpString, 0);
  n->flags = kCasFinal;
  n->first = CasRefOf(DupBytes(s, length));
  return n;
}

}  // namespace

CasNode* CasNewIntegerNode(BigInt* b) { return IntegerNode(b, true); }
CasNode* CasNewIntegerNodeOrWord(BigInt* b) { return IntegerNode(b, false); }
CasNode* CasNewIntegerCopy(const BigInt* b) { return CasNewIntegerNode(BigIntCopy(b)); }
CasNode* CasNewIntegerFromByte(uint8_t v) { return CasNewIntegerNode(BigIntFromByte(v)); }
CasNode* CasNewInteger(int32_t v) { return CasNewIntegerNode(BigIntFromInt16(v)); }
CasNode* CasNewIntegerFromInt32(int32_t v) { return CasNewIntegerNode(BigIntFromInt32(v)); }

CasNode* CasNewIntegerFromReal(const OBCD& x) {
  int16_t small = 0;
  // small holds a usable value only when the conversion answers 0; other decimals take the path
  // through BigIntFromReal.
  if (BcdToInt16(&x, &small) == 0) return CasNewInteger(small);
  return CasNewIntegerNode(BigIntFromReal(x));
}

CasNode* CasNewReal(const OBCD& x) {
  // The answer need not be a real node: truth values, infinities and errors come back as other
  // nodes, so callers have to look at the opcode before they read a decimal from it.
  switch (BcdClassify(&x)) {
    case kBcdClassFinite: {
      CasNode* n = CasNewNode(kOpReal, 0);
      n->flags = kCasFinal | kCasConstant;
      CasSetRealValue(n, x);
      return n;
    }
    case kBcdClassTrue:
      return CasNewResultWord(kCasResultTrue);
    case kBcdClassFalse:
      return CasNewResultWord(kCasResultFalse);
    case kBcdClassPlusInfinity:
      return CasPlusInfinity();
    case kBcdClassMinusInfinity:
      return CasMinusInfinity();
    case kBcdClassError: {
      uint16_t code = BcdErrorCode(&x);
      // Codes 0, 3 and 31 share one error word; another code, say 5, is passed on unchanged.
      return CasNewResultWord(code == 0 || code == 3 || code == 31 ? kCasErrInvalidVariableReference : code);
    }
    default:
      return CasNewResultWord(kCasResultUndefined);
  }
}

CasNode* CasNewComplexReal(const OBCD& re, const OBCD& im) {
  // Building the real part in its own statement fixes the order, which C++ leaves open between the
  // arguments of one call. Either part can be a result word if its decimal is no finite number.
  CasNode* a = CasNewReal(re);
  return CasNewBinary(kOpComplex, a, CasNewReal(im));
}

CasNode* CasNewVariable(const char* name) {
  CasNode* n = CasNewNode(kOpVariable, 0);
  uint8_t* bytes = CasVariableName(n);
  // At most 8 bytes are kept and no terminator is written, so "abcdefghij" becomes "abcdefgh" and
  // readers must stop at 8 bytes. A null name writes nothing.
  for (int i = 0; name != nullptr && i < 8 && name[i] != '\0'; ++i) bytes[i] = static_cast<uint8_t>(name[i]);
  return n;
}

CasNode* CasNewVariableChar(char c) {
  const char name[2] = {c, '\0'};
  return CasNewVariable(name);
}

CasNode* CasNewVariableX() { return CasNewVariable("x"); }
CasNode* CasNewVariableY() { return CasNewVariable("y"); }

char* CasStrDup(const char* s) { return s != nullptr ? DupBytes(s, std::strlen(s)) : nullptr; }

CasNode* CasNewString(const char* s) { return s != nullptr ? StringNode(s, std::strlen(s)) : nullptr; }

CasNode* CasNewStringQuoted(const char* s) {
  if (s == nullptr) return nullptr;
  size_t length = std::strlen(s);
  if (s[0] != '"') return StringNode(s, length);
  // Drops the opening quote and the last character: "ab" with its quotes has length 4 and keeps 2
  // characters. A lone quote gives the empty string.
  return StringNode(s + 1, length >= 2 ? length - 2 : 0);
}

CasNode* CasNewStringCommand(const char* s) {
  CasNode* n = CasNewNode(kOpHeldName, 1);
  n->flags = kCasFinal;
  CasSetFirstArg(n, CasNewStringQuoted(s));
  return n;
}
