// conicsForm's numeric forms: conicsForm([A, B, C, D, E, F], 17 + n, x, y)
// gives the explicit equations of parabolas and lines and the parametric
// equations x = X(t), y = Y(t) of circles, ellipses, hyperbolas and rotated
// conics, with decimal coefficients. Rotated conics are turned to the axes
// numerically and their parametric equations turned back.
#include <initializer_list>

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/polynomial/conics/conics_form.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Argument i, or nullptr beyond the last.
CasNode* ArgAt(const CasNode* n, int i) {
  // The argument still belongs to n, so it has to be copied if it is to outlive n.
  return CasHasArgs(n) && i < n->count ? CasGetArg(const_cast<CasNode*>(n), static_cast<uint32_t>(i)) : nullptr;
}

// Decimal arithmetic for the forms: every result below 1e-6 in magnitude
// becomes 0; the first failure (15 for an overflow, 16 for a division by
// zero or the root of a negative number) is remembered and ends the form.
struct Calc {
  uint32_t status = 0;

  // Later failures don't replace the first one, so a form can run a whole chain of operations and
  // test status once at the end.
  void Note(uint32_t s) {
    if (status == 0) status = s;
  }

  // Because results pass through here, a Zero test on a computed value means "below 1e-6". A
  // product such as 0.0005·0.001 = 5e-7 therefore counts as 0, which lets discriminants and
  // determinants be compared with zero despite rounding.
  OBCD Tiny(OBCD v) {
    if (CasRealIsBelowMicro(v)) CasRealZero(&v);
    return v;
  }
  // The value is narrowed to 16 bits, so v must lie between −32768 and 32767.
  OBCD Num(int v) {
    OBCD r;
    return *CasRealFromInt16(static_cast<int16_t>(v), &r);
  }
  using Binary = OBCD* (*)(OBCD*, OBCD, OBCD, uint32_t*);
  using Unary = OBCD* (*)(OBCD*, OBCD, uint32_t*);
  OBCD Apply(Binary f, OBCD a, OBCD b) {
    OBCD r;
    // A fresh status word for this operation; Note decides whether it is kept.
    uint32_t s = 0;
    f(&r, a, b, &s);
    Note(s);
    return Tiny(r);
  }
  OBCD Apply(Unary f, OBCD a) {
    OBCD r;
    uint32_t s = 0;
    f(&r, a, &s);
    Note(s);
    return Tiny(r);
  }
  OBCD Add(OBCD a, OBCD b) { return Apply(CasRealAddChecked, a, b); }
  OBCD Sub(OBCD a, OBCD b) { return Apply(CasRealSubtractChecked, a, b); }
  OBCD Mul(OBCD a, OBCD b) { return Apply(CasRealMultiplyChecked, a, b); }
  OBCD Div(OBCD a, OBCD b) {
    // A zero divisor is caught before the kernel call. The 0 returned is only a placeholder that
    // lets the chain run on; status marks the whole result as failed.
    if (!CasRealIsZero(b)) return Apply(CasRealDivideChecked, a, b);
    Note(kCasErrDomain);
    return Num(0);
  }
  OBCD Sqrt(OBCD a) {
    // A tiny negative left by rounding in an earlier step has already become 0 in Tiny, so it
    // gives the root 0 and not a failure.
    if (!CasRealLess(a, Num(0))) return Apply(CasRealSqrtChecked, a);
    Note(kCasErrDomain);
    return Num(0);
  }
  OBCD Neg(OBCD a) {
    OBCD r;
    return *CasRealNegate(&r, a);
  }
  OBCD Sin(OBCD a) { return Apply(CasRealSinChecked, a); }
  OBCD Cos(OBCD a) { return Apply(CasRealCosChecked, a); }
  OBCD Atan(OBCD a) { return Apply(CasRealAtanChecked, a); }
  static bool Zero(OBCD a) { return CasRealIsZero(a) != 0; }
  static int Sign(OBCD a) { return CasRealSignum(a); }
  static bool Equal(OBCD a, OBCD b) { return CasRealEqual(a, b) != 0; }
};

// The coefficients of A·x² + B·x·y + C·y² + D·x + E·y + F = 0.
struct Coefficients {
  OBCD A, B, C, D, E, F;
};

CasNode* Real(OBCD v) { return CasNewReal(v); }

