#include "testing/cas_trees.h"

#include <cstring>

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "testing/bcd_literals.h"

namespace qvtest {

CasNode* Int(int32_t v) { return CasNewIntegerFromInt32(v); }
CasNode* Real(const char* text) { return CasNewReal(Num(text)); }
CasNode* Var(const char* name) { return CasNewVariable(name); }

CasNode* Frac(int32_t n, int32_t d) {
  CasNode* f = CasNewBinaryConstant(kOpFraction, Int(n), Int(d));
  f->flags |= kCasFinal;
  return f;
}

CasNode* Node(uint8_t opcode, std::initializer_list<CasNode*> args) {
  CasNode* n = CasNewNode(opcode, 0);
  for (CasNode* a : args) CasAppendArg(n, a);
  return CasUpdateConstantFlag(n);
}

CasNode* Sum(std::initializer_list<CasNode*> args) { return Node(kOpSum, args); }
CasNode* Prod(std::initializer_list<CasNode*> args) { return Node(kOpProduct, args); }
CasNode* Pow(CasNode* base, CasNode* exponent) { return Node(kOpPower, {base, exponent}); }
CasNode* List(std::initializer_list<CasNode*> items) { return Node(kOpList, items); }

namespace {

std::string Integer(const CasNode* n) {
  BigInt* b = BigIntCopy(CasIntegerValue(n));
  bool negative = BigIntIsNegative(b);
  CasCountedText* t = BigIntToCountedDecimal(b);
  std::string text(reinterpret_cast<const char*>(CasCountedBytes(t)), t->length);
  return negative ? "-" + text : text;
}

std::string Args(const CasNode* n, const char* separator) {
  std::string out;
  if (n->count == 0) return out;
  out = Show(CasFirstArg(n));
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) out += separator + Show(CasCellItem(c));
  return out;
}

}  // namespace

std::string Show(const CasNode* t) {
  if (t == nullptr) return "null";
  switch (t->opcode) {
    case kOpInteger:
      return Integer(t);
    case kOpReal:
      return Text(CasRealValue(t));
    case kOpVariable: {
      char name[9] = {};
      std::memcpy(name, CasVariableName(t), 8);
      return name;
    }
    case kOpString:
      return std::string("\"") + (CasStringText(t) != nullptr ? CasStringText(t) : "") + "\"";
    case kOpFraction:
      return Args(t, "/");
    case kOpComplex:
      return "(" + Args(t, "+") + "*i)";
    case kOpPi:
      return "pi";
    case kOpEuler:
      return "e";
    case kOpSum:
      return "(" + Args(t, "+") + ")";
    case kOpProduct:
      return "(" + Args(t, "*") + ")";
    case kOpPower:
      return "(" + Args(t, "^") + ")";
    case kOpResultWord:
      return "word(" + Args(t, ",") + ")";
    case kOpInfinity:
      return "inf(" + Args(t, ",") + ")";
    default:
      break;
  }
  static const char* const kTrig[] = {"sin", "cos", "tan", "asin", "acos", "atan"};
  std::string name = t->opcode >= kOpSin && t->opcode <= kOpArcTan ? kTrig[t->opcode - kOpSin] : "op" + std::to_string(t->opcode);
  return name + "(" + Args(t, ",") + ")";
}

}  // namespace qvtest
