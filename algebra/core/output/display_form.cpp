/*
 * Turns a result tree into the tree that is printed, as a chain of passes that each consume the
 * tree and return the new one. A pass is mostly a one-node function driven by a walker: BottomUp
 * enters the whole tree, HeldAwareBottomUp leaves held parts alone, and CasMinusToNegation goes
 * top-down. The passes depend on their order, since one makes the forms the next one looks for,
 * such as negations before quotients. Kernel flags for raw display, Assistant display, complex
 * results and descending order switch steps on and off. CasResultToDisplay is a separate walk that
 * replaces result words by display nodes.
 */
#include "algebra/core/output/display_form.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/polynomial_order.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"

namespace {

using Pass = CasNode* (*)(CasNode*);

// Relies on the numeric order of the opcodes: the walkers look for arguments only in nodes from
// kOpFraction upwards.
bool IsOperator(const CasNode* n) { return n != nullptr && n->opcode >= kOpFraction; }
bool Held(const CasNode* n) { return n != nullptr && (n->flags & kCasHold) != 0; }

// Applies f to every node, arguments first.
CasNode* BottomUp(CasNode* n, Pass f) {
  if (n == nullptr) return n;
  CasDepthGuard guard;
  if (IsOperator(n) && n->count > 0) {
    // The result is stored back because f may free the node it gets and return another one.
    CasSetFirstArg(n, BottomUp(CasFirstArg(n), f));
    for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
      c->item = CasRefOf(BottomUp(CasCellItem(c), f));
  }
  return f(n);
}

// Walks the cell list from the start on each call and gives null for an index past the end.
CasNode* Arg(const CasNode* n, uint32_t i) {
  if (i == 0) return CasFirstArg(n);
  const CasArgCell* c = CasRestCells(n);
  for (uint32_t k = 1; k < i && c != nullptr; ++k) c = CasCellNext(c);
  return c != nullptr ? CasCellItem(c) : nullptr;
}

CasNode* ImaginaryUnitVariable() { return CasNewVariable("\xEE\x01"); }

// Complex numbers are left out here, unlike in IsNumber below, so a complex value does not count
// as negative.
bool IsNegativeNumber(const CasNode* n) {
  return n != nullptr && (n->opcode == kOpInteger || n->opcode == kOpReal || n->opcode == kOpFraction) &&
         CasNumberSign(n) < 0;
}

CasNode* Negation(CasNode* x) { return CasNewUnary(kOpNegation, x); }

// A node's arguments as a list of owned items, the node freed.
template <class F>
void TakeArgs(CasNode* n, F f) {
  CasArgCell* cells = CasArgsToCells(n);
  for (CasArgCell* c = cells; c != nullptr;) {
    CasNode* item = CasCellItem(c);
    // The cell is freed and the next one fetched before f runs; the item itself stays alive and
    // now belongs to f.
    c = CasFreeCell(c);
    f(item);
  }
}

CasNode* SnapReal(CasNode* n) {
  if (n->opcode != kOpReal) return n;
  OBCD x = CasRealValue(n);
  OBCD y = x;
  // Rounding to 11 digits is only a trial on a copy: 0.9999999999999 becomes 1 and is stored,
  // while 2.0000000000001 keeps all its digits because only 1 and -1 are accepted below.
  if (BcdRoundSignificant(&y, 11) != 0 || BcdClassify(&y) != kBcdClassFinite) return n;
  OBCD one, minusOne;
  BcdFromInt16(1, &one);
  BcdFromInt16(-1, &minusOne);
  if (BcdCompareEqual(&y, &one) == kBcdRelEqual || BcdCompareEqual(&y, &minusOne) == kBcdRelEqual)
    CasSetRealValue(n, y);
  return n;
}

bool IsInequality(const CasNode* n) { return n != nullptr && CasIsInequalityOpcode(n->opcode); }

// An inequality in ascending form (< or less-or-equal), sides exchanged as needed.
CasNode* Ascending(CasNode* r) {
  // x > 1 becomes 1 < x in place: the two sides change seats and the opcode is mirrored with them.
  if (r->opcode == kOpGreater || r->opcode == kOpGreaterEqual) {
    CasNode* a = CasFirstArg(r);
    CasArgCell* cell = CasRestCells(r);
    CasSetFirstArg(r, CasCellItem(cell));
    cell->item = CasRefOf(a);
    r->opcode = CasMirrorInequalityOpcode(r->opcode);
  }
  return r;
}

// Joins two inequalities that share a middle term. For x > 1 and x < 5 the first is turned into 1
// < x, its right side equals the left side of the second, and the result is (1 < x) < 5.
CasNode* ChainOne(CasNode* n) {
  if (n->opcode != kOpAnd || n->count != 2) return n;
  CasNode* a = Arg(n, 0);
  CasNode* b = Arg(n, 1);
  if (!IsInequality(a) || !IsInequality(b) || a->count != 2 || b->count != 2) return n;
  // A side that is itself an inequality belongs to a chain already made, and such a pair is left
  // alone.
  for (const CasNode* r : {a, b})
    if (IsInequality(Arg(r, 0)) || IsInequality(Arg(r, 1))) return n;
  // This changes the two arguments in place, so they stay in ascending form even when no common
  // middle term is found.
  a = Ascending(a);
  b = Ascending(b);
  CasNode* first = nullptr;
  CasNode* second = nullptr;
  if (CasTreesEqual(Arg(a, 1), Arg(b, 0))) {
    first = a;
    second = b;
  } else if (CasTreesEqual(Arg(b, 1), Arg(a, 0))) {
    first = b;
    second = a;
  } else {
    return n;
  }
  // second(first, right side of second): l1 op1 m op2 r2.
  CasNode* right = CasCopyTree(Arg(second, 1));
  // Everything needed from first and second is copied before n is freed, as both lie inside it.
  uint8_t op = second->opcode;
  CasNode* keep = CasCopyTree(first);
  CasFreeTree(n);
  return CasNewBinaryRaw(op, keep, right);
}

CasNode* ComplexOne(CasNode* n) {
  // An infinity whose argument is zero has no sign to show and is displayed as Undefined.
  if (n->opcode == kOpInfinity && n->count > 0 && CasIsZero(CasFirstArg(n))) {
    CasFreeTree(n);
    return CasNewNode(kOpUndefined, 0);
  }
  if (n->opcode != kOpComplex || n->count != 2) return n;
  CasNode* re = CasCopyTree(Arg(n, 0));
  CasNode* im = CasCopyTree(Arg(n, 1));
  CasFreeTree(n);
  CasNode* imaginary = nullptr;
  // The zero tests decide the form: 4 + 0i gives 4, 0 + 2i gives 2·i, 3 + 1i gives 3 + i. The
  // imaginary part is tested first, so 0 + 0i still leaves a 0 to show.
  if (CasIsZero(im)) {
    CasFreeTree(im);
    return re;
  }
  if (CasIsOne(im)) {
    CasFreeTree(im);
    imaginary = ImaginaryUnitVariable();
  } else {
    imaginary = CasNewBinaryRaw(kOpProduct, im, ImaginaryUnitVariable());
  }
  if (CasIsZero(re)) {
    CasFreeTree(re);
    return imaginary;
  }
  // In descending order the imaginary part leads the sum.
  if (CasGetDescendingOrder() != 0) return CasNewBinaryRaw(kOpSum, imaginary, re);
  return CasNewBinaryRaw(kOpSum, re, imaginary);
}

// A leading -1 that a product loses for its negation: the integer, or the
// decimal while results show in the Normal number format.
bool MinusOneFactor(const CasNode* first) {
  return CasIsMinusOne(first) && (first->opcode == kOpInteger || CasShellGetSetupFlag(0) == 0);
}

// Takes a leading minus off n: the node without it, or null when it has none.
CasNode* TakeMinus(CasNode* n) {
  if (IsNegativeNumber(n)) return CasNegateNumber(n);
  if (n->opcode == kOpInfinity && n->count > 0 && IsNegativeNumber(CasFirstArg(n))) {
    CasFreeTree(n);
    return CasPlusInfinity();
  }
  if (n->opcode == kOpProduct && n->count >= 2) {
    CasNode* first = CasFirstArg(n);
    // Tested before the general negative number so that (-1)·x gives x and not 1·x; (-3)·x goes on
    // to the next test and gives 3·x.
    if (MinusOneFactor(first)) {
      CasNode* rest = CasDropFirstArg(n);
      return rest;
    }
    if (IsNegativeNumber(first)) {
      CasSetFirstArg(n, CasNegateNumber(first));
      return n;
    }
  }
  return nullptr;
}

CasNode* MinusOne(CasNode* n) {
  if (n->opcode == kOpNegation || n->opcode == kOpComplex) return n;
  if (n->opcode == kOpFraction) {
    if (!IsNegativeNumber(n)) return n;
    return Negation(CasNegateNumber(n));
  }
  // These conditions must cover the same cases as TakeMinus, which answers null for anything else;
  // a case added only here would wrap null in a negation.
  bool negative = IsNegativeNumber(n) ||
                  (n->opcode == kOpInfinity && n->count > 0 && IsNegativeNumber(CasFirstArg(n))) ||
                  (n->opcode == kOpProduct && n->count >= 2 &&
                   (MinusOneFactor(CasFirstArg(n)) ||
                    IsNegativeNumber(CasFirstArg(n))));
  if (!negative) return n;
  return Negation(TakeMinus(n));
}

CasNode* NegativePowerOne(CasNode* n) {
  if (n->opcode != kOpPower || n->count != 2) return n;
  CasNode* exponent = Arg(n, 1);
  // The exponent has to be a negation node already, so CasMinusToNegation must have run before; a
  // plain integer -2 is not matched here.
  if (exponent->opcode != kOpNegation || exponent->count != 1) return n;
  CasNode* base = CasCopyTree(Arg(n, 0));
  CasNode* y = CasCopyTree(CasFirstArg(exponent));
  CasFreeTree(n);
  // x^(-1) becomes 1/x and 3^(-1) the fraction 1/3; any other exponent keeps its power below the
  // line, so x^(-2) becomes 1/(x^2).
  if (CasIsOne(y)) {
    CasFreeTree(y);
    if (base->opcode == kOpInteger) return CasNewBinaryRaw(kOpFraction, CasIntOne(), base);
    return CasNewBinaryRaw(kOpDivision, CasIntOne(), base);
  }
  return CasNewBinaryRaw(kOpDivision, CasIntOne(), CasNewBinaryRaw(kOpPower, base, y));
}

CasNode* QuotientOne(CasNode* n) {
  if (n->opcode != kOpProduct) return n;
  CasNode* numerator = nullptr;
  CasNode* denominator = nullptr;
  CasProductToQuotient(n, &numerator, &denominator);
  // An integer 1 here means that no factor had a denominator, and the numerator alone is the
  // result.
  if (CasIsOne(denominator) && denominator->opcode == kOpInteger) {
    CasFreeTree(denominator);
    return numerator;
  }
  uint8_t op = kOpDivision;
  // Two integers stay a number: 3 · 1/4 gives the fraction 3/4, while a symbol on either side
  // gives a division.
  if (numerator->opcode == kOpInteger && denominator->opcode == kOpInteger) op = kOpFraction;
  return CasNewBinaryRaw(op, numerator, denominator);
}

CasNode* UnwrapOne(CasNode* n) {
  switch (n->opcode) {
    case kOpHeld:
    case kOpGrouping:
    case kOpBindScope:
    case kOpReleaseScope:
    case kOpWrapper:
      if (n->count > 0) return CasUnwrapFirstArg(n);
      return n;
    // The opcode changes only in this last pass; the quotient pass looks for kOpProduct and so
    // does not take a held product apart.
    case kOpHeldProduct: n->opcode = kOpProduct; return n;
    default: return n;
  }
}

CasNode* ResultOne(CasNode* n, uint16_t* code) {
  if (n->opcode != kOpResultWord) return n;
  uint16_t c = CasResultWordCode(n);
  uint8_t op = 0;
  switch (c) {
    case kCasResultUndefined: op = kOpUndefined; break;
    case kCasResultIdentity: op = kOpIdentity; break;
    case kCasResultTrue: op = kOpTrue; break;
    case kCasResultFalse: op = kOpFalse; break;
    case kCasErrOverflow: op = kOpOverflowNode; break;
    case kCasResultNoSolution: op = kOpNoSolution; break;
    case kCasResultDone: op = kOpDone; break;
    default:
      // Codes without a display node of their own leave the word in the tree, and the first one
      // met in the walk is the one reported.
      if (*code == 0) *code = c;
      return n;
  }
  CasFreeTree(n);
  return CasNewNode(op, 0);
}

CasNode* UndefinedOne(CasNode* n);

CasNode* ResultWalk(CasNode* n, uint16_t* code) {
  if (n == nullptr) return n;
  CasDepthGuard guard;
  // A result word is not entered, because its content is a code and not an argument to convert.
  if (IsOperator(n) && n->opcode != kOpResultWord && n->count > 0) {
    CasSetFirstArg(n, ResultWalk(CasFirstArg(n), code));
    for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
      c->item = CasRefOf(ResultWalk(CasCellItem(c), code));
  }
  // The order matters: a word for Undefined first becomes the node, which the operators above it
  // then find below them when their turn comes.
  return UndefinedOne(ResultOne(n, code));
}

void CollectFactors(CasNode* f, CasNode* num, CasNode* den) {
  if (f->opcode == kOpProduct) {
    CasDepthGuard guard;
    TakeArgs(f, [&](CasNode* item) { CollectFactors(item, num, den); });
    return;
  }
  // In Assistant mode a fraction stays whole as a factor of the numerator; elsewhere it is split
  // like a division.
  if ((f->opcode == kOpFraction && !CasGetAssistantDisplay()) || f->opcode == kOpDivision) {
    CasNode* n = CasCopyTree(Arg(f, 0));
    CasNode* d = CasCopyTree(Arg(f, 1));
    CasFreeTree(f);
    // A numerator of 1 is dropped, since Side puts a 1 back if nothing else is collected: x · 1/y
    // leaves x above and y below.
    if (CasIsOne(n) && n->opcode == kOpInteger) CasFreeTree(n); else CasAppendArg(num, n);
    CasAppendArg(den, d);
    return;
  }
  CasAppendArg(num, f);
}

// Brings a collected side to its simplest form: no factor gives 1, one factor stands alone, more
// stay a product.
CasNode* Side(CasNode* side) {
  if (side->count == 0) {
    CasFreeTree(side);
    return CasIntOne();
  }
  if (side->count == 1) return CasUnwrapFirstArg(side);
  return side;
}

// The arguments of an operator node, in order, the node freed.
std::vector<CasNode*> TakeAll(CasNode* n) {
  std::vector<CasNode*> out;
  TakeArgs(n, [&](CasNode* item) { out.push_back(item); });
  return out;
}

// args must hold at least one node; all of them pass into the new node.
CasNode* NodeOf(uint8_t op, const std::vector<CasNode*>& args) {
  CasNode* n = CasNewUnary(op, args[0]);
  for (size_t i = 1; i < args.size(); ++i) n = CasAppendArg(n, args[i]);
  return n;
}

bool IsNumber(const CasNode* n) {
  return n != nullptr && (n->opcode == kOpInteger || n->opcode == kOpReal || n->opcode == kOpFraction ||
                          n->opcode == kOpComplex);
}

bool IsOddInteger(const CasNode* n) {
  // The digits start right behind the BigInt header with the lowest byte first, so one bit tells
  // the parity. A zero length counts as even.
  const BigInt* b = CasIntegerValue(n);
  return b != nullptr && b->length > 0 && (reinterpret_cast<const uint8_t*>(b + 1)[0] & 1) != 0;
}

// The opcode test keeps a decimal that equals 1 from being dropped as if it were the exact
// integer.
bool IsExactOne(const CasNode* n) { return n->opcode == kOpInteger && CasIsOne(n); }

// A product of the factors: a leading 1 dropped, one factor alone.
CasNode* ProductOf(std::vector<CasNode*> factors) {
  // Needs at least one factor. The size test keeps a lone 1 as the result instead of leaving
  // nothing.
  if (factors.size() > 1 && IsExactOne(factors[0])) {
    CasFreeTree(factors[0]);
    factors.erase(factors.begin());
  }
  if (factors.size() == 1) return factors[0];
  return NodeOf(kOpProduct, factors);
}

}  // namespace

