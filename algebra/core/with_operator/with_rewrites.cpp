// The rewrite passes of the with-operator under one inequality condition,
// and the tests of sign and realness under a condition they rest on.
#include "algebra/core/with_operator/with_rewrites.h"

#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/held_values.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/with_operator/with_operator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/relations/relations.h"
#include "algebra/polynomial/terms/fractions.h"

namespace {

// Bounds rewrites that keep changing the tree without settling; when the budget runs out, the
// result of the last pass is returned as it stands.
constexpr int kPassLimit = 10;  // the rewrite loop's budget of passes

CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }
bool ComplexMode() { return CasGetKernelComplexFlag() != 0; }

// The passes hand such a node back untouched: null, leaves, opcodes ordered before kOpFraction,
// nodes without operands, and binding or held nodes. Since the passes test this first, they may
// read n->opcode and n->count freely afterwards.
bool NotEntered(const CasNode* n) {
  return n == nullptr || CasIsLeafOpcode(n->opcode) || n->opcode < kOpFraction || n->count == 0 ||
         CasIsBindingOrHeld(n);
}

// A false from this or the three tests below means only that no proof was found, not that the
// opposite holds. Callers therefore test both directions and treat two failures as an unknown
// sign.
bool NonNegative(const CasNode* u, const CasNode* r) { return CasProvableUnder(u, r, kOpGreaterEqual) != 0; }
bool NonPositive(const CasNode* u, const CasNode* r) { return CasProvableUnder(u, r, kOpLessEqual) != 0; }
bool Positive(const CasNode* u, const CasNode* r) { return CasProvableUnder(u, r, kOpGreater) != 0; }
bool Negative(const CasNode* u, const CasNode* r) { return CasProvableUnder(u, r, kOpLess) != 0; }

// Consumes u, so callers that only read a tree pass a copy.
CasNode* Negated(CasNode* u) { return CasMul(CasNewIntegerFromInt32(-1), u); }

// The arg of a negative real in the current angle unit: 180, 200 or, for the remaining settings,
// pi.
CasNode* HalfTurn() {
  switch (CasGetAngleUnit()) {
    case 0: return CasNewIntegerFromInt32(180);
    case 2: return CasNewIntegerFromInt32(200);
    default: return CasPi();
  }
}

// f(u) for f = abs, signum or arg when the sign of u (or of factors of a
// product u) is provable; nullptr when nothing is known.
CasNode* SignFunction(uint8_t f, const CasNode* u, const CasNode* r) {
  // For abs the weak bound is enough, since u and -u agree at zero. Under x ≥ 0, abs(x) becomes x;
  // under x ≤ 0 the next test gives -1·x.
  if (NonNegative(u, r)) {
    if (f == kOpAbs) return CasCopyTree(u);
    return CasNewIntegerFromInt32(f == kOpSignum ? 1 : 0);
  }
  if (NonPositive(u, r)) {
    if (f == kOpAbs) return Negated(CasCopyTree(u));
    return f == kOpSignum ? CasNewIntegerFromInt32(-1) : HalfTurn();
  }
  // abs and signum distribute over a product, so factors can be judged one by one; arg does not,
  // so it needs the sign of the whole product.
  if (u->opcode != kOpProduct || f == kOpArg) return nullptr;
  // Factors of provable sign are multiplied into known, the others gathered in rest. With x < 0
  // and nothing known of y, abs(x·y) becomes (-x)·abs(y).
  CasNode* known = CasNewIntegerFromInt32(1);
  CasNode* rest = CasNewNode(kOpProduct, 0);
  bool any = false;
  for (uint32_t i = 0; i < u->count; ++i) {
    const CasNode* x = Arg(u, i);
    if (NonNegative(x, r)) {
      known = CasMul(known, f == kOpAbs ? CasCopyTree(x) : CasNewIntegerFromInt32(1));
      any = true;
    } else if (NonPositive(x, r)) {
      known = CasMul(known, f == kOpAbs ? Negated(CasCopyTree(x)) : CasNewIntegerFromInt32(-1));
      any = true;
    } else {
      rest = CasAppendArg(rest, CasCopyTree(x));
    }
  }
  // Without a single decided factor the answer would be the same call rebuilt, so both partial
  // trees are dropped and the caller keeps its node.
  if (!any) {
    CasFreeTree(known);
    CasFreeTree(rest);
    return nullptr;
  }
  if (rest->count == 0) {
    CasFreeTree(rest);
    return known;
  }
  // A lone leftover factor is taken out of its product, so that f is applied to the factor itself
  // and not to a one-operand product.
  CasNode* inner = rest->count == 1 ? CasUnwrapFirstArg(rest) : rest;
  return CasMul(known, CasNewUnary(f, inner));
}

