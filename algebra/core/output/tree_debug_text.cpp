#include "algebra/core/output/tree_debug_text.h"

#include <cstdio>
#include <cstring>

#include "algebra/core/input/command_names.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/numbers/bigint.h"
#include "algebra/numbers/bigint_text.h"
#include "numbers/obcd_text.h"

namespace {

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
    case 5: return "frac";
    case 6: return "cplx";
    case 7: return "list";
    case 8: return "pi";
    case 9: return "e";
    case 11: return "inf";
    case 12: return "*";
    case 13: return "+";
    case 14: return "^";
    case 33: return "!";
    case 43: return "ans";
    case 70: return "=";
    case 71: return "<";
    case 72: return ">";
    case 73: return "<=";
    case 74: return ">=";
    case 75: return "and";
    case 76: return "or";
    case 78: return "xor";
    case 79: return "with";
    case 86: return "args";
    case 89: return "held";
    case 93: return "'";
    case 94: return "''";
    case 95: return "'''";
    case 116: return "bind";
    case 117: return "scope";
    case 120: return "neg";
    case 121: return "sub";
    case 122: return "div";
    case 129: return "mat";
    case 174: return "!=";
    case 184: return "deg";
    case 185: return "rad";
    case 198: return "%";
    case 213: return "text";
    case 220: return "done";
    case 236: return "store";
    case 255: return "call";
    default: return nullptr;
  }
}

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
      BigInt* b = BigIntCopy(CasIntegerValue(t));
      const bool negative = BigIntIsNegative(b);
      CasCountedText* digits = BigIntToCountedDecimal(b);
      std::string out(reinterpret_cast<const char*>(CasCountedBytes(digits)), digits->length);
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
  if (t->count > 0) {
    out += Text(CasFirstArg(t));
    for (const CasArgCell* c = t->count > 1 ? CasRestCells(t) : nullptr; c != nullptr; c = CasCellNext(c))
      out += "," + Text(CasCellItem(c));
  }
  return out + ')';
}

}  // namespace

std::string CasTreeDebugText(const CasNode* tree) { return Text(tree); }