int CasHasDisplayMinus(const CasNode* n) {
  if (n == nullptr) return 0;
  CasDepthGuard guard;
  if (IsNumber(n)) return CasHasLeadingMinus(n);
  // Only the first factor or term counts, followed inwards: -2·x + 3 has a leading minus, 3 +
  // (-2)·x has none.
  if ((n->opcode == kOpProduct || n->opcode == kOpSum) && n->count > 0) return CasHasDisplayMinus(CasFirstArg(n));
  return 0;
}

CasNode* CasNegateForDisplay(CasNode* n) {
  if (IsNumber(n)) return CasNegateNumber(n);
  if (n->opcode == kOpProduct && n->count >= 2 && IsNumber(CasFirstArg(n))) {
    std::vector<CasNode*> factors = TakeAll(n);
    // Negating the number in front avoids a second sign factor: (-3)·x gives 3·x, and (-1)·x gives
    // 1·x, from which ProductOf drops the 1.
    factors[0] = CasNegateNumber(factors[0]);
    return ProductOf(factors);
  }
  if (n->opcode == kOpSum && n->count > 0) {
    std::vector<CasNode*> terms = TakeAll(n);
    // The minus goes to every term, so (-2)·x + 3 becomes 2·x + (-3).
    for (CasNode*& t : terms) t = CasNegateForDisplay(t);
    return NodeOf(kOpSum, terms);
  }
  return CasNewBinaryRaw(kOpProduct, CasNewInteger(-1), n);
}