// Pass item 1 (and item 2 in Complex mode), innermost first.
CasNode* RewriteSignFunctions(CasNode* n, const CasNode* r) {
  if (NotEntered(n)) return n;
  CasDepthGuard guard;
  // CasSetArg does not free the child it replaces; that is right here because the recursive call
  // has consumed the old child and returns its successor.
  for (uint32_t i = 0; i < n->count; ++i) CasSetArg(n, i, RewriteSignFunctions(Arg(n, i), r));
  if (n->count != 1) return n;
  // u points into n, so an answer must be built from copies before n is freed.
  const CasNode* u = Arg(n, 0);
  switch (n->opcode) {
    case kOpAbs:
    case kOpSignum:
    case kOpArg:
      if (CasNode* answer = SignFunction(n->opcode, u, r)) {
        CasFreeTree(n);
        return answer;
      }
      return n;
    case kOpRe:
    case kOpIm:
    case kOpConjg:
      // These three are touched in Complex mode only, and only when u is proved real: im(u)
      // becomes 0, re(u) and conjg(u) become u.
      if (ComplexMode() && CasIsRealUnder(u, r)) {
        if (n->opcode == kOpIm) {
          CasFreeTree(n);
          return CasNewIntegerFromInt32(0);
        }
        return CasUnwrapFirstArg(n);
      }
      return n;
    default: return n;
  }
}

// Pass item 4: 0^x.
CasNode* RewriteZeroPowers(CasNode* n, const CasNode* r) {
  if (NotEntered(n)) return n;
  CasDepthGuard guard;
  for (uint32_t i = 0; i < n->count; ++i) CasSetArg(n, i, RewriteZeroPowers(Arg(n, i), r));
  // Only a strict sign of the exponent decides. Under x > 0, 0^x becomes 0; under x < 0 it becomes
  // unsigned infinity; under x ≥ 0 neither test succeeds and the power stays.
  if (n->opcode != kOpPower || n->count != 2 || !CasIsZero(Arg(n, 0))) return n;
  const CasNode* x = Arg(n, 1);
  if (Positive(x, r)) {
    CasFreeTree(n);
    return CasNewIntegerFromInt32(0);
  }
  if (Negative(x, r)) {
    CasFreeTree(n);
    return CasUnsignedInfinity();
  }
  return n;
}

// A fraction exponent with an odd denominator.
bool IsOddRoot(const CasNode* s);

