/*
 * Turns expression trees into calculator text by recursive descent. CasPrintNode chooses the
 * notation by opcode, and its helpers call back into it for operands; each takes the write
 * position and returns the new end, which the caller must carry on. Parentheses come from
 * comparing an operand's print level with the least level its place allows. Results are first
 * converted to a display form, with errors written as texts. A separate pass can instead put
 * grouping nodes into the tree. The output count is shared state, which CasPrint resets and
 * CasPrintLength saves and restores.
 */
#include "algebra/core/output/printer.h"

#include <cstring>

#include "algebra/core/output/assistant_display.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/output/opcode_name.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/kernel_real.h"

namespace {

// The first argument is stored apart and the others in a linked chain, so access is linear in i.
// Gives null for a null node, an index past count or a chain that ends early.
CasNode* Arg(const CasNode* n, uint32_t i) {
  if (n == nullptr || n->count <= i) return nullptr;
  if (i == 0) return CasFirstArg(n);
  const CasArgCell* c = CasRestCells(n);
  for (uint32_t k = 1; k < i && c != nullptr; ++k) c = CasCellNext(c);
  return c != nullptr ? CasCellItem(c) : nullptr;
}

// Visits the arguments in order. Opcodes below kOpFraction are treated as leaves, so passing a
// number, variable or string visits nothing.
template <class F>
void ForArgs(const CasNode* n, F f) {
  if (n == nullptr || n->opcode < kOpFraction || n->count == 0) return;
  f(CasFirstArg(n));
  if (n->count < 2) return;
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) f(CasCellItem(c));
}

// A higher level binds tighter; an operand below the level its place requires is put in
// parentheses.
uint32_t Precedence(const CasNode* n) { return CasPrintLevel(n); }

// Left and right operand precedence of an infix node.
void OperandPrecedence(const CasNode* n, uint32_t* left, uint32_t* right) {
  // The limits handed back are minimum levels: an operand below its side's limit gets parentheses.
  // A limit of 2 is stricter, as its users also wrap an operand of level 2 itself. The default of
  // 1 suits comma lists and relations.
  uint32_t p = Precedence(n);
  switch (n->opcode) {
    case kOpInteger: case kOpReal: case kOpFraction: case kOpProduct: case kOpSum:
    case kOpNegation:
      *left = *right = p;
      return;
    case kOpSubtraction:
      // What is subtracted keeps its parentheses when it is a sum or difference:
      // a-(b+c), x-(y-z).
      *left = p;
      *right = p + 1;
      return;
    case kOpDivision:
      *left = p;
      *right = 8;
      return;
    case kOpPower: case kOpDisplayPower: case kOpSquareRoot:
      *left = 9;
      *right = p;
      return;
    case kOpAnd: *left = *right = 3; return;
    case kOpOr: case kOpXor: *left = *right = 2; return;
    default: *left = *right = 1; return;
  }
}

char* Text(char* out, const char* text) { return CasOutAppendText(out, text); }
char* Char(char* out, char c) { return CasOutAppendChar(out, static_cast<uint8_t>(c)); }

char* PrintVariable(const CasNode* n, char* out) {
  char name[9];
  // The name field holds 8 bytes with no room promised for a terminator, so a full-length name
  // needs the ninth byte here.
  std::memcpy(name, CasVariableName(n), 8);
  name[8] = '\0';
  bool tokens = false;
  for (const char* p = name; *p != '\0'; ++p) tokens |= static_cast<uint8_t>(*p) >= 0xE0;
  if (tokens) {
    auto* text = static_cast<char*>(CasAlloc(kCasOutputBufferSize));
    uint32_t length = 0;
    // A return of 0 means the conversion worked. On failure the raw name is printed, and the heap
    // buffer is freed on both paths.
    if (DetokeniseText(reinterpret_cast<const uint8_t*>(name), text, &length) == 0) {
      out = Text(out, text);
      CasFree(text);
      return out;
    }
    CasFree(text);
  }
  return Text(out, name);
}