namespace {

// Factors with a leading minus give it to the product; see CasExtractSigns.
CasNode* ExtractOne(CasNode* n) {
  if (Held(n) || !IsOperator(n) || n->count == 0) return n;
  switch (n->opcode) {
    case kOpProduct: {
      bool negative = false;
      std::vector<CasNode*> flat;
      for (CasNode* f : TakeAll(n)) {
        // Each minus taken out flips the sign of the whole product, so two of them cancel:
        // (-2)·x·(-3) ends as 2·3·x.
        if (!Held(f) && CasHasDisplayMinus(f)) {
          f = CasNegateForDisplay(f);
          negative = !negative;
        }
        // Flattened after the negation, because negating a factor can itself make a product, and
        // nested products would hide their numbers from the partition below.
        if (f->opcode == kOpProduct && !Held(f)) {
          for (CasNode* g : TakeAll(f)) flat.push_back(g);
        } else {
          flat.push_back(f);
        }
      }
      // Numbers lead, in the order they came; the others keep theirs.
      std::stable_partition(flat.begin(), flat.end(), [](const CasNode* f) { return IsNumber(f); });
      // The collected sign goes into the leading number if there is a real one. Otherwise a -1 is
      // put in front: x·((-2)·y + 1) becomes (-1)·x·(2·y + (-1)).
      if (negative) {
        if (IsNumber(flat[0]) && flat[0]->opcode != kOpComplex) flat[0] = CasNegateNumber(flat[0]);
        else flat.insert(flat.begin(), CasNewInteger(-1));
      }
      return ProductOf(flat);
    }
    case kOpPower: {
      CasNode* exponent = Arg(n, 1);
      if (n->count != 2 || exponent->opcode != kOpInteger || !CasHasDisplayMinus(CasFirstArg(n))) return n;
      // Parity decides whether the sign survives: ((-1)·x)^2 becomes x^2 and ((-1)·x)^3 becomes
      // (-1)·x^3. It is read before the base is changed.
      bool odd = IsOddInteger(exponent);
      CasSetFirstArg(n, CasNegateForDisplay(CasFirstArg(n)));
      return odd ? CasNegateForDisplay(n) : n;
    }
    // A function of a plain number keeps the number as it was typed: its
    // sign is taken out only where the argument is an expression.
    case kOpAbs: case kOpCos: case kOpCosh:
      if (CasIsNumber(CasFirstArg(n))) return n;
      // These functions are even, so the minus simply disappears: cos((-2)·x) becomes cos(2·x).
      if (CasHasDisplayMinus(CasFirstArg(n))) CasSetFirstArg(n, CasNegateForDisplay(CasFirstArg(n)));
      return n;
    case kOpSin: case kOpTan: case kOpArcSin: case kOpArcTan: case kOpSinh: case kOpTanh: case kOpArcSinh: case kOpArcTanh:
      if (n->count != 1 || CasIsNumber(CasFirstArg(n)) || !CasHasDisplayMinus(CasFirstArg(n))) return n;
      CasSetFirstArg(n, CasNegateForDisplay(CasFirstArg(n)));
      // These functions are odd, so the minus moves in front: sin((-2)·x) becomes (-1)·sin(2·x).
      return CasNewBinaryRaw(kOpProduct, CasNewInteger(-1), n);
    default: return n;
  }
}

CasNode* ExtractWalk(CasNode* n) {
  if (n == nullptr || Held(n)) return n;
  CasDepthGuard guard;
  if (IsOperator(n) && n->count > 0) {
    CasSetFirstArg(n, ExtractWalk(CasFirstArg(n)));
    for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(ExtractWalk(CasCellItem(c)));
  }
  // The arguments are done first so that a sign can travel up: x·sin((-2)·y) first holds
  // (-1)·sin(2·y), and the product then takes that -1 over as its own.
  return ExtractOne(n);
}

// A complex factor with zero real part becomes its imaginary part, and the
// imaginary unit the product's last factor.
CasNode* ImaginaryLastOne(CasNode* n) {
  if (n->opcode != kOpProduct || n->count < 2 || Held(n)) return n;
  std::vector<CasNode*> factors = TakeAll(n);
  bool moved = false;
  for (CasNode*& f : factors) {
    // Only the first purely imaginary factor is taken; a second one stays a complex node. For (0 +
    // 3i)·x the factors become 3, x and then the unit.
    if (moved || f->opcode != kOpComplex || f->count != 2 || !CasIsZero(Arg(f, 0))) continue;
    CasNode* im = CasCopyTree(Arg(f, 1));
    CasFreeTree(f);
    f = im;
    moved = true;
  }
  // An imaginary part of 1 leaves the unit alone.
  factors.erase(std::remove_if(factors.begin(), factors.end(),
                               [&](CasNode* f) {
                                 // Runs only after a factor was moved, so a product without an
                                 // imaginary unit keeps its ones. Even if every factor goes, the
                                 // unit appended below keeps the list from being empty.
                                 if (!moved || factors.size() < 2 || !CasIsOne(f)) return false;
                                 CasFreeTree(f);
                                 return true;
                               }),
                factors.end());
  if (moved) factors.push_back(ImaginaryUnitVariable());
  return ProductOf(factors);
}

CasNode* HeldAwareBottomUp(CasNode* n, Pass f) {
  // A held node is returned with its whole subtree unvisited; this is the difference from
  // BottomUp.
  if (n == nullptr || Held(n)) return n;
  CasDepthGuard guard;
  if (IsOperator(n) && n->count > 0) {
    CasSetFirstArg(n, HeldAwareBottomUp(CasFirstArg(n), f));
    for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
      c->item = CasRefOf(HeldAwareBottomUp(CasCellItem(c), f));
  }
  return f(n);
}

// Powers with the same fractional exponent in a product become one power of
// the product of their bases.
CasNode* JoinRootsOne(CasNode* n) {
  if (n->opcode != kOpProduct || n->count < 2 || Held(n)) return n;
  auto rootPower = [](const CasNode* f) {
    return f->opcode == kOpPower && f->count == 2 && !Held(f) && Arg(f, 1)->opcode == kOpFraction;
  };
  std::vector<CasNode*> factors = TakeAll(n);
  std::vector<CasNode*> out;
  std::vector<bool> used(factors.size(), false);
  for (size_t i = 0; i < factors.size(); ++i) {
    if (used[i]) continue;
    if (!rootPower(factors[i])) {
      out.push_back(factors[i]);
      continue;
    }
    std::vector<size_t> same{i};
    // Equal exponents are searched among the later factors only, as earlier ones were already
    // grouped or passed on. 2^(1/2)·x·3^(1/2) becomes (2·3)^(1/2)·x, with the joined power in the
    // place of the first root.
    for (size_t j = i + 1; j < factors.size(); ++j)
      if (!used[j] && rootPower(factors[j]) && CasTreesEqual(Arg(factors[i], 1), Arg(factors[j], 1))) same.push_back(j);
    if (same.size() == 1) {
      out.push_back(factors[i]);
      continue;
    }
    std::vector<CasNode*> bases;
    // Copied before the loop frees the factor it belongs to.
    CasNode* exponent = CasCopyTree(Arg(factors[i], 1));
    for (size_t k : same) {
      used[k] = true;
      bases.push_back(CasCopyTree(CasFirstArg(factors[k])));
      CasFreeTree(factors[k]);
    }
    out.push_back(CasNewBinaryRaw(kOpPower, NodeOf(kOpProduct, bases), exponent));
  }
  return ProductOf(out);
}

// Every e that is not the base of a power becomes e^1.
CasNode* EulerPowerWalk(CasNode* n) {
  if (n == nullptr) return n;
  CasDepthGuard guard;
  if (n->opcode == kOpEuler) return CasNewBinaryRaw(kOpPower, n, CasIntOne());
  if (!IsOperator(n) || n->count == 0) return n;
  // The base is skipped, otherwise e^2 would become (e^1)^2; the exponent is still walked. A
  // second run changes nothing, because the new e^1 is itself such a power.
  if (n->opcode == kOpPower && CasFirstArg(n)->opcode == kOpEuler) {
    for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(EulerPowerWalk(CasCellItem(c)));
    return n;
  }
  CasSetFirstArg(n, EulerPowerWalk(CasFirstArg(n)));
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(EulerPowerWalk(CasCellItem(c)));
  return n;
}

bool IsUnsignedInfinity(const CasNode* n) { return CasIsUnsignedInfinity(n) != 0; }

// Undefined (85, when undefinedToo) or the unsigned infinity anywhere below
// n; *piecewise is set when a piecewise node was met on the way.
bool HasUndefinedBelow(const CasNode* n, bool undefinedToo, bool* piecewise) {
  if (!IsOperator(n) || n->count == 0) return false;
  CasDepthGuard guard;
  // n itself is not tested, only what lies below it. The search stops at the first hit, so
  // piecewise tells only of nodes met up to then.
  auto check = [&](const CasNode* a) {
    if (a->opcode == kOpPiecewise) *piecewise = true;
    return (undefinedToo && a->opcode == kOpUndefined) || IsUnsignedInfinity(a) || HasUndefinedBelow(a, undefinedToo, piecewise);
  };
  if (check(CasFirstArg(n))) return true;
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    if (check(CasCellItem(c))) return true;
  return false;
}

// Operators holding Undefined become Undefined; lists, logic, max, min,
// matrices and piecewise nodes are only entered.
CasNode* UndefinedOne(CasNode* n) {
  if (!IsOperator(n) || n->count == 0 || n->opcode == kOpResultWord) return n;
  switch (n->opcode) {
    case kOpList: case kOpAnd: case kOpOr: case kOpNot: case kOpXor: case kOpMax: case kOpMin: case kOpMatrix: case kOpPiecewise: return n;
    default: break;
  }
  bool piecewise = false;
  // An equation gives way only to the unsigned infinity, and not when a piecewise node was met on
  // the way; Undefined on one side leaves the equation standing. Other operators react to both, at
  // any depth.
  bool undefined = n->opcode == kOpEqual ? HasUndefinedBelow(n, false, &piecewise) && !piecewise
                                   : HasUndefinedBelow(n, true, &piecewise);
  if (!undefined) return n;
  CasFreeTree(n);
  return CasNewNode(kOpUndefined, 0);
}
}  // namespace