// Pass item 3: (p/q)^s with a numeric non-integer exponent and a product or
// power as base, split by the signs of p and q. *failed is set where Real
// mode has no real value (failure 17).
CasNode* RewriteQuotientPowers(CasNode* n, const CasNode* r, bool* failed) {
  // Once a power has failed, the rest of the walk returns its nodes unchanged, so the caller still
  // gets a whole tree to dispose of.
  if (NotEntered(n) || *failed) return n;
  CasDepthGuard guard;
  for (uint32_t i = 0; i < n->count; ++i) CasSetArg(n, i, RewriteQuotientPowers(Arg(n, i), r, failed));
  if (n->opcode != kOpPower || n->count != 2) return n;
  const CasNode* base = Arg(n, 0);
  const CasNode* s = Arg(n, 1);
  bool numericFraction = s->opcode == kOpFraction || s->opcode == kOpReal;
  if (!numericFraction || (base->opcode != kOpProduct && base->opcode != kOpPower)) return n;
  CasNode* p = nullptr;
  CasNode* q = nullptr;
  // The split works on a copy because base still belongs to n. From here on p and q are owned, and
  // each exit must free them or build them into the answer.
  CasSplitFraction(CasCopyTree(base), &p, &q);
  if (q == nullptr || p == nullptr || CasIsOne(q)) {
    CasFreeTree(p);
    CasFreeTree(q);
    return n;
  }
  // The split rests on the sign of the denominator; if that is unknown, the power is left whole.
  bool qNonNeg = NonNegative(q, r);
  bool qNonPos = !qNonNeg && NonPositive(q, r);
  if (!qNonNeg && !qNonPos) {
    CasFreeTree(p);
    CasFreeTree(q);
    return n;
  }
  auto power = [&](CasNode* b) { return CasNewBinaryRaw(kOpPower, b, CasCopyTree(s)); };
  auto quotient = [](CasNode* a, CasNode* b) {
    return CasNewBinaryRaw(kOpProduct, a, CasNewBinaryRaw(kOpPower, b, CasNewIntegerFromInt32(-1)));
  };
  // True when p is shown to have the sign opposite to q, which makes the quotient nonpositive.
  bool pAgainst = qNonNeg ? NonPositive(p, r) : NonNegative(p, r);
  CasNode* answer = nullptr;
  // A numerator of unknown sign comes here too, since a nonnegative divisor can be split off
  // whatever p is. With q ≤ 0 both are negated first: p = -3, q = x under x < 0 gives 3^s /
  // (-x)^s.
  if (!pAgainst) {
    answer = qNonNeg ? quotient(power(p), power(q)) : quotient(power(Negated(p)), power(Negated(q)));
  } else if (ComplexMode()) {
    // The sign is carried by a separate (-1)^s. For p = 1, q = x under x < 0 and s = 1/2 this
    // gives 1^(1/2)·(-1)^(1/2) / (-x)^(1/2).
    CasNode* minusOne = power(CasNewIntegerFromInt32(-1));
    answer = qNonNeg ? quotient(CasNewBinaryRaw(kOpProduct, power(Negated(p)), minusOne), power(q))
                     : quotient(CasNewBinaryRaw(kOpProduct, power(p), minusOne), power(Negated(q)));
  } else if (IsOddRoot(s)) {
    // An odd root of a negative number is real, as (-8)^(1/3) = -2 shows, so p and q keep their
    // signs.
    answer = quotient(power(p), power(q));
  } else {
    CasFreeTree(p);
    CasFreeTree(q);
    *failed = true;
    return n;
  }
  CasFreeTree(n);
  return answer;
}

bool HoldsInfinity(const CasNode* n) { return CasTreeHasOpcode(n, kOpInfinity) != 0; }