// The parameter t scaled by the angle unit: t·π/180, t·π/200 or t.
CasNode* Parameter() {
  // With unit 0, t = 90 gives 90·π/180 = π/2. The caller owns the tree and frees it after SinOf,
  // CosOf and TanOf have copied it.
  CasNode* t = CasNewVariableChar('t');
  switch (CasGetAngleUnit()) {
    case 0: return CasDiv(CasMul(t, CasPi()), CasNewInteger(180));
    case 2: return CasDiv(CasMul(t, CasPi()), CasNewInteger(200));
    default: return t;
  }
}

CasNode* SinOf(const CasNode* u) { return CasNewUnary(kOpSin, CasCopyTree(u)); }
CasNode* CosOf(const CasNode* u) { return CasNewUnary(kOpCos, CasCopyTree(u)); }
// Written as sin(u)·cos(u)^(−1), not as a tan node.
CasNode* TanOf(const CasNode* u) { return CasNewBinary(kOpProduct, SinOf(u), CasMakePower(CosOf(u), CasNewInteger(-1))); }

// a·v² + b·v + c, evaluated.
CasNode* Quadratic(OBCD a, OBCD b, OBCD c, const CasNode* v) {
  CasNode* sum = CasMul(Real(a), CasMakePower(CasCopyTree(v), CasNewInteger(2)));
  sum = CasAdd(sum, CasMul(Real(b), CasCopyTree(v)));
  return CasZeroTinyReals(CasAdd(sum, Real(c)));
}

CasNode* Linear(OBCD m, OBCD c, const CasNode* v) {
  return CasZeroTinyReals(CasAdd(CasMul(Real(m), CasCopyTree(v)), Real(c)));
}

// Copies v and takes over the right side, so the same x or y can serve for several equations and
// stays with the caller.
CasNode* Eq(const CasNode* v, CasNode* right) { return CasNewBinaryRaw(kOpEqual, CasCopyTree(v), right); }

// Takes over the items and keeps their order.
CasNode* ListOf(std::initializer_list<CasNode*> items) {
  CasNode* list = CasNewNode(kOpList, 0);
  for (CasNode* i : items) CasAppendArg(list, i);
  return list;
}

// CasSqrtOfSquareQuadratic on decimal coefficients a·v² + b·v + c: the
// square root m·v + k of a perfect square; false when there is none.
bool SqrtOfSquare(Calc& k, OBCD a, OBCD b, OBCD c, OBCD* m, OBCD* n) {
  // With m = √a positive, a leading coefficient of zero or below has no such root; TwoLines
  // therefore handles a constant discriminant itself.
  if (Calc::Sign(a) != 1) return false;
  if (Calc::Zero(b) && Calc::Zero(c)) {
    *m = k.Sqrt(a);
    *n = k.Num(0);
    return true;
  }
  // A perfect square has 4ac = b². For 4v² − 12v + 9 that is 144 − 144 = 0, with m = 2 and a root
  // of 3 from c; b is negative, so the result is 2v − 3.
  OBCD test = k.Sub(k.Mul(k.Mul(k.Num(4), a), c), k.Mul(b, b));
  if (!Calc::Zero(test) || Calc::Sign(c) < 0) return false;
  *m = k.Sqrt(a);
  OBCD root = k.Sqrt(c);
  *n = Calc::Sign(b) > 0 ? root : k.Neg(root);
  return true;
}