// Consumes the product and hands two new trees to the caller; neither is empty, as a side without
// factors becomes 1.
void CasProductToQuotient(CasNode* product, CasNode** numerator, CasNode** denominator) {
  CasNode* num = CasNewNode(kOpProduct, 0);
  CasNode* den = CasNewNode(kOpProduct, 0);
  CollectFactors(product, num, den);
  *numerator = Side(num);
  *denominator = Side(den);
}

CasNode* CasSnapReals(CasNode* tree) { return BottomUp(tree, SnapReal); }
CasNode* CasExtractSigns(CasNode* tree) {
  if (CasGetRawDisplay() != 0) return tree;
  return ExtractWalk(tree);
}
CasNode* CasImaginaryUnitLast(CasNode* tree) { return HeldAwareBottomUp(tree, ImaginaryLastOne); }
CasNode* CasJoinEqualRootPowers(CasNode* tree) { return HeldAwareBottomUp(tree, JoinRootsOne); }
CasNode* CasChainInequalities(CasNode* tree) { return BottomUp(tree, ChainOne); }

namespace {

// The terms of a sum, greatest first in the display order (a stable
// insertion sort); one-argument wrappers (119) last.
CasNode* SortOne(CasNode* n) {
  if (n->opcode != kOpSum || n->count < 2 || Held(n)) return n;
  CasNode* items[512];
  uint32_t count = 0;
  // A sum with more than 512 terms does not fit the array and is returned unsorted by the next
  // line.
  for (uint32_t i = 0; i < n->count && count < 512; ++i) items[count++] = Arg(n, i);
  if (count != n->count) return n;
  auto before = [](const CasNode* a, const CasNode* b) {
    // When both or neither are wrappers the test falls through to the display order, which keeps
    // the comparison consistent as std::stable_sort requires.
    if ((a->opcode == kOpWrapper) != (b->opcode == kOpWrapper)) return b->opcode == kOpWrapper;
    return CasCompareDisplayOrder(a, b) > 0;
  };
  // A stable sort: terms the order puts level keep their order (a merge
  // sort, where an insertion sort took n^2 / 4 comparisons of whole terms).
  {
    // Each term's factor list and degree are made once for the whole sort.
    CasMonomialCacheScope cache(items, count);
    std::stable_sort(items, items + count, before);
  }
  // Only the references are rewritten; the node, its cells and its count stay, so nothing is
  // allocated or freed by the sort.
  CasSetFirstArg(n, items[0]);
  uint32_t k = 1;
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(items[k++]);
  return n;
}

}  // namespace

