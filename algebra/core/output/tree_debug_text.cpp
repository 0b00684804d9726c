/*
 * Turns an expression tree into one line of text by recursive descent. The entry function hands
 * the root to Text, which writes leaves directly and builds other nodes from a name and bracketed
 * arguments, calling itself for the arguments. Names come from NameOf, which asks SymbolOf first
 * and searches the command table only when there is no symbol. Variable names, strings and command
 * names pass through Escaped, so their bytes stay printable. The tree is only read.
 */
#include "algebra/core/output/tree_debug_text.h"

#include <cstdio>
#include <cstring>

#include "algebra/core/input/command_names.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "numbers/obcd_text.h"

namespace {

// Stops at length or at the first NUL, whichever comes first, so it takes fixed-width names that
// may lack a terminator. The backslash is escaped too, as \x5C, so that a literal one cannot be
// mistaken for the start of an escape.
std::string Escaped(const char* text, size_t length) {
  std::string out;
  for (size_t i = 0; i < length && text[i] != '\0'; ++i) {
    auto b = static_cast<uint8_t>(text[i]);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out += static_cast<char>(b);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

const char* SymbolOf(uint8_t op) {
  switch (op) {
    case kOpFraction: return "frac";
    case kOpComplex: return "cplx";
    case kOpList: return "list";
    case kOpPi: return "pi";
    case kOpEuler: return "e";
    case kOpInfinity: return "inf";
    case kOpProduct: return "*";
    case kOpSum: return "+";
    case kOpPower: return "^";
    case kOpFactorial: return "!";
    case kOpAns: return "ans";
    case kOpEqual: return "=";
    case kOpLess: return "<";
    case kOpGreater: return ">";
    case kOpLessEqual: return "<=";
    case kOpGreaterEqual: return ">=";
    case kOpAnd: return "and";
    case kOpOr: return "or";
    case kOpXor: return "xor";
    case kOpWith: return "with";
    case kOpArgumentList: return "args";
    case kOpHeld: return "held";
    case kOpPrime1: return "'";
    case kOpPrime2: return "''";
    case kOpPrime3: return "'''";
    case kOpBindScope: return "bind";
    case kOpReleaseScope: return "scope";
    case kOpNegation: return "neg";
    case kOpSubtraction: return "sub";
    case kOpDivision: return "div";
    case kOpMatrix: return "mat";
    case kOpNotEqual: return "!=";
    case kOpDegreeMark: return "deg";
    case kOpRadianMark: return "rad";
    case kOpPercentSign: return "%";
    case kOpHeldName: return "text";
    case kOpDone: return "done";
    case kOpStore: return "store";
    case kOpUserFunction: return "call";
    default: return nullptr;
  }
}

// The first table row with a matching opcode wins. An opcode found in neither place still gets a
// distinct name, for example op200 for opcode 200.
std::string NameOf(uint8_t op) {
  if (const char* symbol = SymbolOf(op)) return symbol;
  const CasNameRow* table = CasCommandNameTable();
  for (uint32_t i = 0; i < kCasCommandNameCount; ++i)
    if (table[i].opcode == op) return Escaped(table[i].name, std::strlen(table[i].name));
  return "op" + std::to_string(op);
}

std::string Text(const CasNode* t) {
  CasDepthGuard depth;
  if (t == nullptr) return "null";
  switch (t->opcode) {
    case kOpInteger: {
      // The conversion works on a copy, and the sign is read before it because b is not touched
      // afterwards. The minus is put in front by hand: -12 becomes the digits 12, then "-12". The
      // digits are freed only after out holds its own copy.
      BigInt* b = BigIntCopy(CasIntegerValue(t));
      const bool negative = BigIntIsNegative(b);
      CasCountedText* digits = BigIntToCountedDecimal(b);
      std::string out(reinterpret_cast<const char*>(CasCountedBytes(digits)), digits->length);
      CasFree(digits);
      return negative ? "-" + out : out;
    }
    case kOpReal: {
      OBCD v = CasRealValue(t);
      char text[48];
      BcdToText(&v, text, sizeof text);
      return text;
    }
    case kOpVariable:
      return Escaped(reinterpret_cast<const char*>(CasVariableName(t)), 8);
    case kOpString: {
      const char* s = CasStringText(t);
      return "\"" + (s != nullptr ? Escaped(s, std::strlen(s)) : std::string()) + "\"";
    }
    default:
      break;
  }
  std::string out = t->opcode == kOpResultWord ? std::string("word") : NameOf(t->opcode);
  out += '(';
  // The first argument sits in the node itself and the others in a chain of cells, which is asked
  // for only when count exceeds 1. A sum of a, b and c gives +(a,b,c), and a node without
  // arguments gives empty brackets.
  if (t->count > 0) {
    out += Text(CasFirstArg(t));
    for (const CasArgCell* c = t->count > 1 ? CasRestCells(t) : nullptr; c != nullptr; c = CasCellNext(c))
      out += "," + Text(CasCellItem(c));
  }
  return out + ')';
}

}  // namespace

std::string CasTreeDebugText(const CasNode* tree) { return Text(tree); }