// Rotation of the axes so that the x·y term vanishes; false on failure.
bool RotateAxes(Calc& k, Coefficients* q, OBCD* s, OBCD* c) {
  // Replaces the coefficients by those of the turned conic and hands out the sine and cosine that
  // RotateBack needs. Without an x·y term it returns false with status still 0, which Failed
  // reports as a domain error.
  if (Calc::Zero(q->B)) return false;
  // The doubled A, C and F give the symmetric matrix with rows (2A, B, D), (B, 2C, E) and (D, E,
  // 2F). Its determinant is zero for degenerate conics such as pairs of lines, and those are
  // refused.
  OBCD a = k.Mul(k.Num(2), q->A), cc = k.Mul(k.Num(2), q->C), f = k.Mul(k.Num(2), q->F);
  OBCD det = k.Mul(q->D, k.Sub(k.Mul(q->B, q->E), k.Mul(cc, q->D)));
  det = k.Add(det, k.Mul(q->E, k.Sub(k.Mul(q->B, q->D), k.Mul(a, q->E))));
  det = k.Add(det, k.Mul(f, k.Sub(k.Mul(a, cc), k.Mul(q->B, q->B))));
  if (Calc::Zero(det)) return false;
  OBCD diff = k.Sub(q->C, q->A);
  // The new coefficients are formed in a copy because the formulas still read the old ones. F does
  // not change under a rotation.
  Coefficients r = *q;
  if (!Calc::Zero(diff)) {
    // Putting x = X·c + Y·s and y = −X·s + Y·c into the equation gives X·Y the coefficient (A −
    // C)·sin 2θ + B·cos 2θ, which vanishes for tan 2θ = B/(C − A).
    OBCD theta = k.Div(k.Atan(k.Div(q->B, diff)), k.Num(2));
    *s = k.Sin(theta);
    *c = k.Cos(theta);
    OBCD sc = k.Mul(*s, *c), s2 = k.Mul(*s, *s), c2 = k.Mul(*c, *c);
    r.A = k.Sub(k.Add(k.Mul(q->A, c2), k.Mul(q->C, s2)), k.Mul(q->B, sc));
    r.C = k.Add(k.Add(k.Mul(q->A, s2), k.Mul(q->C, c2)), k.Mul(q->B, sc));
    r.D = k.Sub(k.Mul(q->D, *c), k.Mul(q->E, *s));
    r.E = k.Add(k.Mul(q->D, *s), k.Mul(q->E, *c));
  } else {
    // With A = C that quotient has no value and the angle is 45°, so both sine and cosine are
    // √2/2. For x·y = 1, with A = C = 0 and B = 1, the new A and C are −1/2 and 1/2.
    OBCD half = k.Div(k.Sqrt(k.Num(2)), k.Num(2));
    *s = half;
    *c = half;
    OBCD b2 = k.Div(q->B, k.Num(2));
    r.A = k.Sub(q->A, b2);
    r.C = k.Add(q->A, b2);
    r.D = k.Mul(k.Sub(q->D, q->E), half);
    r.E = k.Mul(k.Add(q->D, q->E), half);
  }
  // Set to exactly 0 and not computed, since the axis-parallel forms in NumericForm refuse a conic
  // whose B is not zero.
  r.B = k.Num(0);
  *q = r;
  return k.status == 0;
}

// [x = X, y = Y] turned back: x = X·c + Y·s, y = −X·s + Y·c.
CasNode* RotateBack(CasNode* list, OBCD s, OBCD c, const CasNode* x, const CasNode* y) {
  // An error word from the inner form is passed on unchanged.
  if (Op(list) == kOpResultWord) return list;
  if (Op(list) != kOpList || list->count != 2) return CasFreeAndResultWord(list, kCasErrDomain);
  // The right sides are copied before the list that owns them is freed.
  CasNode* X = CasCopyTree(ArgAt(ArgAt(list, 0), 1));
  CasNode* Y = CasCopyTree(ArgAt(ArgAt(list, 1), 1));
  CasFreeTree(list);
  Calc k;
  // s and c must come from the RotateAxes call that turned this conic, as this is the same
  // substitution.
  CasNode* nx = CasAdd(CasMul(CasCopyTree(X), Real(c)), CasMul(CasCopyTree(Y), Real(s)));
  CasNode* ny = CasAdd(CasMul(X, Real(k.Neg(s))), CasMul(Y, Real(c)));
  return ListOf({Eq(x, CasZeroTinyReals(CasEvaluateExpanded(nx))), Eq(y, CasZeroTinyReals(CasEvaluateExpanded(ny)))});
}

// Declared ahead because RotatedCentral calls it for the turned conic, while it calls
// RotatedCentral for forms 10 and 13.
CasNode* NumericForm(Coefficients q, int n, const CasNode* x, const CasNode* y);

CasNode* Domain() { return CasNewResultWord(kCasErrDomain); }

// The word of a form that failed: the first failure of the arithmetic, or 16.
CasNode* Failed(const Calc& k) {
  return CasNewResultWord(static_cast<uint16_t>(k.status != 0 && k.status != kCasResultUndefined ? k.status : kCasErrDomain));
}

