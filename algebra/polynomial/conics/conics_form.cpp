// conicsForm's exact path: the expression reduced to a polynomial of degree
// two in x and y, its six coefficients read, normalised and classified, and
// the standard form of the class (or the one asked for) built.
#include "algebra/polynomial/conics/conics_form.h"

#include <initializer_list>

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/polynomial/factor/factor_polynomial.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// Argument i, or nullptr beyond the last.
CasNode* ArgAt(const CasNode* n, int i) {
  // The const_cast lets callers holding a const tree reach an argument. The tree returned still
  // belongs to its parent, so keep it only through Copy.
  return CasHasArgs(n) && i < n->count ? CasGetArg(const_cast<CasNode*>(n), static_cast<uint32_t>(i)) : nullptr;
}

void FreeAll(std::initializer_list<CasNode*> trees) {
  for (CasNode* t : trees) CasFreeTree(t);
}
CasNode* Int(int v) { return CasNewInteger(v); }
CasNode* Neg(CasNode* n) { return CasMul(Int(-1), n); }
// The sign codes used below are 0 for zero, 1 for positive, 2 for negative and 3 for undecided.
// IsZero therefore answers false for an undecided sign as well: it means "known to be zero", and a
// false answer doesn't prove the value nonzero.
bool IsZero(const CasNode* n) { return CasSign(n) == 0; }
int Sign(const CasNode* n) { return CasSign(n); }

