// The conjunction and disjunction of two relations on one side: an interval
// calculus on the comparison of the two right sides. r1 is L op1 a and r2
// is L op2 b after alignment; c compares a with b (0 equal, 1 a greater,
// 2 a less, 3 undecided). What cannot be decided stays a raw and-/or-node.
#include "algebra/numbers/relations/relation_forms.h"

#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"

namespace {

// The outcomes of the tables.
enum Outcome : uint8_t {
  kR1,       // r1
  kR2,       // r2
  kFalse,    // the false word
  kTrue,     // the true word
  kNode,     // the and- or or-node of r1 and r2
  kR1Equal,  // r1 as L = a
  kR1Le,     // r1 as L ≤ a
  kR1Ge,     // r1 as L ≥ a
  kR1Ne,     // r1 as L ≠ a
  kR2Less,   // r2 as L < b
  kR2More,   // r2 as L > b
  kNeByBound,  // r1 not-equal against an inequality (the or-table's special rule)
};

CasNode* Arg(CasNode* n, uint32_t i) { return CasGetArg(n, i); }

bool IsPlainRelation(const CasNode* x) { return CasIsRelation(x) && x->count == 2; }
bool IsEqualityKind(uint8_t op) { return op == kOpEqual || op == kOpNotEqual; }
bool IsUpper(uint8_t op) { return op == kOpLess || op == kOpLessEqual; }

// r2 brought onto r1's left side (turned round where its left side is the
// negative of r1's); false when they share no side.
bool Align(CasNode* r1, CasNode** r2) {
  CasNode* l1 = Arg(r1, 0);
  CasNode* l2 = Arg(*r2, 0);
  CasNode* diff = CasSub(CasCopyTree(l1), CasCopyTree(l2));
  bool same = CasIsZero(diff) != 0;
  CasFreeTree(diff);
  if (same) return true;
  CasNode* sum = CasAdd(CasCopyTree(l1), CasCopyTree(l2));
  bool opposite = CasIsZero(sum) != 0;
  CasFreeTree(sum);
  if (!opposite) return false;
  CasNode* old = *r2;
  *r2 = CasNewBinaryRaw(CasMirrorInequalityOpcode(old->opcode), CasCopyTree(l1),
                        CasMul(CasNewIntegerFromInt32(-1), CasCopyTree(Arg(old, 1))));
  CasFreeTree(old);
  return true;
}

// The pair aligned on one left side, with an equation or ≠ first where only
// one of the two is one; false when the pair cannot be combined.
bool Prepare(CasNode** r1, CasNode** r2) {
  if (!IsPlainRelation(*r1) || !IsPlainRelation(*r2)) return false;
  if (!Align(*r1, r2)) return false;
  if (IsEqualityKind((*r2)->opcode) && !IsEqualityKind((*r1)->opcode)) {
    CasNode* t = *r1;
    *r1 = *r2;
    *r2 = t;
    if (!Align(*r1, r2)) return false;
  }
  return true;
}

// The row index of an operator: = ≠ < > ≤ ≥.
int Row(uint8_t op) {
  switch (op) {
    case kOpEqual: return 0;
    case kOpNotEqual: return 1;
    case kOpLess: return 2;
    case kOpGreater: return 3;
    case kOpLessEqual: return 4;
    default: return 5;
  }
}

// [op1][op2][c]. Where a plain reading of the rule would decide a pair whose
// right sides cannot be compared (x = a with x = b or x ≠ b), the pair stays a
// node: deciding it would drop the case a = b.
const Outcome kAnd[6][6][4] = {
    // r1 =
    {{kR1, kFalse, kFalse, kNode}, {kFalse, kR1, kR1, kNode}, {kFalse, kFalse, kR1, kNode},
     {kFalse, kR1, kFalse, kNode}, {kR1, kFalse, kR1, kNode}, {kR1, kR1, kFalse, kNode}},
    // r1 ≠
    {{kNode, kNode, kNode, kNode}, {kR1, kNode, kNode, kNode}, {kR2, kR2, kNode, kNode},
     {kR2, kNode, kR2, kNode}, {kR2Less, kR2, kNode, kNode}, {kR2More, kNode, kR2, kNode}},
    // r1 <
    {{kNode, kNode, kNode, kNode}, {kNode, kNode, kNode, kNode}, {kR2, kR2, kR1, kNode},
     {kFalse, kNode, kFalse, kNode}, {kR1, kR2, kR1, kNode}, {kFalse, kNode, kFalse, kNode}},
    // r1 >
    {{kNode, kNode, kNode, kNode}, {kNode, kNode, kNode, kNode}, {kFalse, kFalse, kNode, kNode},
     {kR2, kR1, kR2, kNode}, {kFalse, kFalse, kNode, kNode}, {kR1, kR1, kR2, kNode}},
    // r1 ≤
    {{kNode, kNode, kNode, kNode}, {kNode, kNode, kNode, kNode}, {kR2, kR2, kR1, kNode},
     {kFalse, kNode, kFalse, kNode}, {kR1, kR2, kR1, kNode}, {kR1Equal, kNode, kFalse, kNode}},
    // r1 ≥
    {{kNode, kNode, kNode, kNode}, {kNode, kNode, kNode, kNode}, {kFalse, kFalse, kNode, kNode},
     {kR2, kR1, kR2, kNode}, {kR1Equal, kFalse, kNode, kNode}, {kR1, kR1, kR2, kNode}},
};

const Outcome kOr[6][6][4] = {
    // r1 =
    {{kR1, kNode, kNode, kNode}, {kTrue, kR2, kR2, kNode}, {kR1Le, kNode, kR2, kNode},
     {kR1Ge, kR2, kNode, kNode}, {kR1Le, kNode, kR2, kNode}, {kR1Ge, kR2, kNode, kNode}},
    // r1 ≠
    {{kNode, kNode, kNode, kNode}, {kR1, kNode, kNode, kNode}, {kR1, kNeByBound, kNeByBound, kNode},
     {kR1, kNeByBound, kNeByBound, kNode}, {kTrue, kNeByBound, kNeByBound, kNode},
     {kTrue, kNeByBound, kNeByBound, kNode}},
    // r1 <
    {{kNode, kNode, kNode, kNode}, {kNode, kNode, kNode, kNode}, {kR1, kR1, kR2, kNode},
     {kR1Ne, kTrue, kNode, kNode}, {kR2, kR1, kR2, kNode}, {kTrue, kTrue, kNode, kNode}},
    // r1 >
    {{kNode, kNode, kNode, kNode}, {kNode, kNode, kNode, kNode}, {kR1Ne, kNode, kTrue, kNode},
     {kR1, kR2, kR1, kNode}, {kTrue, kNode, kTrue, kNode}, {kR2, kR2, kR1, kNode}},
    // r1 ≤
    {{kNode, kNode, kNode, kNode}, {kNode, kNode, kNode, kNode}, {kR1, kR1, kR2, kNode},
     {kTrue, kTrue, kNode, kNode}, {kR2, kR1, kR2, kNode}, {kTrue, kTrue, kNode, kNode}},
    // r1 ≥
    {{kNode, kNode, kNode, kNode}, {kNode, kNode, kNode, kNode}, {kTrue, kNode, kTrue, kNode},
     {kR1, kR2, kR1, kNode}, {kTrue, kNode, kTrue, kNode}, {kR2, kR2, kR1, kNode}},
};

CasNode* Retyped(CasNode* keep, CasNode* drop, uint8_t op) {
  CasFreeTree(drop);
  keep->opcode = op;
  return keep;
}

CasNode* Apply(Outcome o, CasNode* r1, CasNode* r2, uint8_t join, int c) {
  switch (o) {
    case kR1: CasFreeTree(r2); return r1;
    case kR2: CasFreeTree(r1); return r2;
    case kFalse: CasFreeTree(r2); return CasFailWith(r1, kCasResultFalse);
    case kTrue: CasFreeTree(r2); return CasFailWith(r1, kCasResultTrue);
    case kR1Equal: return Retyped(r1, r2, kOpEqual);
    case kR1Le: return Retyped(r1, r2, kOpLessEqual);
    case kR1Ge: return Retyped(r1, r2, kOpGreaterEqual);
    case kR1Ne: return Retyped(r1, r2, kOpNotEqual);
    case kR2Less: return Retyped(r2, r1, kOpLess);
    case kR2More: return Retyped(r2, r1, kOpGreater);
    case kNeByBound: {
      // c = 1 (a > b): a lower bound r2 holds a, so the union is everything;
      // c = 2 (a < b): the same for an upper bound. Otherwise r2 lies within r1.
      bool upper = IsUpper(r2->opcode);
      bool all = (c == 1 && !upper) || (c == 2 && upper);
      CasFreeTree(r2);
      return all ? CasFailWith(r1, kCasResultTrue) : r1;
    }
    default: return CasNewBinaryRaw(join, r1, r2);
  }
}

CasNode* Combine(CasNode* r1, CasNode* r2, bool conjunction) {
  uint8_t join = conjunction ? kOpAnd : kOpOr;
  if (!Prepare(&r1, &r2)) return CasNewBinaryRaw(join, r1, r2);
  const CasNode* a = Arg(r1, 1);
  uint8_t op1 = r1->opcode;
  bool inequality2 = CasIsInequalityOpcode(r2->opcode) != 0;
  if (inequality2 && op1 == kOpEqual && conjunction) {
    CasNode* im = CasImagPart(CasCopyTree(a));
    bool nonReal = !CasIsZero(im);
    CasFreeTree(im);
    if (nonReal) {
      CasFreeTree(r2);
      return CasFailWith(r1, kCasResultFalse);
    }
  }
  if (inequality2 && op1 == kOpNotEqual && CasIsNonReal(a)) {
    if (conjunction) {
      CasFreeTree(r1);
      return r2;
    }
    CasFreeTree(r2);
    return r1;
  }
  int c = CasCompareExpressions(a, Arg(r2, 1));
  if (c < 0 || c > 3) c = 3;
  Outcome o = (conjunction ? kAnd : kOr)[Row(op1)][Row(r2->opcode)][c];
  return Apply(o, r1, r2, join, c);
}

}  // namespace

CasNode* CasAndOfRelations(CasNode* r1, CasNode* r2) { return Combine(r1, r2, true); }

CasNode* CasOrOfRelations(CasNode* r1, CasNode* r2) { return Combine(r1, r2, false); }