// Gives x = h + r1·cos t, y = v + r2·sin t. For 4x² + 9y² − 36 = 0, K = 5184 and 2AC = 72, so r1 =
// √(9·5184)/72 = 3 and r2 = √(4·5184)/72 = 2. NumericForm has already checked that A and C share a
// sign and that C·K is positive, so both roots are real.
CasNode* Ellipse(Calc& k, const Coefficients& q, const CasNode* x, const CasNode* y) {
  OBCD K = k.Sub(k.Add(k.Mul(q.C, k.Mul(q.D, q.D)), k.Mul(q.A, k.Mul(q.E, q.E))),
                 k.Mul(k.Mul(k.Num(4), q.A), k.Mul(q.C, q.F)));
  OBCD twoAC = k.Mul(k.Num(2), k.Mul(q.A, q.C));
  OBCD r1 = k.Div(k.Sqrt(k.Mul(q.C, K)), twoAC);
  OBCD r2 = k.Div(k.Sqrt(k.Mul(q.A, K)), twoAC);
  OBCD h = k.Neg(k.Div(q.D, k.Mul(k.Num(2), q.A)));
  OBCD v = k.Neg(k.Div(q.E, k.Mul(k.Num(2), q.C)));
  // Tested before a tree is built, so a failure leaves nothing to free.
  if (k.status != 0) return Failed(k);
  CasNode* t = Parameter();
  CasNode* ex = CasZeroTinyReals(CasAdd(CasMul(Real(r1), CosOf(t)), Real(h)));
  CasNode* ey = CasZeroTinyReals(CasAdd(CasMul(Real(r2), SinOf(t)), Real(v)));
  CasFreeTree(t);
  return ListOf({Eq(x, ex), Eq(y, ey)});
}

CasNode* Hyperbola(Calc& k, const Coefficients& q, int n, const CasNode* x, const CasNode* y) {
  // Completing both squares gives A·(x − h)² + C·(y − v)² = G. G = 0 means two crossing lines,
  // which have no such parametric form.
  OBCD G = k.Sub(k.Div(k.Add(k.Div(k.Mul(q.D, q.D), q.A), k.Div(k.Mul(q.E, q.E), q.C)), k.Num(4)), q.F);
  OBCD h = k.Neg(k.Div(q.D, k.Mul(k.Num(2), q.A)));
  OBCD v = k.Neg(k.Div(q.E, k.Mul(k.Num(2), q.C)));
  if (k.status != 0) return Failed(k);
  if (Calc::Zero(G)) return Domain();
  // When G has the sign of A, the x square is the positive one and the branches open along x: form
  // 11. Otherwise they open along y: form 12. The requested form has to agree.
  bool withA = Calc::Sign(G) == Calc::Sign(q.A);
  if ((n == 11) != withA) return Domain();
  // The signs are chosen so that both radicands are positive. For 4x² − 9y² − 36 = 0, G = 36, p =
  // √(4/36) = 1/3 and r = √(9/36) = 1/2, so x = 3/sin t and y = 2/tan t, which fits because 1/sin²
  // t − 1/tan² t = 1.
  OBCD p = k.Sqrt(n == 11 ? k.Div(q.A, G) : k.Neg(k.Div(q.A, G)));
  OBCD r = k.Sqrt(n == 11 ? k.Neg(k.Div(q.C, G)) : k.Div(q.C, G));
  if (k.status != 0) return Failed(k);
  CasNode* t = Parameter();
  CasNode* fx = n == 11 ? SinOf(t) : TanOf(t);
  CasNode* fy = n == 11 ? TanOf(t) : SinOf(t);
  CasNode* ex = CasAdd(Real(h), CasDiv(CasNewInteger(1), CasMul(Real(p), fx)));
  CasNode* ey = CasAdd(Real(v), CasDiv(CasNewInteger(1), CasMul(Real(r), fy)));
  CasFreeTree(t);
  return ListOf({Eq(x, CasZeroTinyReals(ex)), Eq(y, CasZeroTinyReals(ey))});
}