// The six coefficients of A·x² + B·x·y + C·y² + D·x + E·y + F.
struct Conic {
  // The struct owns its six trees but has no destructor, so a path that leaves a function must
  // call Free or hand the trees on. The accessors return references, which lets callers assign,
  // and Free nulls the slots so that Classify and CrossingLines can refill them.
  CasNode* c[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  CasNode*& A() { return c[0]; }
  CasNode*& B() { return c[1]; }
  CasNode*& C() { return c[2]; }
  CasNode*& D() { return c[3]; }
  CasNode*& E() { return c[4]; }
  CasNode*& F() { return c[5]; }
  void Free() {
    for (CasNode*& n : c) {
      CasFreeTree(n);
      n = nullptr;
    }
  }
};

// Rewrites tan(u) as sin(u)/cos(u) at the first tan found; 1 when it did.
int ReplaceFirstTan(CasRef* slot) {
  CasNode* n = CasNodeAt(*slot);
  if (n == nullptr || !CasHasArgs(n)) return 0;
  if (n->opcode == kOpTan && n->count == 1) {
    // The argument is needed twice: sin receives a copy and cos takes over the original.
    CasNode* u = CasUnwrapFirstArg(n);
    CasNode* quotient = CasNewBinary(kOpProduct, CasNewUnary(kOpSin, Copy(u)),
                                     CasMakePower(CasNewUnary(kOpCos, u), Int(-1)));
    *slot = CasRefOf(quotient);
    return 1;
  }
  CasDepthGuard guard;
  // The first argument sits in the node itself and the others in a chain of cells, so the search
  // needs two steps to cover them all.
  if (ReplaceFirstTan(&n->first)) return 1;
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    if (ReplaceFirstTan(&c->item)) return 1;
  return 0;
}

// The root is held as a reference because the top node may itself be a tan and be replaced. Each
// pass starts again from the root, since rewriting an outer tan copies any tan inside its
// argument. Without a change the tree is returned unevaluated.
CasNode* RewriteTan(CasNode* e) {
  CasRef root = CasRefOf(e);
  bool changed = false;
  while (ReplaceFirstTan(&root)) {
    CasBreakCheck();
    changed = true;
  }
  e = CasNodeAt(root);
  return changed ? CasEvaluate(e) : e;
}

int HasRelation(const CasNode* n) { return CasIsRelation(n); }
int IsInfinity(const CasNode* n) { return Op(n) == kOpInfinity; }

// The conic's polynomial in x and y: an equation taken as its difference,
// simplified and combined, its numerator, with no variable but x and y,
// constant factors dropped, of degree 2 at most in each; or an error word.
CasNode* PreparePolynomial(CasNode* e, const CasNode* x, const CasNode* y) {
  // A list with a single element stands for that element; other lists, and matrices at the top or
  // nested, are refused on the next line.
  if (Op(e) == kOpList && e->count == 1) e = CasUnwrapFirstArg(e);
  if (Op(e) == kOpList || Op(e) == kOpMatrix || CasHasArgWithOpcode(e, kOpList) || CasHasArgWithOpcode(e, kOpMatrix))
    return CasFreeAndResultWord(e, kCasErrWrongArgumentType);
  // Just an equality at the top can become a difference. The second search catches what remains,
  // such as an inequality or an equation nested inside another.
  if (CasTreeAny(e, HasRelation)) {
    if (Op(e) == kOpEqual) e = CasEquationToDifference(e);
    if (Op(e) == kOpResultWord) return e;
    if (CasTreeAny(e, HasRelation)) return CasFreeAndResultWord(e, kCasErrWrongArgumentType);
  }
  e = CasEvaluateExpanded(CasSimplify(e));
  if (Op(e) == kOpResultWord) return e;
  if (Op(e) > kOpString) e = CasEvaluate(CasCombine(e));
  CasNode *n = nullptr, *d = nullptr;
  // Only the numerator matters for where the expression is zero, so the denominator is thrown
  // away: x²/4 + y²/9 - 1 combines to (9x² + 4y² - 36)/36 and goes on as 9x² + 4y² - 36.
  CasSplitFraction(e, &n, &d);
  CasFreeTree(d);
  e = n;
  if (Op(e) == kOpResultWord) return e;
  if (!CasTreeContains(x, e) && !CasTreeContains(y, e)) return CasFreeAndResultWord(e, kCasErrWrongArgumentType);
  CasNode* zero = Int(0);
  // With x and y replaced by 0, a variable still found in the tree is a foreign one, such as the a
  // in x² + y² - a, and the input is refused.
  CasNode* rest = CasSubstituteExact(CasSubstituteExact(Copy(e), x, zero), y, zero);
  CasFreeTree(zero);
  CasNode* vars = CasCollectVariables(rest);
  bool others = vars != nullptr && vars->count > 0;
  CasFreeTree(vars);
  CasFreeTree(rest);
  if (others) return CasFreeAndResultWord(e, kCasErrWrongArgumentType);
  // Factoring exposes constant factors as separate arguments of a product. Replacing them by 1
  // leaves the curve unchanged, because the polynomial is read as equal to zero; even a negative
  // factor may go, and Classify fixes the overall sign later.
  e = CasFactorPolynomial(e);
  if (Op(e) == kOpProduct) {
    // At most 64 factors are looked at; those beyond stay as they are.
    CasRef* slots[64];
    int count = 0;
    slots[count++] = &e->first;
    for (CasArgCell* c = CasRestCells(e); c != nullptr && count < 64; c = CasCellNext(c)) slots[count++] = &c->item;
    for (int i = 0; i < count; ++i) {
      CasNode* f = CasNodeAt(*slots[i]);
      if ((f->flags & kCasConstant) != 0) {
        CasFreeTree(f);
        *slots[i] = CasRefOf(Int(1));
      }
    }
    // The arguments were changed in place, so the final mark is cleared before the product is
    // evaluated again.
    e->flags &= static_cast<uint8_t>(~kCasFinal);
    e = CasEvaluate(e);
  }
  e = CasEvaluateExpanded(e);
  // The degree is tested for x and y separately, so x²·y passes here. ReadCoefficients rejects
  // such mixed terms.
  if (!CasIsPolynomialIn(e, x) || !CasIsPolynomialIn(e, y) || CasDegree(e, x) > 2 || CasDegree(e, y) > 2 ||
      CasTreeAny(e, IsInfinity))
    return CasFreeAndResultWord(e, kCasErrWrongArgumentType);
  return e;
}

// Reads [degree, coefficient] pairs of e in v into slots by degree (0 to 2);
// false for any other degree or a degree met twice.
bool ReadTerms(CasNode* e, const CasNode* v, CasNode* out[3]) {
  // The slots must be null on entry, since a filled slot counts as a repeated degree. They receive
  // copies that the caller owns, including those already stored when the answer is false.
  CasNode* terms = CasPolynomialTerms(e, v);
  if (Op(terms) != kOpList) {
    CasFreeTree(terms);
    return false;
  }
  bool ok = true;
  for (int i = 0; i < terms->count; ++i) {
    CasNode* pair = ArgAt(terms, i);
    CasNode* degree = ArgAt(pair, 0);
    int d = -1;
    for (int k = 0; k <= 2; ++k)
      if (CasIsIntegerEqual(degree, static_cast<uint32_t>(k))) d = k;
    if (d < 0 || out[d] != nullptr) {
      ok = false;
      break;
    }
    out[d] = Copy(ArgAt(pair, 1));
  }
  CasFreeTree(terms);
  return ok;
}

// The coefficients of the prepared polynomial (consumed); false: word 43.
bool ReadCoefficients(CasNode* e, const CasNode* x, const CasNode* y, Conic* k) {
  // The polynomial is split by powers of x first, then the x¹ and x⁰ parts by powers of y. A y in
  // the x² part (x²·y) or a y² in the x¹ part (x·y²) means a total degree above two and fails.
  CasNode* byX[3] = {nullptr, nullptr, nullptr};
  bool ok = ReadTerms(e, x, byX);
  if (ok && byX[2] != nullptr && CasTreeContains(y, byX[2])) ok = false;
  CasNode* linear[3] = {nullptr, nullptr, nullptr};
  CasNode* constant[3] = {nullptr, nullptr, nullptr};
  if (ok && byX[1] != nullptr) ok = ReadTerms(byX[1], y, linear) && linear[2] == nullptr;
  if (ok && byX[0] != nullptr) ok = ReadTerms(byX[0], y, constant);
  // Absent terms become 0, so all six slots hold a tree even when reading failed, and the caller
  // can release them with one Free.
  k->A() = byX[2] != nullptr ? byX[2] : Int(0);
  k->B() = linear[1] != nullptr ? linear[1] : Int(0);
  k->D() = linear[0] != nullptr ? linear[0] : Int(0);
  k->C() = constant[2] != nullptr ? constant[2] : Int(0);
  k->E() = constant[1] != nullptr ? constant[1] : Int(0);
  k->F() = constant[0] != nullptr ? constant[0] : Int(0);
  CasFreeTree(linear[2]);
  if (ok) {
    // A coefficient must be real and free of x and y, because Classify decides by signs.
    for (CasNode* n : k->c)
      if (CasIsNonReal(n) || CasTreeContains(x, n) || CasTreeContains(y, n)) ok = false;
  }
  return ok;
}

// Twice copies its argument and leaves the caller's tree alone, while Half and Expanded take
// theirs over.
CasNode* Twice(const CasNode* n) { return CasMul(Int(2), Copy(n)); }
CasNode* Half(CasNode* n) { return CasDiv(n, Int(2)); }
CasNode* Expanded(CasNode* n) { return CasEvaluateExpanded(n); }

// Counting starts at 0, so class 9 is kCrossingLines and class 10 kParallelLines. The Point and
// None classes and kUndecided have no case in FormOfClass, so only the general form 1 can be built
// for them.
enum ConicClass { kUndecided, kEllipse, kEllipsePoint, kEllipseNone, kCircle, kCirclePoint, kCircleNone, kParabola,
                  kHyperbola, kCrossingLines, kParallelLines, kLine };

// Normalises the coefficients in place (working values a = 2A, c = 2C, f = 2F)
// and answers the class; *error receives the code of an arithmetic failure
// (15 when an intermediate value leaves the range of big integers).
int Classify(Conic* k, uint16_t* error) {
  // Doubling A, C and F gives the entries of the symmetric matrix with rows (2A, B, D), (B, 2C,
  // E), (D, E, 2F), which avoids halves in the products below.
  CasNode* w[6] = {Twice(k->A()), Copy(k->B()), Twice(k->C()), Copy(k->D()), Copy(k->E()), Twice(k->F())};
  for (CasNode*& n : w)
    if (Sign(n) == 0) {
      // A coefficient that is zero but written as a longer expression is replaced by a plain 0, so
      // that it also appears as 0 in the result list.
      CasFreeTree(n);
      n = Int(0);
    }
  // The first nonzero coefficient from A to E is made positive: -x² + y = 0 becomes x² - y = 0.
  // The entries before it are zero and need no change. F alone doesn't decide the sign, though it
  // is flipped with the others.
  for (int i = 0; i < 5; ++i) {
    int s = Sign(w[i]);
    if (s == 0) continue;
    if (s == 2)
      for (int j = i; j < 6; ++j) w[j] = Neg(w[j]);
    break;
  }
  CasNode *a = w[0], *B = w[1], *c = w[2], *D = w[3], *E = w[4], *f = w[5];
  // delta is B² - 4AC, written with the doubled values as B² - a·c. Its sign separates hyperbolic
  // (positive), elliptic (negative) and parabolic (zero) cases.
  CasNode* delta = Expanded(CasSub(CasPow(Copy(B), Int(2)), CasMul(Copy(a), Copy(c))));
  // q is the determinant of the matrix of doubled coefficients, expanded as 2BDE - c·D² - a·E² -
  // f·delta. It is zero exactly when the conic is degenerate.
  CasNode* q = CasMul(Copy(D), CasSub(CasMul(Copy(B), Copy(E)), CasMul(Copy(c), Copy(D))));
  q = CasAdd(q, CasMul(Copy(E), CasSub(CasMul(Copy(B), Copy(D)), CasMul(Copy(a), Copy(E)))));
  q = Expanded(CasSub(q, CasMul(Copy(f), Copy(delta))));
  *error = CasFirstErrorCode(delta) != 0 ? CasFirstErrorCode(delta) : CasFirstErrorCode(q);
  for (CasNode* n : w)
    if (*error == 0) *error = CasFirstErrorCode(n);
  int s1 = Sign(delta);
  int s2 = Sign(q);
  int cls = kUndecided;
  // An undecided sign of either value leaves the class at kUndecided, as no branch below could be
  // justified.
  if (s1 != 3 && s2 != 3) {
    // For x·y - 1, B = 1 and f = -2 give delta = 1 and q = 2, a hyperbola; for x·y, q = 0 gives
    // two crossing lines.
    if (s1 == 1) {
      cls = s2 != 0 ? kHyperbola : kCrossingLines;
    } else if (s1 == 2) {
      bool circular = IsZero(B) && CasCompareExpressions(a, c) == 0;
      if (s2 == 0) {
        cls = circular ? kCirclePoint : kEllipsePoint;
      } else {
        // The sign of a·q tells real curves from empty ones, and a change of sign of the whole
        // equation doesn't affect it. For x² + y² - 1, a = c = 2 and f = -2 give delta = -4, q =
        // -8 and a·q = -16, a circle; with + 1 instead, a·q = 16 and there are no real points.
        int m = Sign(CasMul(Copy(IsZero(a) ? c : a), Copy(q)));
        if (m == 1) cls = circular ? kCircleNone : kEllipseNone;
        else if (m == 2) cls = circular ? kCircle : kEllipse;
      }
    } else if (IsZero(a) && IsZero(B) && IsZero(c)) {
      cls = kLine;
    } else {
      cls = s2 != 0 ? kParabola : kParallelLines;
    }
  }
  CasFreeTree(delta);
  CasFreeTree(q);
  // The working values came from copies, so the old coefficients can be freed before the
  // normalised ones move in. Half undoes the doubling of A, C and F.
  k->Free();
  k->A() = Half(a);
  k->B() = B;
  k->C() = Half(c);
  k->D() = D;
  k->E() = E;
  k->F() = Half(f);
  return cls;
}

CasNode* X() { return CasNewVariableX(); }
CasNode* Y() { return CasNewVariableY(); }
CasNode* Equation(CasNode* l, CasNode* r) { return CasNewBinaryRaw(kOpEqual, l, r); }

CasNode* General(Conic* k) {
  return CasConicGeneralForm(X(), Y(), Copy(k->A()), Copy(k->B()), Copy(k->C()), Copy(k->D()), Copy(k->E()),
                             Copy(k->F()));
}

// L = d·v + n from u = n/d.
CasNode* LinearFactor(CasNode* u, const CasNode* v) {
  CasNode *n = nullptr, *d = nullptr;
  CasSplitFraction(u, &n, &d);
  return CasAdd(CasMul(d, Copy(v)), n);
}

// Brings a sum of fractions over one denominator, so that LinearFactor can split it into numerator
// and denominator.
CasNode* CombinedValue(CasNode* u) {
  if (Op(u) > kOpString) u = CasEvaluate(CasCombine(u));
  return u;
}

// Two crossing lines through the roots in v of A·v² + (B·w + D)·v + (C·w² + E·w + F).
CasNode* LinePair(const CasNode* A, const CasNode* B, const CasNode* C, const CasNode* D, const CasNode* E,
                  const CasNode* F, const CasNode* w, const CasNode* v, bool swapped) {
  // The conic is solved as a quadratic in v, with s as its linear coefficient and quad as its
  // constant part, both depending on w. The roots are lines only if the discriminant is a perfect
  // square in w.
  CasNode* s = CasAdd(CasMul(Copy(B), Copy(w)), Copy(D));
  CasNode* quad = CasAdd(CasAdd(CasMul(Copy(C), CasPow(Copy(w), Int(2))), CasMul(Copy(E), Copy(w))), Copy(F));
  CasNode* disc = Expanded(CasSub(CasPow(Copy(s), Int(2)), CasMul(CasMul(Int(4), Copy(A)), quad)));
  CasNode* p[3] = {nullptr, nullptr, nullptr};
  // The order of the tests matters: the degree is asked for only once disc is known to be a
  // polynomial in w.
  bool ok = CasTreeContains(w, disc) && CasIsPolynomialIn(disc, w) && CasDegree(disc, w) == 2 &&
            ReadTerms(Copy(disc), w, p);
  CasFreeTree(disc);
  for (CasNode*& n : p)
    if (n == nullptr) n = Int(0);
  if (ok) {
    // The discriminant of disc in w works out to -8·A·q, with q the determinant from Classify, so
    // it vanishes for a degenerate conic. A positive leading coefficient is also needed for a real
    // square root.
    CasNode* test = Expanded(CasSub(CasPow(Copy(p[1]), Int(2)), CasMul(CasMul(Int(4), Copy(p[2])), Copy(p[0]))));
    ok = Sign(p[2]) == 1 && IsZero(test);
    CasFreeTree(test);
  }
  if (!ok) {
    for (CasNode* n : p) CasFreeTree(n);
    CasFreeTree(s);
    // The 0 is a signal for failure: CrossingLines accepts only an equation and turns anything
    // else into nullptr.
    return Int(0);
  }
  // With disc = p2·(w + p1/(2·p2))², the root is √p2 times the bracket. For x² - y², disc = 4y²
  // and root = 2y, so u1 = y and u2 = -y, giving (x + y)·(x - y).
  CasNode* shift = CasDiv(Copy(p[1]), CasMul(Int(2), Copy(p[2])));
  CasNode* root = CasMul(CasPow(Copy(p[2]), CasNewBinary(kOpFraction, Int(1), Int(2))), CasAdd(Copy(w), shift));
  for (CasNode* n : p) CasFreeTree(n);
  CasNode* twoA = CasMul(Int(2), Copy(A));
  CasNode* u1 = CombinedValue(CasDiv(CasAdd(Copy(s), Copy(root)), Copy(twoA)));
  CasNode* u2 = CombinedValue(CasDiv(CasSub(s, root), twoA));
  CasNode* L[2] = {LinearFactor(u1, v), LinearFactor(u2, v)};
  // When solving for y, a factor with a negative x coefficient is negated, so y - x becomes x - y.
  // The right side is 0, so the sign of the product is free.
  if (swapped) {
    for (CasNode*& l : L) {
      CasNode* terms[3] = {nullptr, nullptr, nullptr};
      if (CasDegree(l, w) == 1 && ReadTerms(Copy(l), w, terms) && terms[1] != nullptr && Sign(terms[1]) == 2)
        l = Neg(l);
      for (CasNode* n : terms) CasFreeTree(n);
    }
  }
  return Equation(CasMul(L[0], L[1]), Int(0));
}

// The line pair of class 9 with the list's coefficients updated where the
// factors change them; nullptr when there is none.
CasNode* CrossingLines(Conic* k) {
  CasNode* eq = nullptr;
  // Solving for x needs A nonzero as divisor; failing that, the roles of x and y are exchanged,
  // which swaps A with C and D with E in the call.
  if (!IsZero(k->A())) {
    eq = LinePair(k->A(), k->B(), k->C(), k->D(), k->E(), k->F(), Y(), X(), false);
  } else if (!IsZero(k->C())) {
    eq = LinePair(k->C(), k->B(), k->A(), k->E(), k->D(), k->F(), X(), Y(), true);
  } else {
    // B·x·y + D·x + E·y + F.
    CasNode* x = X();
    CasNode* y = Y();
    // Here q = 0 forces F = D·E/B, so F/D equals E/B and F/E equals D/B. For 2xy + x + 2y + 1 the
    // ratios are 1/1 and 1/2, which gives (x + 1)·(2y + 1).
    if (!IsZero(k->D()) && !IsZero(k->E())) {
      CasNode *r = nullptr, *s = nullptr, *t = nullptr, *u = nullptr;
      CasSplitFraction(CasDiv(Copy(k->F()), Copy(k->D())), &r, &s);
      CasSplitFraction(CasDiv(Copy(k->F()), Copy(k->E())), &t, &u);
      CasNode* l1 = CasAdd(CasMul(Copy(s), Copy(x)), Copy(r));
      CasNode* l2 = CasAdd(CasMul(Copy(u), Copy(y)), Copy(t));
      // The factors and the four ratio parts no longer depend on the old coefficients. The new
      // ones are the expanded product (s·x + r)·(u·y + t), so the list matches the equation; s, u,
      // r and t are used up on their last use.
      k->Free();
      k->A() = Int(0);
      k->B() = CasMul(Copy(s), Copy(u));
      k->C() = Int(0);
      k->D() = CasMul(s, Copy(t));
      k->E() = CasMul(Copy(r), u);
      k->F() = CasMul(r, t);
      eq = Equation(CasMul(l1, l2), Int(0));
    } else if (!IsZero(k->D()) && IsZero(k->F())) {
      CasNode *n = nullptr, *d = nullptr;
      CasSplitFraction(CasDiv(Copy(k->D()), Copy(k->B())), &n, &d);
      CasFreeTree(k->B());
      CasFreeTree(k->D());
      k->B() = Copy(d);
      k->D() = Copy(n);
      eq = Equation(CasMul(Copy(x), CasAdd(CasMul(d, Copy(y)), n)), Int(0));
    } else if (IsZero(k->D()) && IsZero(k->F())) {
      if (!IsZero(k->E())) {
        CasNode *n = nullptr, *d = nullptr;
        CasSplitFraction(CasDiv(Copy(k->E()), Copy(k->B())), &n, &d);
        CasFreeTree(k->B());
        CasFreeTree(k->E());
        k->B() = Copy(d);
        k->E() = Copy(n);
        eq = Equation(CasMul(CasAdd(CasMul(d, Copy(x)), n), Copy(y)), Int(0));
      } else {
        CasFreeTree(k->B());
        k->B() = Int(1);
        eq = Equation(CasMul(Copy(x), Copy(y)), Int(0));
      }
    }
    CasFreeTree(x);
    CasFreeTree(y);
  }
  if (Op(eq) != kOpEqual) {
    CasFreeTree(eq);
    return nullptr;
  }
  // A leading integer factor is replaced by 1, which the zero right side permits. The coefficient
  // list isn't touched here.
  CasNode* left = CasFirstArg(eq);
  if (Op(left) == kOpProduct && Op(CasFirstArg(left)) == kOpInteger) {
    CasFreeTree(CasFirstArg(left));
    CasSetFirstArg(left, Int(1));
    left->flags &= static_cast<uint8_t>(~kCasFinal);
    CasSetFirstArg(eq, CasEvaluate(left));
  }
  CasSetFirstArg(eq, CasGroupFactorTerms(CasFirstArg(eq)));
  return eq;
}

// Parallel lines or one double line (class 10); nullptr when there is none.
CasNode* ParallelLines(Conic* k, int form, int* n) {
  bool inX = !IsZero(k->A());
  // Without A, delta = 0 and q = 0 imply B = D = 0, leaving a quadratic in y alone. The test
  // refuses coefficients not known to be zero.
  if (!inX && (!IsZero(k->B()) || !IsZero(k->D()))) return nullptr;
  CasNode* v = inX ? X() : Y();
  CasNode* s = nullptr;
  CasNode* disc = nullptr;
  CasNode* lead = inX ? k->A() : k->C();
  if (inX) {
    CasNode* y = Y();
    s = Expanded(CasAdd(Copy(k->D()), CasMul(Copy(k->B()), Copy(y))));
    CasNode* quad = CasAdd(CasAdd(CasMul(Copy(k->C()), CasPow(Copy(y), Int(2))), CasMul(Copy(k->E()), Copy(y))), Copy(k->F()));
    // For a degenerate parabolic conic the terms in y cancel and disc reduces to D² - 4AF, so the
    // two lines have a constant distance. A y left after expansion means that this couldn't be
    // shown.
    disc = Expanded(CasSub(CasPow(Copy(s), Int(2)), Expanded(CasMul(CasMul(Int(4), Copy(lead)), quad))));
    bool holdsY = CasTreeContains(y, disc) != 0;
    CasFreeTree(y);
    if (holdsY) {
      FreeAll({v, s, disc});
      return nullptr;
    }
  } else {
    s = Copy(k->E());
    disc = Expanded(CasSub(CasPow(Copy(s), Int(2)), CasMul(CasMul(Int(4), Copy(k->C())), Copy(k->F()))));
  }
  int sd = Sign(disc);
  // A negative or undecided discriminant gives no real lines. Form 16 is a double line and needs
  // zero, form 17 is a pair and needs a positive value; a request for the other one is refused.
  if (sd == 2 || sd == 3 || (sd == 0 && form == 17) || (sd == 1 && form == 16)) {
    FreeAll({v, s, disc});
    return nullptr;
  }
  CasNode* root = nullptr;
  if (sd == 0) {
    CasFreeTree(disc);
    root = Int(0);
    *n = 16;
  } else {
    root = CasPow(disc, CasNewBinary(kOpFraction, Int(1), Int(2)));
    *n = 17;
  }
  CasNode* twoLead = CasMul(Int(2), Copy(lead));
  // For x² - 1, s = 0 and root = 2 give u1 = 1 and u2 = -1, hence (x + 1)·(x - 1). For x² + 2x + 1
  // both are 1, and the equal factors merge into a square below.
  CasNode* u1 = CombinedValue(Expanded(CasDiv(CasAdd(Copy(s), Copy(root)), Copy(twoLead))));
  CasNode* u2 = CombinedValue(Expanded(CasDiv(CasSub(s, root), twoLead)));
  CasNode* l1 = LinearFactor(u1, v);
  CasNode* l2 = LinearFactor(u2, v);
  CasFreeTree(v);
  CasNode* left = nullptr;
  if (CasTreesEqual(l1, l2)) {
    CasFreeTree(l2);
    left = CasMakePower(l1, Int(2));
  } else {
    left = CasNewBinaryRaw(kOpProduct, l1, l2);
  }
  return Equation(CasGroupFactorTerms(left), Int(0));
}

CasNode* Ratio(const CasNode* a, const CasNode* b) { return CasDiv(Copy(a), Copy(b)); }
CasNode* MinusRatio(const CasNode* a, const CasNode* b) { return Neg(Ratio(a, b)); }

// The equation of the class in form k (0 for the automatic form); nullptr
// when no form fits; *n receives the form reached.
CasNode* FormOfClass(Conic* k, int cls, int form, int* n) {
  if (form == 1) {
    *n = 1;
    return General(k);
  }
  // Tells whether the requested form belongs to the class at hand. Each list includes 0, so the
  // automatic form passes and the branches below choose the number.
  auto accepts = [form](std::initializer_list<int> forms) {
    for (int f : forms)
      if (f == form) return true;
    return false;
  };
  bool bZero = IsZero(k->B());
  switch (cls) {
    case kEllipse:
    case kHyperbola: {
      bool ellipse = cls == kEllipse;
      if (ellipse ? !accepts({0, 9, 10}) : !accepts({0, 11, 12, 13})) return nullptr;
      int rotated = ellipse ? 10 : 13;
      // An x·y term means that the axes aren't parallel to the coordinate axes. The equation then
      // stays in general form, numbered 10 for an ellipse and 13 for a hyperbola.
      if (!bZero) {
        if (ellipse ? form == 9 : (form != 0 && form != 13)) return nullptr;
        *n = rotated;
        return General(k);
      }
      if (form == rotated) return nullptr;
      CasNode* a2 = CasConicAxisSquare(k->A(), k->C(), k->D(), k->E(), k->F(), 1);
      CasNode* b2 = CasConicAxisSquare(k->A(), k->C(), k->D(), k->E(), k->F(), 0);
      CasNode* result = nullptr;
      CasNode* Xs = CasShiftedSquare(X(), k->A(), k->D());
      CasNode* Ys = CasShiftedSquare(Y(), k->C(), k->E());
      int sa = Sign(a2), sb = Sign(b2);
      if (ellipse && sa != 0 && sb != 0) {
        CasNode* sum = CasNewBinaryRaw(kOpSum, CasHeldCoefficientTimes(CasDiv(Int(1), Copy(a2)), Xs),
                                       CasHeldCoefficientTimes(CasDiv(Int(1), Copy(b2)), Ys));
        result = Equation(sum, Int(1));
        *n = 9;
      } else if (!ellipse && sa == 1 && sb == 2 && form != 12) {
        CasNode* diff = CasNewBinaryRaw(kOpSubtraction, CasHeldCoefficientTimes(CasDiv(Int(1), Copy(a2)), Xs),
                                        CasHeldCoefficientTimes(CasDiv(Int(-1), Copy(b2)), Ys));
        diff->flags |= kCasHold;
        result = Equation(diff, Int(1));
        *n = 11;
      } else if (!ellipse && sa == 2 && sb == 1 && form != 11) {
        CasNode* diff = CasNewBinaryRaw(kOpSubtraction, CasHeldCoefficientTimes(CasDiv(Int(1), Copy(b2)), Ys),
                                        CasHeldCoefficientTimes(CasDiv(Int(-1), Copy(a2)), Xs));
        diff->flags |= kCasHold;
        result = Equation(diff, Int(1));
        *n = 12;
      } else {
        CasFreeTree(Xs);
        CasFreeTree(Ys);
      }
      CasFreeTree(a2);
      CasFreeTree(b2);
      return result;
    }
    case kCircle: {
      if (!accepts({0, 7, 8})) return nullptr;
      int32_t sizeA = CasTreeSize(k->A()), sizeC = CasTreeSize(k->C());
      // A and C are equal in value here but may be written differently. The smaller tree, or on a
      // tie the one with the lower opcode, replaces the other, so both are printed alike.
      if (sizeC < sizeA || (sizeC == sizeA && Op(k->C()) < Op(k->A()))) {
        CasFreeTree(k->A());
        k->A() = Copy(k->C());
      } else {
        CasFreeTree(k->C());
        k->C() = Copy(k->A());
      }
      if (form == 8) {
        *n = 8;
        return General(k);
      }
      // The squared radius is (D² + E² - 4AF)/(4A²). For x² + y² - 2x - 3 that is (4 + 12)/4 = 4.
      CasNode* num = CasSub(CasAdd(CasPow(Copy(k->D()), Int(2)), CasPow(Copy(k->E()), Int(2))),
                            CasMul(CasMul(Int(4), Copy(k->A())), Copy(k->F())));
      CasNode* r2 = CasCombine(CasDiv(num, CasMul(Int(4), CasPow(Copy(k->A()), Int(2)))));
      CasNode* sum = CasNewBinaryRaw(kOpSum, CasShiftedSquare(X(), k->A(), k->D()), CasShiftedSquare(Y(), k->C(), k->E()));
      *n = 7;
      return Equation(sum, r2);
    }
    case kParabola: {
      if (!accepts({0, 2, 3, 4, 5, 6})) return nullptr;
      if (!bZero) {
        if (form != 0 && form != 6) return nullptr;
        *n = 6;
        return General(k);
      }
      if (form == 6) return nullptr;
      // With B = 0, delta = 0 leaves just one of A and C nonzero. If it is A, then q = -2·A·E² is
      // nonzero, so E may be divided by; for C the same holds with D.
      if (!IsZero(k->A())) {
        if (form == 2 || form == 3) return nullptr;
        CasNode* p = MinusRatio(k->A(), k->E());
        CasNode* right = nullptr;
        // Form 5 is the expanded polynomial and form 4 the vertex form, which is also the
        // automatic choice. For x² - 2x - y + 3, form 5 gives y = x² - 2x + 3.
        if (form == 5) {
          right = CasHeldSum(CasHeldSum(CasHeldCoefficientTimes(p, CasMakePower(X(), Int(2))),
                                        CasMul(MinusRatio(k->D(), k->E()), X())),
                             MinusRatio(k->F(), k->E()));
          *n = 5;
        } else {
          right = CasHeldSum(CasHeldCoefficientTimes(p, CasShiftedSquare(X(), k->A(), k->D())),
                             CasParabolaVertexOffset(k->D(), k->A(), k->F(), k->E()));
          *n = 4;
        }
        return Equation(Y(), right);
      }
      if (IsZero(k->C()) || form == 4 || form == 5) return nullptr;
      // The mirrored case, solved for x: form 3 is expanded and form 2, the automatic choice, is
      // the vertex form.
      CasNode* p = MinusRatio(k->C(), k->D());
      CasNode* right = nullptr;
      if (form == 3) {
        right = CasHeldSum(CasHeldSum(CasHeldCoefficientTimes(p, CasMakePower(Y(), Int(2))),
                                      CasHeldCoefficientTimes(MinusRatio(k->E(), k->D()), Y())),
                           CasCombine(MinusRatio(k->F(), k->D())));
        *n = 3;
      } else {
        right = CasHeldSum(CasHeldCoefficientTimes(p, CasShiftedSquare(Y(), k->C(), k->E())),
                           CasParabolaVertexOffset(k->E(), k->C(), k->F(), k->D()));
        *n = 2;
      }
      return Equation(X(), right);
    }
    case kCrossingLines:
      if (!accepts({0, 17})) return nullptr;
      *n = 17;
      return CrossingLines(k);
    case kParallelLines:
      if (!accepts({0, 16, 17}) || (IsZero(k->A()) && IsZero(k->C()))) return nullptr;
      return ParallelLines(k, form, n);
    case kLine:
      if (!accepts({0, 14, 15})) return nullptr;
      // The line is solved for y whenever E is nonzero: 2x - y + 3 gives y = 2x + 3. Only without
      // a y term does it become x = -F/D, form 15.
      if (!IsZero(k->E())) {
        if (form == 15) return nullptr;
        *n = 14;
        return Equation(Y(), CasHeldSum(CasHeldCoefficientTimes(MinusRatio(k->D(), k->E()), X()),
                                         MinusRatio(k->F(), k->E())));
      }
      if (form == 14) return nullptr;
      *n = 15;
      return Equation(X(), MinusRatio(k->F(), k->D()));
    default:
      return nullptr;
  }
}

// The trees move into the list and the slots are nulled, so the conic is empty afterwards and
// needs no Free.
CasNode* CoefficientList(Conic* k) {
  CasNode* list = CasNewNode(kOpList, 0);
  for (CasNode*& n : k->c) {
    CasAppendArg(list, n);
    n = nullptr;
  }
  return list;
}

CasNode* Kept(CasNode* n) {
  if (n != nullptr) n->flags |= kCasHold;
  return n;
}

// The exact path for form (0 to 17); numeric: form 18, handed on to the
// numeric forms with the form found.
CasNode* ExactForm(CasNode* node, int form, bool numeric) {
  CasNode* x = X();
  CasNode* y = Y();
  // The argument is copied first because node is freed on the next line.
  CasNode* e = CasCopyTree(CasFirstArg(node));
  CasFreeTree(node);
  e = PreparePolynomial(e, x, y);
  Conic k;
  if (Op(e) == kOpResultWord || !ReadCoefficients(e, x, y, &k)) {
    k.Free();
    CasFreeTree(x);
    CasFreeTree(y);
    return Kept(Op(e) == kOpResultWord ? e : CasNewResultWord(kCasErrWrongArgumentType));
  }
  CasFreeTree(x);
  CasFreeTree(y);
  uint16_t error = 0;
  int cls = Classify(&k, &error);
  if (error != 0) {
    k.Free();
    return CasNewResultWord(error);
  }
  int n = 0;
  CasNode* eq = FormOfClass(&k, cls, form, &n);
  if (eq != nullptr && !numeric) {
    eq = CasArrangeConicEquation(eq, n);
    if (Op(eq) == kOpResultWord) {
      k.Free();
      return eq;
    }
    if (Op(eq) == kOpEqual) Kept(CasFirstArg(eq));
    // The answer has eight entries: the six normalised coefficients, the number of the form
    // reached, and the equation.
    CasNode* list = CoefficientList(&k);
    CasAppendArg(list, Int(n));
    CasAppendArg(list, eq);
    return Kept(list);
  }
  if (eq != nullptr) {
    // In the numeric case only the form number found is of use, so the exact equation is dropped.
    CasFreeTree(eq);
    CasNode* call = CasNewNode(kOpConicsForm, 0);
    CasAppendArg(call, CoefficientList(&k));
    // Numeric forms are numbered 17 above the exact ones, so a circle found as 7 is requested as
    // 24. The four arguments follow the layout that CasConicsForm demands for a direct numeric
    // call.
    CasAppendArg(call, Int(n + 17));
    CasAppendArg(call, X());
    CasAppendArg(call, Y());
    CasNode* result = CasConicNumericForm(call);
    return Op(result) == kOpResultWord ? result : Kept(result);
  }
  // When no form fits the automatic request, the list keeps its eight entries: seven zeros,
  // including form number 0, and the general equation. An explicit form or a numeric request gets
  // an error word instead.
  if (form == 0 && !numeric) {
    CasNode* general = General(&k);
    k.Free();
    CasNode* list = CasNewNode(kOpList, 0);
    for (int i = 0; i < 7; ++i) CasAppendArg(list, Int(0));
    CasAppendArg(list, general);
    return Kept(list);
  }
  k.Free();
  return CasNewResultWord(kCasErrCantSolve);
}

}  // namespace