CasNode* CasDisplayBottomUp(CasNode* tree, CasNode* (*pass)(CasNode*)) { return BottomUp(tree, pass); }

CasNode* CasSortForDisplay(CasNode* tree) {
  if (CasGetRawDisplay() != 0) return tree;
  return BottomUp(tree, SortOne);
}
// Top-down: a node loses its leading minus before its arguments are looked
// at, so the -1 of a product is taken off the product, not made a negation.
CasNode* CasMinusToNegation(CasNode* tree) {
  if (tree == nullptr) return tree;
  CasDepthGuard guard;
  tree = MinusOne(tree);
  // Under a negation just made the walk goes on with the arguments of the inner node: (-3)·x
  // becomes the negation of 3·x, and then 3 and x are visited.
  CasNode* n = tree->opcode == kOpNegation && tree->count == 1 ? CasFirstArg(tree) : tree;
  // The parts of complex numbers and fractions stay plain numbers; a negation inside them would
  // break their form.
  if (IsOperator(n) && n->count > 0 && n->opcode != kOpComplex && n->opcode != kOpFraction) {
    CasSetFirstArg(n, CasMinusToNegation(CasFirstArg(n)));
    for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
      c->item = CasRefOf(CasMinusToNegation(CasCellItem(c)));
  }
  return tree;
}
CasNode* CasUnwrapForDisplay(CasNode* tree) { return BottomUp(tree, UnwrapOne); }