// q is a copy, so turning it leaves the caller's coefficients alone.
CasNode* RotatedParabola(Calc& k, Coefficients q, const CasNode* x, const CasNode* y) {
  OBCD s, c;
  if (!RotateAxes(k, &q, &s, &c)) return Failed(k);
  bool aZero = Calc::Zero(q.A), cZero = Calc::Zero(q.C);
  // A turned parabola keeps exactly one square. The linear coefficient of the other variable must
  // not be zero, because the solution below divides by it.
  if (aZero == cZero || (aZero && Calc::Zero(q.D)) || (cZero && Calc::Zero(q.E))) return Domain();
  CasNode* t = Parameter();
  CasNode* half = CasDiv(CasCopyTree(t), CasNewInteger(2));
  // p is cos(t/2)/sin(t/2), which runs through all real numbers as t makes one full turn, so the
  // whole parabola is covered.
  CasNode* p = CasMul(CosOf(half), CasMakePower(SinOf(half), CasNewInteger(-1)));
  CasFreeTree(half);
  CasFreeTree(t);
  CasNode *X = nullptr, *Y = nullptr;
  if (cZero) {
    // With the square in x, X = p − D/(2A) and Y follows from the equation. For A = 1, D = −2, E =
    // −1, F = 3 the shift is 1 and off is −2, so X = p + 1 and Y = p² + 2.
    OBCD shift = k.Neg(k.Div(q.D, k.Mul(k.Num(2), q.A)));
    OBCD off = k.Div(k.Sub(k.Mul(q.D, q.D), k.Mul(k.Num(4), k.Mul(q.A, q.F))), k.Mul(k.Num(4), q.A));
    X = CasAdd(CasCopyTree(p), Real(shift));
    Y = CasDiv(CasSub(CasMul(Real(q.A), CasPow(p, CasNewInteger(2))), Real(off)), Real(k.Neg(q.E)));
  } else {
    OBCD shift = k.Neg(k.Div(q.E, k.Mul(k.Num(2), q.C)));
    OBCD off = k.Div(k.Sub(k.Mul(q.E, q.E), k.Mul(k.Num(4), k.Mul(q.C, q.F))), k.Mul(k.Num(4), q.C));
    Y = CasAdd(CasCopyTree(p), Real(shift));
    X = CasDiv(CasSub(CasMul(Real(q.C), CasPow(p, CasNewInteger(2))), Real(off)), Real(k.Neg(q.D)));
  }
  // Here the trees were built along with the arithmetic, so both are freed before the failure is
  // reported.
  if (k.status != 0) {
    CasFreeTree(X);
    CasFreeTree(Y);
    return Failed(k);
  }
  return RotateBack(ListOf({Eq(x, X), Eq(y, Y)}), s, c, x, y);
}

CasNode* RotatedCentral(Calc& k, Coefficients q, int n, const CasNode* x, const CasNode* y) {
  OBCD s, c;
  if (!RotateAxes(k, &q, &s, &c)) return Failed(k);
  if ((Calc::Zero(q.A) && Calc::Zero(q.D)) || (Calc::Zero(q.C) && Calc::Zero(q.E))) return Domain();
  int sa = Calc::Sign(q.A), sc = Calc::Sign(q.C);
  // Form 9 is enough for a turned ellipse: the new A and C satisfy (A − C)² + B² = (A' − C')², so
  // with B nonzero they differ and the result is not a circle.
  int form = 9;
  if (n == 10) {
    if (sa == 0 || sa != sc) return Domain();
  } else {
    if (sa == 0 || sc == 0 || sa == sc) return Domain();
    // This G is −4 times the one in Hyperbola, so its sign reads the other way round: form 11 when
    // G and A have opposite signs. For x·y = 1 turned, A = −1/2, C = 1/2 and F = −1 give G = −4,
    // the same sign as A, hence form 12.
    OBCD G = k.Sub(k.Mul(k.Num(4), q.F), k.Add(k.Div(k.Mul(q.D, q.D), q.A), k.Div(k.Mul(q.E, q.E), q.C)));
    if (k.status != 0) return Failed(k);
  if (Calc::Zero(G)) return Domain();
    int sg = Calc::Sign(G);
    form = (sg < 0 && sa > 0) || (sa < 0 && sg > 0) ? 11 : 12;
  }
  return RotateBack(NumericForm(q, form, x, y), s, c, x, y);
}