// The first half of pass item 5 for one power (a^b)^c; nullptr when it stays.
CasNode* PowerOfPower(const CasNode* n, const CasNode* r, bool firstPass) {
  const CasNode* inner = Arg(n, 0);
  if (inner->opcode != kOpPower || inner->count != 2) return nullptr;
  const CasNode* a = Arg(inner, 0);
  const CasNode* b = Arg(inner, 1);
  const CasNode* c = Arg(n, 1);
  // The nonpositive case below itself produces ((-1)^b)^c. Taking base -1 again on later passes
  // would only rebuild that factor, so it is accepted in the first pass alone.
  if (HoldsInfinity(b) || (!firstPass && CasIsMinusOne(a))) return nullptr;
  // Multiplying exponents needs an integer outer exponent or a real inner one; otherwise the two
  // sides can lie on different branches.
  if (c->opcode != kOpInteger && !CasIsRealUnder(b, r)) return nullptr;
  auto product = [&]() { return CasMul(CasCopyTree(b), CasCopyTree(c)); };
  if (NonNegative(a, r)) return CasPow(CasCopyTree(a), product());
  if (!NonPositive(a, r)) return nullptr;
  // The factor ((-1)^b)^c stays nested because folding its exponents can change the value: for b =
  // 2, c = 1/2 it is 1, while (-1)^(b·c) is -1. So (x^2)^(1/2) under x < 0 becomes
  // (-x)^(2·1/2)·((-1)^2)^(1/2).
  CasNode* minusOneToB = CasNewBinaryRaw(kOpPower, CasNewIntegerFromInt32(-1), CasCopyTree(b));
  return CasNewBinaryRaw(kOpProduct, CasPow(Negated(CasCopyTree(a)), product()),
                         CasNewBinaryRaw(kOpPower, minusOneToB, CasCopyTree(c)));
}

// The second half of item 5: a^b with the condition's variable in a and a
// constant sign s = signum(a) under r other than 1 becomes s^b·(a/s)^b.
// A zero sign is left alone (a/s would divide by zero).
CasNode* SignOutOfBase(const CasNode* n, const CasNode* r) {
  const CasNode* a = Arg(n, 0);
  const CasNode* b = Arg(n, 1);
  if (r->count < 1 || HoldsInfinity(b) || !CasTreeContains(Arg(r, 0), a)) return nullptr;
  // The sign is found by running the signum pass on a fresh signum(a), then evaluating what is
  // left.
  CasNode* s = CasEvaluate(RewriteSignFunctions(CasNewUnary(kOpSignum, CasCopyTree(a)), r));
  // A sign of 1 would rebuild the same power and never settle. A signum still inside s means the
  // sign was not decided, and s must not depend on the condition's variable.
  bool usable = s != nullptr && (s->flags & kCasConstant) != 0 && !CasIsOne(s) && !CasIsZero(s) &&
                !CasTreeHasOpcode2(s, kOpSignum, kOpResultWord) && !CasTreeContains(Arg(r, 0), s);
  if (!usable) {
    CasFreeTree(s);
    return nullptr;
  }
  // s is copied here first because the next statement hands s itself over to the new tree. Under x
  // < 0, x^b becomes (-1)^b·(x/(-1))^b.
  CasNode* quotient = CasNewBinaryRaw(kOpProduct, CasCopyTree(a),
                                      CasNewBinaryRaw(kOpPower, CasCopyTree(s), CasNewIntegerFromInt32(-1)));
  CasNode* sToB = CasNewBinaryRaw(kOpPower, s, CasCopyTree(b));
  return CasNewBinaryRaw(kOpProduct, sToB, CasNewBinaryRaw(kOpPower, quotient, CasCopyTree(b)));
}

// Pass item 5 (Complex mode only), innermost first: one sweep of a rule
// over the powers of the tree.
using PowerRule = CasNode* (*)(const CasNode* n, const CasNode* r, bool firstPass);

// The rule only reads the node and builds its answer from copies; the sweep owns n and frees it
// when an answer comes back.
CasNode* SweepPowers(CasNode* n, const CasNode* r, bool firstPass, PowerRule rule) {
  if (NotEntered(n)) return n;
  CasDepthGuard guard;
  for (uint32_t i = 0; i < n->count; ++i) CasSetArg(n, i, SweepPowers(Arg(n, i), r, firstPass, rule));
  if (n->opcode != kOpPower || n->count != 2) return n;
  CasNode* answer = rule(n, r, firstPass);
  if (answer == nullptr) return n;
  CasFreeTree(n);
  return answer;
}