CasNode* CasComplexToDisplay(CasNode* tree) {
  // Asked before ComplexOne runs, which replaces the complex nodes by sums and products. With
  // complex results off, the whole tree gives way to one result word.
  if (tree != nullptr && CasGetKernelComplexFlag() == 0 && CasIsNonReal(tree)) {
    CasFreeTree(tree);
    return CasNewResultWord(kCasErrNonRealInCalc);
  }
  return BottomUp(tree, ComplexOne);
}

CasNode* CasNegativePowersToQuotients(CasNode* tree) {
  // The first pass makes the quotients that the second gathers: 3·x^(-2) becomes 3·(1/x^2) and
  // then 3/x^2.
  tree = BottomUp(tree, NegativePowerOne);
  return BottomUp(tree, QuotientOne);
}

CasNode* CasDisplayForm(CasNode* tree, uint32_t full) {
  if (tree == nullptr) return tree;
  tree = CasSnapReals(tree);
  // Computed once from the flags and the root's hold mark, before the later passes can replace the
  // root.
  bool raw = CasGetRawDisplay() != 0 || Held(tree) || CasGetAssistantDisplay() != 0;
  if (!raw) tree = CasJoinEqualRootPowers(tree);
  tree = CasChainInequalities(tree);
  if (full != 0) {
    // Sorting and sign extraction belong to the full form only; without full the terms keep the
    // order they came in.
    tree = CasSortForDisplay(tree);
    if (!raw) tree = CasExtractSigns(tree);
  }
  // Has to run before CasComplexToDisplay, because it recognises the imaginary factor by its
  // complex node.
  if (!raw) tree = CasImaginaryUnitLast(tree);
  tree = CasComplexToDisplay(tree);
  // Comes after the complex nodes are rewritten, which MinusOne would skip, and before the
  // quotients, which need exponents written as negations.
  tree = CasMinusToNegation(tree);
  tree = CasNegativePowersToQuotients(tree);
  if (CasGetAssistantDisplay() == 0) tree = EulerPowerWalk(tree);
  return CasUnwrapForDisplay(tree);
}