CasNode* DoubleLine(Calc& k, const Coefficients& q, const CasNode* x, const CasNode* y) {
  // Without x² the equation must be C·y² + E·y + F with a double root, that is 4F/C = (E/C)². For
  // 2y² − 12y + 18, e = −6 and 36 = 36, so the line is y = 3.
  if (Calc::Zero(q.A)) {
    if (!Calc::Zero(q.B) || Calc::Zero(q.C) || !Calc::Zero(q.D)) return Domain();
    OBCD e = k.Div(q.E, q.C);
    if (!Calc::Zero(k.Sub(k.Div(k.Mul(k.Num(4), q.F), q.C), k.Mul(e, e)))) return Domain();
    return ListOf({Eq(y, Real(k.Neg(k.Div(e, k.Num(2)))))});
  }
  // The same test with x and y exchanged gives a vertical line.
  if (Calc::Zero(q.C)) {
    if (!Calc::Zero(q.B) || !Calc::Zero(q.E)) return Domain();
    OBCD d = k.Div(q.D, q.A);
    if (!Calc::Zero(k.Sub(k.Div(k.Mul(k.Num(4), q.F), q.A), k.Mul(d, d)))) return Domain();
    return ListOf({Eq(x, Real(k.Neg(k.Div(d, k.Num(2)))))});
  }
  OBCD four = k.Num(4);
  // The left side is the square of a linear expression up to a factor only if B² = 4AC, D² = 4AF
  // and E² = 4CF, so all three are required.
  if (!Calc::Zero(k.Sub(k.Mul(four, k.Mul(q.A, q.C)), k.Mul(q.B, q.B))) ||
      !Calc::Zero(k.Sub(k.Mul(four, k.Mul(q.A, q.F)), k.Mul(q.D, q.D))) ||
      !Calc::Zero(k.Sub(k.Mul(four, k.Mul(q.C, q.F)), k.Mul(q.E, q.E))))
    return Domain();
  OBCD p = k.Sqrt(k.Div(q.A, q.C));
  OBCD r = k.Sqrt(k.Div(q.F, q.C));
  if (k.status != 0) return Failed(k);
  bool dNegative = Calc::Sign(q.D) < 0;
  // The roots p and r give only magnitudes. The slope has the sign opposite to B, and the
  // intercept the sign opposite to B·D. For (x − 2y + 3)², B = −4 and D = 6 give y = 0.5·x + 1.5.
  OBCD m = Calc::Sign(q.B) < 0 ? p : k.Neg(p);
  OBCD b = Calc::Sign(q.B) < 0 ? (dNegative ? k.Neg(r) : r) : (dNegative ? r : k.Neg(r));
  return ListOf({Eq(y, Linear(m, b, x))});
}