// The second argument selects the work: -1 rewrites tan, 0 to 17 take the exact path, 18 takes the
// exact path to find the form and then goes numeric, and 19 to 34 go straight to the numeric
// forms.
CasNode* CasConicsForm(CasNode* node) {
  if (node->count < 2) return CasFailWith(node, kCasErrArgumentCount);
  // The conversion works on the node itself, so the argument is fetched only afterwards.
  CasElementToInteger(node, 1);
  CasNode* kNode = ArgAt(node, 1);
  if (Op(kNode) != kOpInteger) return CasFailWith(node, kCasErrWrongArgumentType);
  if (BigIntIsNegative(CasIntegerValue(kNode))) {
    if (!CasIsNegIntegerEqual(kNode, 1)) return CasFailWith(node, kCasErrDomain);
    return RewriteTan(CasUnwrapFirstArg(node));
  }
  int k = -1;
  // Comparing with each permitted value avoids narrowing a big integer to int; anything above 34
  // leaves k at -1 and gives a domain error.
  for (int v = 0; v <= 34; ++v)
    if (CasIsIntegerEqual(kNode, static_cast<uint32_t>(v))) k = v;
  if (k < 0) return CasFailWith(node, kCasErrDomain);
  if (k >= 19) {
    if (node->count < 4) return CasFailWith(node, kCasErrWrongArgumentType);
    CasNode* result = CasConicNumericForm(node);
    return Op(result) == kOpResultWord ? result : Kept(result);
  }
  if (CasRejectBadArgs(&node)) return Kept(node);
  return ExactForm(node, k == 18 ? 0 : k, k == 18);
}