// Powers of powers over the whole tree first, then the signs of bases.
CasNode* RewriteComplexPowers(CasNode* n, const CasNode* r, bool firstPass) {
  // The order matters: taking a sign out turns an inner power into a product, after which (a^b)^c
  // would no longer be recognised as a power of a power.
  n = SweepPowers(n, r, firstPass, PowerOfPower);
  return SweepPowers(n, r, firstPass, [](const CasNode* p, const CasNode* c, bool) { return SignOutOfBase(p, c); });
}

bool IsOddInteger(const CasNode* n) {
  return n->opcode == kOpInteger && BigIntTestBit(CasIntegerValue(n), 0) != 0;
}

bool IsLogarithm(const CasNode* n) { return (n->opcode == kOpLn || n->opcode == kOpLog) && n->count >= 1; }

// The argument of a logarithm (the last argument of a two-argument log).
uint32_t ArgumentIndex(const CasNode* log) { return log->count - 1; }

// Items 6 and 7 for one logarithm; nullptr when it stays.
CasNode* RewriteLogarithm(const CasNode* log, const CasNode* r) {
  const CasNode* a = Arg(log, ArgumentIndex(log));
  if (a->opcode == kOpPower && a->count == 2) {
    const CasNode* u = Arg(a, 0);
    const CasNode* v = Arg(a, 1);
    // For a positive base and real exponent the exponent comes out: ln(x^y) becomes y·ln(x). Only
    // the argument is exchanged in the copy, so the base of a two-argument log is kept.
    if (Positive(u, r) && CasIsRealUnder(v, r)) {
      CasNode* inner = CasCopyTree(log);
      // The old argument is fetched before it is replaced, since CasSetArg leaves freeing it to
      // the caller.
      CasNode* old = CasGetArg(inner, ArgumentIndex(inner));
      CasSetArg(inner, ArgumentIndex(inner), CasCopyTree(u));
      CasFreeTree(old);
      return CasMul(CasCopyTree(v), inner);
    }
    bool constantBase = (u->flags & kCasConstant) != 0 && !CasTreeHasOpcode(u, kOpConstn);
    // A negative base is negated, which needs an integer exponent. Under x < 0, ln(x^2) becomes
    // 2·ln(-x), while ln(x^3) becomes 3·ln(-x) + ln(-1), the odd exponent leaving one factor -1
    // over.
    if (v->opcode == kOpInteger && !constantBase && Negative(u, r)) {
      CasNode* inner = CasCopyTree(log);
      CasNode* old = CasGetArg(inner, ArgumentIndex(inner));
      CasSetArg(inner, ArgumentIndex(inner), Negated(CasCopyTree(u)));
      CasFreeTree(old);
      CasNode* answer = CasMul(CasCopyTree(v), inner);
      if (IsOddInteger(v)) {
        CasNode* minusOne = CasCopyTree(log);
        CasNode* oldArg = CasGetArg(minusOne, ArgumentIndex(minusOne));
        CasSetArg(minusOne, ArgumentIndex(minusOne), CasNewIntegerFromInt32(-1));
        CasFreeTree(oldArg);
        answer = CasAdd(answer, CasEvaluate(minusOne));
      }
      return answer;
    }
    // A logarithm of a power ends here if neither case applied; the Real mode test below is for
    // other arguments.
    return nullptr;
  }
  if (!ComplexMode()) {
    const CasNode* first = Arg(log, 0);
    CasNode* s = RewriteSignFunctions(CasNewUnary(kOpSignum, CasCopyTree(first)), r);
    bool negative = CasIsMinusOne(s) != 0;
    CasFreeTree(s);
    if (negative) return CasEvaluate(CasNewUnary(kOpLn, CasNewIntegerFromInt32(-1)));
  }
  return nullptr;
}