CasNode* TwoLines(Calc& k, const Coefficients& q, const CasNode* x, const CasNode* y) {
  OBCD four = k.Num(4), two = k.Num(2);
  // With a y² term the equation is solved as a quadratic in y, and it splits into lines only if
  // the discriminant is the square of some m·x + n.
  if (!Calc::Zero(q.C)) {
    // b = B·x + E; disc = b² − 4·C·(A·x² + D·x + F) = p2·x² + p1·x + p0.
    OBCD p2 = k.Sub(k.Mul(q.B, q.B), k.Mul(four, k.Mul(q.C, q.A)));
    OBCD p1 = k.Sub(k.Mul(two, k.Mul(q.B, q.E)), k.Mul(four, k.Mul(q.C, q.D)));
    OBCD p0 = k.Sub(k.Mul(q.E, q.E), k.Mul(four, k.Mul(q.C, q.F)));
    OBCD m = k.Num(0), n = k.Num(0);
    // A constant discriminant means parallel lines. It must be positive: 0 would be one double
    // line, a negative value no real line.
    if (Calc::Zero(p2) && Calc::Zero(p1)) {
      if (Calc::Sign(p0) <= 0) return Domain();
      n = k.Sqrt(p0);
    } else if (!SqrtOfSquare(k, p2, p1, p0, &m, &n)) {
      return Domain();
    }
    OBCD twoC = k.Mul(two, q.C);
    // y = (−(B·x + E) ∓ (m·x + n))/(2C). For x² − y² = 0, m = 2, n = 0 and 2C = −2, so the slopes
    // are 1 and −1.
    OBCD m1 = k.Div(k.Neg(k.Add(q.B, m)), twoC), c1 = k.Div(k.Neg(k.Add(q.E, n)), twoC);
    OBCD m2 = k.Div(k.Sub(m, q.B), twoC), c2 = k.Div(k.Sub(n, q.E), twoC);
    if (k.status != 0) return Failed(k);
    return ListOf({Eq(y, Linear(m1, c1, x)), Eq(y, Linear(m2, c2, x))});
  }
  // B·x·y + D·x + E·y + F factors as B·(x + E/B)·(y + D/B) exactly when B·F = D·E. For x·y − 2x −
  // 3y + 6 both products are 6, and the lines are y = 2 and x = 3.
  if (Calc::Zero(q.A)) {
    if (Calc::Zero(q.B) || !Calc::Zero(k.Sub(k.Mul(q.B, q.F), k.Mul(q.D, q.E)))) return Domain();
    return ListOf({Eq(y, Real(k.Neg(k.Div(q.D, q.B)))), Eq(x, Real(k.Neg(k.Div(q.E, q.B))))});
  }
  OBCD twoA = k.Mul(two, q.A);
  if (Calc::Zero(q.B)) {
    // An E·y term left beside x² alone would make a parabola. Without it the lines are vertical,
    // at the two distinct roots in x.
    if (!Calc::Zero(q.E)) return Domain();
    OBCD disc = k.Sub(k.Mul(q.D, q.D), k.Mul(four, k.Mul(q.A, q.F)));
    if (Calc::Sign(disc) <= 0) return Domain();
    OBCD root = k.Sqrt(disc);
    OBCD x1 = k.Div(k.Neg(k.Add(q.D, root)), twoA), x2 = k.Div(k.Sub(root, q.D), twoA);
    if (k.status != 0) return Failed(k);
    return ListOf({Eq(x, Real(x1)), Eq(x, Real(x2))});
  }
  // b = B·y + D; disc = b² − 4·A·(E·y + F).
  OBCD p2 = k.Mul(q.B, q.B);
  // Now the equation is a quadratic in x and the discriminant a polynomial in y. Its leading
  // coefficient is B², so the root has m = |B|.
  OBCD p1 = k.Sub(k.Mul(two, k.Mul(q.B, q.D)), k.Mul(four, k.Mul(q.A, q.E)));
  OBCD p0 = k.Sub(k.Mul(q.D, q.D), k.Mul(four, k.Mul(q.A, q.F)));
  OBCD m = k.Num(0), n = k.Num(0);
  if (!SqrtOfSquare(k, p2, p1, p0, &m, &n)) return Domain();
  // x1 = (−b − √disc)/(2A), x2 = (−b + √disc)/(2A), each my·y + e.
  OBCD my1 = k.Div(k.Neg(k.Add(q.B, m)), twoA), e1 = k.Div(k.Neg(k.Add(q.D, n)), twoA);
  OBCD my2 = k.Div(k.Sub(m, q.B), twoA), e2 = k.Div(k.Sub(n, q.D), twoA);
  // Since m = |B|, one of the sums −B ∓ m vanishes: one line has x constant and the other is
  // oblique. If both or neither came out zero there is no such pair.
  if (k.status != 0 || Calc::Zero(my1) == Calc::Zero(my2)) return Failed(k);
  OBCD slope = Calc::Zero(my1) ? my2 : my1;
  OBCD e = Calc::Zero(my1) ? e2 : e1;
  OBCD other = Calc::Zero(my1) ? e1 : e2;
  // The oblique line x = slope·y + e is solved for y. For (x − 1)·(x + y), with A = B = 1 and D =
  // E = −1, my1 = −1, e1 = 0, my2 = 0 and e2 = 1, which gives y = −x and x = 1.
  OBCD ym = k.Div(k.Num(1), slope), yc = k.Neg(k.Div(e, slope));
  return ListOf({Eq(y, Linear(ym, yc, x)), Eq(x, Real(other))});
}