// Writes a+b*i in its own parentheses, so callers need not add any. Parts 3 and -2 give "(3-2*i)",
// 3 and -1 give "(3-i)", 0 and 1 give "(i)", and two integer zeros give "(0)". Both arguments must
// be present.
char* PrintComplex(CasNode* n, char* out) {
  CasNode* a = Arg(n, 0);
  CasNode* b = Arg(n, 1);
  out = Char(out, '(');
  // Only an exact integer 0 suppresses the real part; a floating 0 is still printed.
  bool realPart = !(a->opcode == kOpInteger && CasIsZero(a));
  CasNode* im = b;
  CasNode* made = nullptr;
  if (realPart) {
    out = CasPrintNode(a, out);
    if (!(b->opcode == kOpInteger && CasIsZero(b))) {
      bool negative = CasNumberSign(b) < 0;
      out = Char(out, negative ? '-' : '+');
      // The minus sign is already written, so the magnitude is printed from a negated copy. The
      // tree keeps its own value, and the copy is freed at the end; made stays null when no copy
      // was needed.
      if (negative) im = made = CasNegateNumber(CasCopyTree(b));
    }
  }
  if (CasIsZero(im)) {
    if (!realPart) out = Char(out, '0');
  } else {
    if (!(im->opcode == kOpInteger && CasIsOne(im))) {
      out = CasPrintNode(im, out);
      out = Char(out, '*');
    }
    out = Text(out, "\xEE\x01");
  }
  CasFreeTree(made);
  return Char(out, ')');
}

// Operands below level 9 are wrapped so that the suffix applies to the whole: a sum a+b prints as
// "(a+b)!". With no operand just the suffix appears.
char* PrintSuffixed(CasNode* n, char* out, const char* suffix) {
  CasNode* operand = Arg(n, 0);
  if (operand != nullptr) {
    out = Precedence(operand) < 9 ? CasPrintParenthesized(operand, out) : CasPrintNode(operand, out);
  }
  return Text(out, suffix);
}

// The fallback form, name(arguments). The separator comes from CasInfixText, which gives a comma
// for opcodes without an infix sign.
char* PrintGeneric(CasNode* n, char* out) {
  out = CasPrintOpcodeName(n, out);
  out = Char(out, '(');
  if (n->count > 0) out = CasPrintArgs(n, out);
  return Char(out, ')');
}

// Arguments joined by ",".
char* PrintJoined(const CasNode* list, char* out) {
  // Unlike CasPrintArgs this ignores the list's opcode: the separator is a comma whatever the node
  // is, and no argument gets added parentheses.
  bool first = true;
  ForArgs(list, [&](const CasNode* e) {
    if (!first) out = Char(out, ',');
    first = false;
    out = CasPrintNode(const_cast<CasNode*>(e), out);
  });
  return out;
}

// The first argument is an index into kNames and the second a node holding the real arguments, so
// selector 1 with 12 and 18 prints "iGcd(12,18)". The order of the table is therefore part of the
// tree format, and the range test must grow with it. A selector that is no number or out of range
// prints generically.
char* PrintIntegerFunction(CasNode* n, char* out) {
  static const char* const kNames[] = {"iMod", "iGcd", "iLcm", "isPrime", "randNorm", "randBin", "ncrln", "compToRect"};
  CasNode* selector = Arg(n, 0);
  if (selector == nullptr || (selector->opcode != kOpInteger && selector->opcode != kOpReal)) return PrintGeneric(n, out);
  int16_t s = CasNodeToInt16(selector);
  if (s < 0 || s > 7) return PrintGeneric(n, out);
  out = Text(out, kNames[s]);
  out = Char(out, '(');
  out = PrintJoined(Arg(n, 1), out);
  return Char(out, ')');
}

// The statistics and financial family: distribution functions by name with
// their values; the financial rows print generically until their printer
// rows arrive with the financial functions.
char* PrintFinance(CasNode* n, char* out) {
  static const char* const kCdf[] = {"chiCDf", "tCDf", "fCDf", "binomialCDf", "poissonCDf", "geoCDf",
                                     "normCDf", "binomialPDf", "normPDf", "chiPDf", "tPDf", "fPDf",
                                     "poissonPDf", "geoPDf", "hypergeoPDf", "hypergeoCDf"};
  static const char* const kInv[] = {"invChiCDf", "invTCDf", "invFCDf", "invBinomialCDf", "invPoissonCDf",
                                     "invGeoCDf", "invNormCDf", "invHypergeoCDf"};
  CasNode* a = Arg(n, 0);
  CasNode* b = Arg(n, 1);
  if (a == nullptr || b == nullptr || (a->opcode != kOpInteger && a->opcode != kOpReal) ||
      (b->opcode != kOpInteger && b->opcode != kOpReal))
    return PrintGeneric(n, out);
  int16_t s1 = CasNodeToInt16(a);
  int16_t s2 = CasNodeToInt16(b);
  const char* name = nullptr;
  // The first selector picks the table and the second the row, so 99 and 1 give "invTCDf". The
  // bounds 16 and 8 are the table sizes and must change with them.
  if (s1 == 98 && s2 >= 0 && s2 < 16) name = kCdf[s2];
  if (s1 == 99 && s2 >= 0 && s2 < 8) name = kInv[s2];
  if (name == nullptr) return PrintGeneric(n, out);
  out = Text(out, name);
  out = Char(out, '(');
  out = PrintJoined(Arg(n, 2), out);
  return Char(out, ')');
}

}  // namespace