CasNode* RewriteLogarithms(CasNode* n, const CasNode* r) {
  if (NotEntered(n)) return n;
  CasDepthGuard guard;
  for (uint32_t i = 0; i < n->count; ++i) CasSetArg(n, i, RewriteLogarithms(Arg(n, i), r));
  if (!IsLogarithm(n)) return n;
  if (CasNode* answer = RewriteLogarithm(n, r)) {
    CasFreeTree(n);
    return answer;
  }
  return n;
}

// Holds for 1/3 or 2/3, not for 1/2, and not for an exponent stored as kOpReal, whatever its
// value.
bool IsOddRoot(const CasNode* s) { return s->opcode == kOpFraction && s->count == 2 && IsOddInteger(Arg(s, 1)); }

}  // namespace

// Runs the passes in a fixed order until one leaves the tree unchanged, because one rewrite can
// expose another: a sign taken out of a base may let a logarithm or abs be decided next time.
CasNode* CasRewriteUnderCondition(CasNode* e, const CasNode* r) {
  for (int pass = 0; pass < kPassLimit; ++pass) {
    // The passes consume and edit e in place, so a copy is the only way to tell afterwards whether
    // anything changed.
    CasNode* before = CasCopyTree(e);
    e = RewriteSignFunctions(e, r);
    bool failed = false;
    e = RewriteQuotientPowers(e, r, &failed);
    if (failed) {
      CasFreeTree(before);
      return CasFailWith(e, kCasErrNonRealInCalc);
    }
    e = RewriteZeroPowers(e, r);
    if (ComplexMode()) e = RewriteComplexPowers(e, r, pass == 0);
    e = RewriteLogarithms(e, r);
    bool same = CasTreesEqual(before, e) != 0;
    CasFreeTree(before);
    // Both exits come before the flag is set, so withChanged records only passes that changed the
    // tree and did not end in a result word.
    if (same || e->opcode == kOpResultWord) break;
    CasState().withChanged = 1;
  }
  return e;
}

int CasProvableUnder(const CasNode* x, const CasNode* r, uint8_t op) {
  // An order relation with zero makes sense for real values only. This test also stops a null x
  // before it is read below.
  if (!CasIsRealUnder(x, r)) return 0;
  CasNode* side = x->opcode == kOpNegation && x->count == 1 ? Negated(CasCopyTree(Arg(x, 0))) : CasCopyTree(x);
  // Joins "x op 0" with the condition and looks whether it added anything. For x ≥ 0 under x > 3
  // the conjunction comes down to x > 3, the condition itself, so it is implied; x - 5 ≥ 0 would
  // narrow the range and is not.
  CasNode* both = CasConjoinRelations(CasNewBinaryRaw(op, side, CasNewIntegerFromInt32(0)), CasCopyTree(r));
  int yes = CasTruthOf(both) == 1 || CasSameCondition(both, r) ? 1 : 0;
  CasFreeTree(both);
  return yes;
}