// Checks that the coefficients fit form n and answers with a domain error if they do not. x and y
// are copied into the result and stay with the caller.
CasNode* NumericForm(Coefficients q, int n, const CasNode* x, const CasNode* y) {
  Calc k;
  bool aZero = Calc::Zero(q.A), bZero = Calc::Zero(q.B), cZero = Calc::Zero(q.C);
  bool dZero = Calc::Zero(q.D), eZero = Calc::Zero(q.E);
  switch (n) {
    case 2: case 3:
      // x is obtained by dividing by −D, so D must not be zero. For y² − 2x + 4 = 0 the result is
      // x = 0.5·y² + 2.
      if (!aZero || !bZero || cZero || dZero) return Domain();
      return ListOf({Eq(x, Quadratic(k.Neg(k.Div(q.C, q.D)), k.Neg(k.Div(q.E, q.D)), k.Neg(k.Div(q.F, q.D)), y))});
    case 4: case 5:
      if (!bZero || !cZero || aZero || eZero) return Domain();
      return ListOf({Eq(y, Quadratic(k.Neg(k.Div(q.A, q.E)), k.Neg(k.Div(q.D, q.E)), k.Neg(k.Div(q.F, q.E)), x))});
    case 6:
      return RotatedParabola(k, q, x, y);
    case 7: case 8: case 9: {
      bool same = Calc::Equal(q.A, q.C);
      // Forms 7 and 8 need equal square coefficients, form 9 unequal ones. With A nonzero, the
      // sign test also rules out C = 0.
      if ((n == 9) == same || !bZero || aZero || Calc::Sign(q.A) != Calc::Sign(q.C)) return Domain();
      OBCD K = k.Sub(k.Add(k.Mul(q.C, k.Mul(q.D, q.D)), k.Mul(q.A, k.Mul(q.E, q.E))),
                     k.Mul(k.Mul(k.Num(4), q.A), k.Mul(q.C, q.F)));
      // C·K = 0 leaves a single point and a negative value no real point. A·K has the same sign,
      // because A and C do.
      if (Calc::Sign(k.Mul(q.C, K)) <= 0) return Domain();
      return Ellipse(k, q, x, y);
    }
    case 10: case 13:
      return RotatedCentral(k, q, n, x, y);
    case 11: case 12:
      // With both squares present, unequal signs are opposite signs, which is what makes a
      // hyperbola.
      if (!bZero || aZero || cZero || Calc::Sign(q.A) == Calc::Sign(q.C)) return Domain();
      return Hyperbola(k, q, n, x, y);
    case 14:
      if (!aZero || !bZero || !cZero || eZero) return Domain();
      return ListOf({Eq(y, Linear(k.Neg(k.Div(q.D, q.E)), k.Neg(k.Div(q.F, q.E)), x))});
    case 15:
      if (!aZero || !bZero || !cZero || !eZero || dZero) return Domain();
      return ListOf({Eq(x, Real(k.Neg(k.Div(q.F, q.D))))});
    case 16:
      return DoubleLine(k, q, x, y);
    case 17:
      return TwoLines(k, q, x, y);
    default:
      return Domain();
  }
}

int HasRelation(const CasNode* n) { return CasIsRelation(n); }
int IsInfinity(const CasNode* n) { return Op(n) == kOpInfinity; }

}  // namespace

// Consumes the node on all paths and returns a list of equations or an error.
CasNode* CasConicNumericForm(CasNode* node) {
  if (CasRejectBadArgs(&node)) return node;
  CasNode* list = ArgAt(node, 0);
  if (node->count < 4 || Op(list) != kOpList || list->count != 6 || CasTreeAny(node, HasRelation) ||
      CasTreeAny(list, IsInfinity))
    return CasFailWith(node, kCasErrWrongArgumentType);
  OBCD values[6];
  for (int i = 0; i < 6; ++i) {
    // Tiny coefficients become 0 here already, so the zero tests in NumericForm see cleaned input.
    // A coefficient that does not come down to a real number, such as a free symbol, is refused.
    CasNode* v = CasZeroTinyReals(CasApproximateTree(CasCopyTree(ArgAt(list, i))));
    int sign = CasSign(v);
    bool ok = Op(v) == kOpReal && sign != 3;
    if (ok) values[i] = CasRealValue(v);
    CasFreeTree(v);
    if (!ok) return CasFailWith(node, kCasErrWrongArgumentType);
  }
  int n = -1;
  // The codes 19 to 34 stand for the forms 2 to 17, so 28 selects form 11. With any other second
  // argument n stays −1 and the answer is a domain error.
  for (int k = 19; k <= 34; ++k)
    if (CasIsIntegerEqual(ArgAt(node, 1), static_cast<uint32_t>(k))) n = k - 17;
  // Copied first, since freeing the node frees its own x and y.
  CasNode* x = CasCopyTree(ArgAt(node, 2));
  CasNode* y = CasCopyTree(ArgAt(node, 3));
  CasFreeTree(node);
  if (n < 0) {
    CasFreeTree(x);
    CasFreeTree(y);
    return Domain();
  }
  Coefficients q{values[0], values[1], values[2], values[3], values[4], values[5]};
  CasNode* result = NumericForm(q, n, x, y);
  CasFreeTree(x);
  CasFreeTree(y);
  return result;
}