// Never null. The comma default is what lets lists, matrices and function calls share CasPrintArgs
// with the infix operators.
const char* CasInfixText(uint8_t opcode) {
  switch (opcode) {
    case kOpProduct: return "\xEE\x92";
    case kOpSum: return "+";
    case kOpPower: return "^";
    case kOpEqual: return "=";
    case kOpLess: return "<";
    case kOpGreater: return ">";
    case kOpLessEqual: return "\xEE\x12";
    case kOpGreaterEqual: return "\xEE\x13";
    case kOpAnd: return " and ";
    case kOpOr: return " or ";
    case kOpXor: return " xor ";
    case kOpWith: return "|";
    case kOpNegation:
    case kOpSubtraction: return "-";
    case kOpDivision: return "/";
    case kOpNotEqual: return "\xEE\x11";
    case kOpStore: return "\xEE\x0F";
    default: return ",";
  }
}

// Counts bytes, not displayed characters: the sign for kOpLessEqual counts as 2.
uint32_t CasInfixTextLength(uint8_t opcode) { return static_cast<uint32_t>(std::strlen(CasInfixText(opcode))); }

char* CasPrintOpcodeName(const CasNode* node, char* out) { return Text(out, CasOpcodeName(node->opcode)); }
uint32_t CasOpcodeNameLength(const CasNode* node) {
  return static_cast<uint32_t>(std::strlen(CasOpcodeName(node->opcode)));
}

// Depends on the numeric order of the opcodes: those below kOpFraction, the range from kOpComplex
// to kOpEuler, and matrices, which bring their own brackets.
int CasIsPrintAtom(const CasNode* node) {
  uint8_t op = node->opcode;
  return op < kOpFraction || (op >= kOpComplex && op <= kOpEuler) || op == kOpMatrix ? 1 : 0;
}

// Equal levels normally need no parentheses. Level 2 is the exception, since different operators
// can share it and a bare mixture would not show which was applied first.
int CasNeedsParentheses(const CasNode* outer, const CasNode* inner) {
  uint32_t po = Precedence(outer), pi = Precedence(inner);
  return pi < po || (po == 2 && pi <= 2) ? 1 : 0;
}

char* CasPrintParenthesized(CasNode* node, char* out) {
  out = Char(out, '(');
  out = CasPrintNode(node, out);
  return Char(out, ')');
}

// Applies the same level 2 rule as CasNeedsParentheses, with the limit given as a number.
char* CasPrintOperand(CasNode* node, char* out, uint32_t minPrecedence) {
  uint32_t p = Precedence(node);
  if (p < minPrecedence || (minPrecedence == 2 && p == 2)) return CasPrintParenthesized(node, out);
  return CasPrintNode(node, out);
}

char* CasPrintArgs(CasNode* node, char* out) {
  if (node->count == 0) return out;
  uint32_t left = 1, right = 1;
  OperandPrecedence(node, &left, &right);
  const char* op = CasInfixText(node->opcode);
  bool first = true;
  // A leading floating 1 in a product is left out, so 1.*x*y prints as x*y. An integer 1 is kept,
  // and so is a product with a single factor.
  bool skipOne = node->opcode == kOpProduct && node->count >= 2 && CasFirstArg(node)->opcode == kOpReal &&
                 CasIsOne(CasFirstArg(node));
  ForArgs(node, [&](const CasNode* a) {
    auto* arg = const_cast<CasNode*>(a);
    if (first) {
      first = false;
      if (skipOne) {
        // Cleared so that just one factor is skipped.
        skipOne = false;
        first = true;  // the next factor prints first, with the right precedence
        return;
      }
      out = CasPrintOperand(arg, out, left);
      return;
    }
    out = Text(out, op);
    uint32_t p = Precedence(arg);
    // The test of CasPrintOperand, made with the right-hand limit; this is where the stricter
    // limit of subtraction takes effect.
    out = (p < right || (p == 2 && right == 2)) ? CasPrintParenthesized(arg, out) : CasPrintNode(arg, out);
  });
  return out;
}