// Answers 1 only on proof; 0 means unknown. It and CasProvableUnder call each other, but for
// powers and logarithms the question passed on concerns an operand, so the recursion ends.
int CasIsRealUnder(const CasNode* x, const CasNode* r) {
  if (x == nullptr) return 0;
  CasDepthGuard guard;
  switch (x->opcode) {
    case kOpVariable:
      // The variable on the left of the condition counts as real because it is being ordered;
      // others are real in Real mode or when kernel flag 37 is set.
      return (r->count >= 1 && CasTreesEqual(x, Arg(r, 0))) || CasGetKernelFlag37() != 0 || !ComplexMode();
    case kOpInteger:
    case kOpReal:
    case kOpFraction:
    case kOpPi:
    case kOpEuler:
    case kOpAbs:
    case kOpArg: return 1;
    case kOpSum:
    case kOpProduct:
      for (uint32_t i = 0; i < x->count; ++i)
        if (!CasIsRealUnder(Arg(x, i), r)) return 0;
      return 1;
    case kOpPower:
      if (x->count != 2) return 0;
      // A nonnegative base allows any real exponent; otherwise the exponent must be an integer.
      // Under x < 0, x^3 is accepted and x^(1/2) is not.
      if (NonNegative(Arg(x, 0), r)) return CasIsRealUnder(Arg(x, 1), r);
      return CasIsRealUnder(Arg(x, 0), r) && Arg(x, 1)->opcode == kOpInteger;
    case kOpSignum:
    case kOpSin:
    case kOpCos:
    case kOpTan:
    case kOpArcTan:
    case kOpSinh:
    case kOpCosh:
    case kOpTanh:
    case kOpArcSinh:
    case kOpHeld:
    case kOpNegation:
    case kOpInt:
    case kOpIntg:
    case kOpFrac:
    case kOpFRound:
    // These give a real value for a real operand, so the question passes to the operand. Functions
    // real on part of the line only, such as arcsin, are left to the default and count as
    // unproved.
    case kOpSRound: return x->count >= 1 && CasIsRealUnder(Arg(x, 0), r);
    case kOpLn: return x->count == 1 && NonNegative(Arg(x, 0), r);
    case kOpLog:
      for (uint32_t i = 0; i < x->count; ++i)
        if (!NonNegative(Arg(x, i), r)) return 0;
      return x->count >= 1;
    default: return CasIsSignedInfinity(x);
  }
}

// Not the negation of CasIsRealUnder: 1 means a subexpression was found that leaves the reals
// under the condition, 0 that none was found.
int CasMayBeNonRealUnder(const CasNode* x, const CasNode* r) {
  if (x == nullptr || CasIsLeafOpcode(x->opcode)) return 0;
  CasDepthGuard guard;
  switch (x->opcode) {
    case kOpComplex: return 1;
    case kOpPower:
      if (x->count == 2 && Negative(Arg(x, 0), r)) {
        const CasNode* e = Arg(x, 1);
        bool constant = (e->flags & kCasConstant) != 0 || CasIsNumber(e);
        bool oddFraction = IsOddRoot(e);
        // Reports a provably negative base under a constant exponent that is neither an integer
        // nor an odd root: x^(1/2) under x < 0 is reported, x^(1/3) is not.
        if (constant && e->opcode != kOpInteger && !CasTreeHasOpcode(e, kOpConstn) && !oddFraction) return 1;
      }
      break;
    case kOpLn:
      if (x->count == 1 && Negative(Arg(x, 0), r)) return 1;
      break;
    case kOpLog:
      for (uint32_t i = 0; i < x->count; ++i)
        if (Negative(Arg(x, i), r)) return 1;
      break;
    case kOpArcSin:
    case kOpArcCos:
    case kOpArcTanh:
    case kOpArcCosh:
      if (x->count == 1) {
        const CasNode* a = Arg(x, 0);
        // Signs can be proved only against zero, so the limits -1 and 1 are tested through a + 1
        // and a - 1. For arcsin(x) under x > 2, x - 1 > 0 is provable and the value lies outside.
        CasNode* below = CasAdd(CasCopyTree(a), CasNewIntegerFromInt32(1));
        CasNode* above = CasAdd(CasCopyTree(a), CasNewIntegerFromInt32(-1));
        // arccosh is real from 1 upwards, so only a - 1 < 0 counts against it; the other three
        // leave the reals on both sides of [-1, 1].
        bool outside = x->opcode == kOpArcCosh ? Negative(above, r) : (Positive(above, r) || Negative(below, r));
        CasFreeTree(below);
        CasFreeTree(above);
        if (outside) return 1;
      }
      break;
    default: break;
  }
  if (x->opcode < kOpFraction) return 0;
  // A node that raised no objection itself can still hold a non-real part, so the operands are
  // searched as well.
  for (uint32_t i = 0; i < x->count; ++i)
    if (CasMayBeNonRealUnder(Arg(x, i), r)) return 1;
  return 0;
}