// Leaves out snapping, joining of roots, sorting and sign extraction, but keeps the same order for
// the passes it shares with CasDisplayForm.
CasNode* CasDisplayFormLight(CasNode* tree) {
  tree = CasChainInequalities(tree);
  if (CasGetRawDisplay() == 0 && !Held(tree) && CasGetAssistantDisplay() == 0) tree = CasImaginaryUnitLast(tree);
  tree = CasComplexToDisplay(tree);
  tree = CasMinusToNegation(tree);
  tree = CasNegativePowersToQuotients(tree);
  if (CasGetAssistantDisplay() == 0) tree = EulerPowerWalk(tree);
  return CasUnwrapForDisplay(tree);
}

CasNode* CasResultToDisplay(CasNode* tree, uint16_t* code) {
  *code = 0;
  return ResultWalk(tree, code);
}

// A larger level binds tighter, from 1 for kOpWith up to 9 for names, plain numbers and whatever
// is not listed.
uint32_t CasPrintLevel(const CasNode* n) {
  if (n == nullptr) return 9;
  switch (n->opcode) {
    case kOpInteger:
    // A negative number ranks with a negation, not with a plain number: -3 has level 6, below the
    // 8 of a power, while 3 has level 9.
    case kOpReal: return CasNumberSign(n) < 0 ? 6 : 9;
    case kOpFraction: return CasNumberSign(n) < 0 ? 6 : 7;
    case kOpProduct:
    case kOpDivision: return 7;
    case kOpSum:
    case kOpSubtraction: return 5;
    case kOpPower:
    case kOpDisplayPower:
    case kOpSquareRoot: return 8;
    case kOpEqual: case kOpLess: case kOpGreater: case kOpLessEqual: case kOpGreaterEqual: case kOpNotEqual: return 4;
    case kOpAnd: return 3;
    case kOpOr:
    case kOpXor: return 2;
    case kOpWith: return 1;
    case kOpNegation: return 6;
    default: return 9;
  }
}