char* CasPrintNode(CasNode* n, char* out) {
  if (n == nullptr) return out;
  // Lives as long as this call, so each level of recursion into the tree is counted while it is
  // active.
  CasDepthGuard guard;
  switch (n->opcode) {
    // The text routine is handed a copy, which leaves the integer inside the tree untouched.
    case kOpInteger: return BigIntAppendText(BigIntCopy(CasIntegerValue(n)), out);
    case kOpReal: return CasRealAppendText(CasRealValue(n), out);
    case kOpVariable: return PrintVariable(n, out);
    case kOpString: {
      out = Char(out, '"');
      if (CasStringText(n) != nullptr) out = Text(out, CasStringText(n));
      return Char(out, '"');
    }
    case kOpFraction:
      out = CasPrintNode(Arg(n, 0), out);
      out = Char(out, '/');
      return CasPrintNode(Arg(n, 1), out);
    case kOpComplex: return PrintComplex(n, out);
    case kOpList:
      out = Char(out, '{');
      out = CasPrintArgs(n, out);
      return Char(out, '}');
    case kOpPi: case kOpEuler: case kOpAns: case kOpIdentity: case kOpNoSolution: case kOpUndefined: case kOpFalse: case kOpTrue: case kOpDone:
      return CasPrintOpcodeName(n, out);
    case kOpOverflowNode:
      // The display node of result code 15 has no opcode name; it prints
      // as the result it stands for.
      return Text(out, "Overflow");
    case kOpInfinity:
      // The optional argument carries the sign; an infinity without one prints as positive.
      if (n->count > 0 && CasNumberSign(Arg(n, 0)) < 0) out = Char(out, '-');
      return CasPrintOpcodeName(n, out);
    case kOpProduct: case kOpEqual: case kOpLess: case kOpGreater: case kOpLessEqual: case kOpGreaterEqual: case kOpWith:
    case kOpSubtraction: case kOpDivision: case kOpNotEqual: case kOpStore:
      return CasPrintArgs(n, out);
    case kOpSum: {
      bool first = true;
      ForArgs(n, [&](const CasNode* a) {
        auto* term = const_cast<CasNode*>(a);
        // A negated term writes its own '-', so a and -b print as a-b and not as a+-b.
        if (!first && term->opcode != kOpNegation) out = Char(out, '+');
        out = first ? CasPrintOperand(term, out, 5) : CasPrintOperand(term, out, 6);
        first = false;
      });
      return out;
    }
    case kOpPower: {
      CasNode* base = Arg(n, 0);
      // The display form writes a lone e as e^1; it prints as the e it is.
      if (base->opcode == kOpEuler && CasIsOne(Arg(n, 1))) return CasPrintNode(base, out);
      // A fraction base must be wrapped: 2/3^x would read as 2/(3^x). Matrices are exempt because
      // their brackets already enclose them.
      bool paren = base->opcode == kOpFraction || (base->opcode >= kOpImaginaryUnit && base->opcode != kOpMatrix);
      out = paren ? CasPrintParenthesized(base, out) : CasPrintNode(base, out);
      out = Char(out, '^');
      // Level 8 is the least an exponent may have without parentheses, so a sum as exponent prints
      // as x^(a+b).
      return CasPrintOperand(Arg(n, 1), out, 8);
    }
    case kOpFactorial: return PrintSuffixed(n, out, "!");
    case kOpAnd: case kOpOr: case kOpXor:
      // With a single operand there is nothing to join, so the operator is written in front, as in
      // "and x".
      if (n->count == 1) {
        out = Text(out, n->opcode == kOpAnd ? "and " : n->opcode == kOpOr ? "or " : "xor ");
        return CasPrintNode(Arg(n, 0), out);
      }
      return CasPrintArgs(n, out);
    case kOpPrime1: return PrintSuffixed(n, out, "'");
    case kOpPrime2: return PrintSuffixed(n, out, "''");
    case kOpPrime3: return PrintSuffixed(n, out, "'''");
    // A scope node is invisible in the text: its first argument is printed and the others are
    // ignored.
    case kOpBindScope: case kOpReleaseScope: return CasPrintNode(Arg(n, 0), out);
    case kOpNegation: {
      out = Char(out, '-');
      CasNode* operand = Arg(n, 0);
      // Without the parentheses the minus would reach just the first term of a sum: -(a+b) would
      // become -a+b.
      return Precedence(operand) < 6 ? CasPrintParenthesized(operand, out) : CasPrintNode(operand, out);
    }
    // Wraps whatever the levels say, since the decision was taken when the node was inserted.
    case kOpDisplayGrouping: return CasPrintParenthesized(Arg(n, 0), out);
    case kOpMatrix:
      out = Char(out, '[');
      out = CasPrintArgs(n, out);
      return Char(out, ']');
    case kOpElement:
      out = CasPrintNode(Arg(n, 0), out);
      out = Char(out, '[');
      out = CasPrintNode(Arg(n, 1), out);
      if (n->count >= 3) {
        out = Char(out, ',');
        out = CasPrintNode(Arg(n, 2), out);
      }
      return Char(out, ']');
    // Written as a power, so the parentheses around the operand are unconditional: "(x)^(1/2)".
    case kOpSquareRoot:
      out = Char(out, '(');
      out = CasPrintNode(Arg(n, 0), out);
      return Text(out, ")^(1/2)");
    case kOpDegreeMark: return PrintSuffixed(n, out, "\xEE\x06");
    case kOpRadianMark: return PrintSuffixed(n, out, "\xEE\x07");
    case kOpPercentSign: return PrintSuffixed(n, out, "%");
    case kOpHeldName: {
      CasNode* s = Arg(n, 0);
      // The text comes from a string argument or, with no arguments, from the node itself. It is
      // printed without quotes, and any other shape prints nothing.
      const char* text = s != nullptr && s->opcode == kOpString ? CasStringText(s) : (n->count == 0 ? CasStringText(n) : nullptr);
      return text != nullptr ? Text(out, text) : out;
    }
    case kOpIFunc: return PrintIntegerFunction(n, out);
    case kOpFinCalc: return PrintFinance(n, out);
    case kOpUserFunction: {
      out = CasPrintNode(Arg(n, 0), out);
      out = Char(out, '(');
      CasNode* args = Arg(n, 1);
      // The arguments sit together in a second node, whose own opcode chooses the separator. If it
      // is missing or a leaf, the parentheses stay empty.
      if (args != nullptr && args->opcode >= kOpFraction) out = CasPrintArgs(args, out);
      return Char(out, ')');
    }
    case kOpResultWord: {
      // A result word left in a printed tree: its text.
      char* start = out;
      // The error text is written straight to the position, so the new end is found from its
      // terminator.
      CasErrorText(out, CasResultWordCode(n));
      return start + std::strlen(start);
    }
    default: return PrintGeneric(n, out);
  }
}

// The entry for a whole text. The count starts from 0 and is cleared again for the next user, so
// this must not be called from inside a running print; recursion goes through CasPrintNode. A null
// tree leaves an empty string.
char* CasPrint(CasNode* node, char* out) {
  CasOutSetCount(0);
  *out = '\0';
  out = CasPrintNode(node, out);
  CasOutSetCount(0);
  return out;
}

namespace {

CasNode* GroupArg(CasNode* a, bool wrap) { return wrap ? CasNewUnary(kOpDisplayGrouping, a) : a; }

// Wraps the direct arguments of one node where the operator needs it, changing the node in place.
// The node itself is never wrapped, as that is decided by its parent.
CasNode* GroupOne(CasNode* n) {
  if (n->opcode < kOpFraction || n->count == 0) return n;
  uint32_t p = Precedence(n);
  uint8_t op = n->opcode;
  auto rule = [&](CasNode* a, bool first) -> bool {
    uint32_t c = Precedence(a);
    switch (op) {
      case kOpProduct: return (first && a->opcode == kOpNegation) ? false : c < p;
      // Negated terms stay bare at any position of a sum, since their minus sign serves as the
      // operator; in a product this holds for the first factor alone.
      case kOpSum: return (first && a->opcode == kOpNegation) ? false : (!first && a->opcode == kOpNegation) ? false : c < p;
      case kOpFactorial: case kOpNegation: case kOpDegreeMark: case kOpRadianMark: case kOpPercentSign: return c < p || (p == 2 && c <= 2);
      case kOpAnd: case kOpOr: case kOpXor: case kOpWith:
        // In this evaluation mode logical and "with" operands stay ungrouped.
        if (CasGetInternalEvaluation() == 3) return false;
        return first ? (c < p || (p == 2 && c <= 2)) : (c < p || (p == 2 && c < 3));
      default: return false;
    }
  };
  CasSetFirstArg(n, GroupArg(CasFirstArg(n), rule(CasFirstArg(n), true)));
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) {
    CasNode* a = CasCellItem(c);
    // For a-(b+c), stored as a sum with a negated sum, the grouping goes between the negation and
    // the inner sum. Around the negation it would give a+(-...) instead.
    if (op == kOpSum && a->opcode == kOpNegation && a->count == 1 && CasFirstArg(a)->opcode == kOpSum) {
      CasSetFirstArg(a, CasNewUnary(kOpDisplayGrouping, CasFirstArg(a)));
      continue;
    }
    // Cells store references and not pointers, so the node that comes back must be converted
    // before it is stored.
    c->item = CasRefOf(GroupArg(a, rule(a, false)));
  }
  return n;
}

// Works from the leaves up. A grouping node is inserted after its content was walked, so it is not
// visited again, and the root comes back as the same node.
CasNode* GroupWalk(CasNode* n) {
  if (n == nullptr || n->opcode < kOpFraction) return n;
  CasDepthGuard guard;
  if (n->count > 0) {
    CasSetFirstArg(n, GroupWalk(CasFirstArg(n)));
    for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(GroupWalk(CasCellItem(c)));
  }
  return GroupOne(n);
}

}  // namespace

CasNode* CasGroupForPrint(CasNode* tree) { return GroupWalk(tree); }

namespace {

// The display form of a result, in Assistant mode after the Assistant form.
CasNode* ResultDisplayForm(CasNode* tree, uint32_t mode) {
  if (CasGetAssistantMode() != 0 && tree != nullptr) tree = CasAssistantDisplayForm(tree);
  return CasDisplayForm(tree, mode);
}

}  // namespace

CasNode* CasPrepareForPrint(CasNode* tree) {
  tree = ResultDisplayForm(tree, 1);
  if (tree != nullptr && (tree->opcode == kOpBindScope || tree->opcode == kOpReleaseScope) && tree->count > 0)
    tree = CasUnwrapFirstArg(tree);
  // Grouping comes last because it must see the final shape, after the display conversion and the
  // removal of an outer scope.
  return CasGroupForPrint(tree);
}

// May replace the caller's tree: afterwards *tree is the display form or a result word and the
// former pointer must not be used. No grouping pass runs here; parentheses come from the level
// tests during printing.
char* CasPrintResult(CasNode** tree, char* out, uint32_t mode) {
  // With the complex flag off a non-real result becomes an error in both places: the tree is freed
  // and replaced by a result word, and the text is the matching error text.
  if (CasGetKernelComplexFlag() == 0 && CasIsNonReal(*tree)) {
    CasFreeTree(*tree);
    *tree = CasNewResultWord(kCasErrNonRealInCalc);
    return CasErrorText(out, 17);
  }
  *tree = ResultDisplayForm(*tree, mode);
  // Checked after the conversion, since the display form can itself be an error word. Result words
  // that are not errors go on to CasPrint.
  if (*tree != nullptr && (*tree)->opcode == kOpResultWord && CasIsErrorCode(CasResultWordCode(*tree)))
    return CasErrorText(out, CasResultWordCode(*tree));
  return CasPrint(*tree, out);
}

char* CasPrintResultPlain(CasNode** tree, char* out) { return CasPrintResult(tree, out, 1); }

char* CasPrintResultOrError(CasNode** tree, char* out, uint32_t mode) {
  // A tree that is already a result word, error or not, gives its text directly and skips the
  // display conversion.
  if (*tree != nullptr && (*tree)->opcode == kOpResultWord) return CasErrorText(out, CasResultWordCode(*tree));
  return CasPrintResult(tree, out, mode);
}

// Measures by really printing into a scratch buffer, so the length always agrees with
// CasPrintNode; it is in bytes, without a terminator. The shared count is saved and put back,
// which allows a call while another text is being printed.
uint32_t CasPrintLength(CasNode* node) {
  int32_t saved = CasOutGetCount();
  auto* scratch = static_cast<char*>(CasAlloc(kCasOutputBufferSize));
  CasOutSetCount(0);
  char* end = CasPrintNode(node, scratch);
  auto length = static_cast<uint32_t>(end - scratch);
  CasFree(scratch);
  CasOutSetCount(saved);
  return length;
}
