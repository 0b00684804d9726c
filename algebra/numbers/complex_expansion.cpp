// The complex-number layer: expressions rewritten bottom-up into real part
// and imaginary part (kept as a pair of trees while the rewrite runs and
// turned into a + b·i at the end), the complex status of a tree, and the
// handlers of cExpand, re and im. Trees holding operators the rewrite cannot
// see through (max, min, int, gamma, transforms ...) are left as they are.
#include "algebra/numbers/complex_expansion.h"

#include <initializer_list>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/powers.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact_numbers.h"
#include "algebra/numbers/expression_sign.h"
#include "algebra/numbers/numeric_powers.h"

namespace {

uint8_t Op(const CasNode* n) { return n != nullptr ? n->opcode : 0; }
CasNode* Second(const CasNode* n) { return CasCellItem(CasRestCells(n)); }

// Real part and imaginary part; im nullptr stands for 0.
struct Pair {
  // The pair owns both trees. A helper that takes a Pair by value uses them up, while Im only
  // copies, so its pair must still be freed or passed on.
  CasNode* re;
  CasNode* im;
};

Pair Real(CasNode* x) { return {x, nullptr}; }

void FreePair(Pair p) {
  CasFreeTree(p.re);
  CasFreeTree(p.im);
}

CasNode* Im(const Pair& p) { return p.im != nullptr ? CasCopyTree(p.im) : CasIntZero(); }

// An imaginary part that evaluated to the integer 0 is dropped.
Pair Make(CasNode* re, CasNode* im) {
  // The rules below choose their real case by im == nullptr, so parts that cancel, such as 2 +
  // (-2), have to become null here. A decimal zero fails the opcode test and stays as an imaginary
  // part.
  if (im != nullptr && Op(im) == kOpInteger && CasIsZero(im)) {
    CasFreeTree(im);
    im = nullptr;
  }
  return {re, im};
}

Pair Add(Pair a, Pair b) {
  // A single imaginary part is moved over without an addition; with none, the result stays null.
  CasNode* im = a.im == nullptr ? b.im : b.im == nullptr ? a.im : CasAdd(a.im, b.im);
  return Make(CasAdd(a.re, b.re), im);
}

Pair Multiply(Pair a, Pair b) {
  if (a.im == nullptr && b.im == nullptr) return Real(CasMul(a.re, b.re));
  // Each part enters two products, hence the copies and the release of both pairs at the end. (1 +
  // 2i)(3 + 4i) gives re = 3 - 8 = -5 and im = 6 + 4 = 10.
  CasNode* re = CasSub(CasMul(CasCopyTree(a.re), CasCopyTree(b.re)), CasMul(Im(a), Im(b)));
  CasNode* im = CasAdd(CasMul(Im(a), CasCopyTree(b.re)), CasMul(CasCopyTree(a.re), Im(b)));
  FreePair(a);
  FreePair(b);
  return Make(re, im);
}

// 1/(a + bi) = (a - bi)/(a² + b²).
Pair Reciprocal(Pair z) {
  if (z.im == nullptr) return Real(CasPow(z.re, CasIntMinusOne()));
  // For 3 + 4i, k is 1/25 and the result is the pair (3/25, -4/25). k is copied for the real part
  // and used up by the imaginary part.
  CasNode* k = CasPow(CasAdd(CasPow(CasCopyTree(z.re), CasIntTwo()), CasPow(CasCopyTree(z.im), CasIntTwo())),
                      CasIntMinusOne());
  CasNode* re = CasMul(z.re, CasCopyTree(k));
  CasNode* im = CasMul(CasNegateNumber(CasIntOne()), CasMul(z.im, k));
  return Make(re, im);
}

Pair Normalize(const CasNode* x);

// The pair of a node that is already in the form a + b·i.
Pair FromValue(CasNode* v) {
  // Normalize only reads its tree and returns new ones, so v is released here.
  Pair p = Normalize(v);
  CasFreeTree(v);
  return p;
}

Pair Function(uint8_t opcode, CasNode* arg) { return Real(CasEvaluate(CasNewUnary(opcode, arg))); }

// e^(a + bi) = e^a·cos b + i·e^a·sin b; a b that is a rational multiple of
// π takes the exact value of (-1)^r.
Pair Exp(Pair z) {
  if (z.im == nullptr) return Real(CasPow(CasEuler(), z.re));
  CasNode* r = CasDiv(CasCopyTree(z.im), CasPi());
  // With b = π/2, r is 1/2 and (-1)^(1/2) is i, so e^(iπ/2) comes out as exactly i. The complex
  // flag is raised just for this power, because a fractional r has a non-real value and re and im
  // can get here with the flag clear.
  if (CasIsRational(r)) {
    uint32_t was = CasGetKernelComplexFlag();
    CasSetKernelComplexFlag(1);
    CasNode* unit = CasPowerNumbers(CasIntMinusOne(), r);
    CasSetKernelComplexFlag(was);
    CasFreeTree(z.im);
    return Multiply(Real(CasPow(CasEuler(), z.re)), FromValue(unit));
  }
  CasFreeTree(r);
  CasNode* m = CasPow(CasEuler(), z.re);
  return Make(CasMul(CasCopyTree(m), CasEvaluate(CasNewUnary(kOpCos, CasCopyTree(z.im)))),
              CasMul(m, CasEvaluate(CasNewUnary(kOpSin, z.im))));
}

Pair Power(Pair a, Pair b) {
  // Integer exponents up to 9 in magnitude are multiplied out, a negative one through the
  // reciprocal at the end. (1 + i)^(-2) first builds 2i, then 1/(2i), which is the pair (0, -1/2).
  // The size test also keeps the conversion to int32_t within range.
  if (b.im == nullptr && Op(b.re) == kOpInteger && BigIntCompareMagnitudeU8(CasIntegerValue(b.re), 9) != 1) {
    int32_t n = BigIntToInt32(CasIntegerValue(b.re));
    CasFreeTree(b.re);
    Pair r = Real(CasIntOne());
    for (int32_t k = 0; k < (n < 0 ? -n : n); ++k) r = Multiply(r, Pair{CasCopyTree(a.re), a.im ? CasCopyTree(a.im) : nullptr});
    FreePair(a);
    return n < 0 ? Reciprocal(r) : r;
  }
  // This has to come before the fallback at the end, which would leave e to a complex exponent as
  // an unsplit power.
  if (Op(a.re) == kOpEuler && a.im == nullptr) {
    CasFreeTree(a.re);
    return Exp(b);
  }
  if (b.im == nullptr && a.im == nullptr) {
    // A negative number's square root: (-a)^(1/2)·i.
    if (CasIsRealNumber(a.re) && CasIsNegativeNumber(a.re) && CasIsOneHalf(b.re)) {
      CasFreeTree(b.re);
      // The minus sign is taken out first, so that the power gets a positive base: (-4)^(1/2)
      // becomes the pair (0, 4^(1/2)), that is 2i.
      return Make(CasIntZero(), CasPow(CasNegateNumber(a.re), CasHalf()));
    }
    return Real(CasPow(a.re, b.re));
  }
  // a.im is not null here, since two real operands have already returned. For 3 + 4i, r is 5, re
  // is √16/2 = 2 and im is √4/2 = 1; for 3 - 4i the signum turns im into -1.
  if (b.im == nullptr && CasIsOneHalf(b.re)) {
    // √(x + yi) = √(2(r + x))/2 + i·signum(y)·√(2(r − x))/2.
    CasNode* r = CasPow(CasAdd(CasPow(CasCopyTree(a.re), CasIntTwo()), CasPow(CasCopyTree(a.im), CasIntTwo())), CasHalf());
    CasNode* re = CasMul(CasHalf(), CasPow(CasMul(CasIntTwo(), CasAdd(CasCopyTree(r), CasCopyTree(a.re))), CasHalf()));
    CasNode* sign = CasEvaluate(CasNewUnary(kOpSignum, CasCopyTree(a.im)));
    CasNode* im = CasMul(CasMul(CasHalf(), sign), CasPow(CasMul(CasIntTwo(), CasSub(r, CasCopyTree(a.re))), CasHalf()));
    FreePair(a);
    CasFreeTree(b.re);
    return Make(re, im);
  }
  // Anything else stays a power (its value is the real part).
  CasNode* base = a.im == nullptr ? a.re : CasAdd(a.re, CasMul(a.im, CasImaginaryUnit()));
  CasNode* e = b.im == nullptr ? b.re : CasAdd(b.re, CasMul(b.im, CasImaginaryUnit()));
  return Real(CasMakePower(base, e));
}

// Works from the leaves up: the arguments become pairs first, then the rule of the operator
// combines them. The tree is only read, so the caller still has to free it.
Pair Normalize(const CasNode* x) {
  CasDepthGuard guard;
  switch (Op(x)) {
    // Both arguments are taken as finished parts and are not rewritten any further.
    case kOpComplex: return Make(CasCopyTree(CasFirstArg(x)), CasCopyTree(Second(x)));
    case kOpComplexPair: return Make(CasCopyTree(CasFirstArg(x)), CasCopyTree(Second(x)));
    case kOpSum: {
      Pair r = Real(CasIntZero());
      r = Add(r, Normalize(CasFirstArg(x)));
      for (const CasArgCell* c = CasRestCells(x); c != nullptr; c = CasCellNext(c)) r = Add(r, Normalize(CasCellItem(c)));
      return r;
    }
    // A held product is multiplied out like a plain one, so its held form does not survive the
    // rewrite.
    case kOpProduct:
    case kOpHeldProduct: {
      Pair r = Normalize(CasFirstArg(x));
      for (const CasArgCell* c = CasRestCells(x); c != nullptr; c = CasCellNext(c))
        r = Multiply(r, Normalize(CasCellItem(c)));
      return r;
    }
    case kOpPower:
      if (x->count == 2) return Power(Normalize(CasFirstArg(x)), Normalize(Second(x)));
      break;
    case kOpExp:
      return Exp(Normalize(CasFirstArg(x)));
    case kOpSin:
    case kOpCos: {
      Pair z = Normalize(CasFirstArg(x));
      if (z.im == nullptr) return Function(x->opcode, z.re);
      bool zeroRe = CasIsZero(z.re);
      // sin(a+bi) = sin a·cosh b + i·cos a·sinh b; cos(a+bi) = cos a·cosh b − i·sin a·sinh b.
      CasNode* ch = Function(kOpCosh, CasCopyTree(z.im)).re;
      CasNode* sh = Function(kOpSinh, z.im).re;
      // A purely imaginary argument leaves one term: sin(2i) is the pair (0, sinh 2) and cos(2i)
      // is the real cosh 2. The hyperbolic value that is not needed is freed.
      if (zeroRe) {
        CasFreeTree(z.re);
        if (x->opcode == kOpSin) {
          CasFreeTree(ch);
          return Make(CasIntZero(), sh);
        }
        CasFreeTree(sh);
        return Real(ch);
      }
      CasNode* s = Function(kOpSin, CasCopyTree(z.re)).re;
      CasNode* c = Function(kOpCos, z.re).re;
      if (x->opcode == kOpSin) return Make(CasMul(s, ch), CasMul(c, sh));
      return Make(CasMul(c, ch), CasMul(CasIntMinusOne(), CasMul(s, sh)));
    }
    case kOpArcSin: {
      // A real x with |x| > 1: ((π/2)·signum x, −signum x · ln(√(x² − 1) + |x|)).
      const CasNode* a = CasFirstArg(x);
      // Only a number outside [-1, 1] is split. Within that range the arcsine is real, and a
      // symbolic argument gives no answer to the test, so both are copied whole below.
      if (!CasIsRealNumber(a) || !CasMagnitudeExceedsOne(a)) break;
      // For x = -2, sign is -1, magnitude 2 and root √3, which gives the pair (-π/2, ln(√3 + 2)).
      CasNode* sign = CasIntSmall(1);
      if (CasIsNegativeNumber(a)) sign = CasNegateNumber(sign);
      CasNode* magnitude = CasIsNegativeNumber(a) ? CasNegateNumber(CasCopyTree(a)) : CasCopyTree(a);
      CasNode* root = CasPow(CasSub(CasPow(CasCopyTree(a), CasIntTwo()), CasIntOne()), CasHalf());
      CasNode* ln = CasEvaluate(CasNewUnary(kOpLn, CasAdd(root, magnitude)));
      CasNode* re = CasMul(CasCopyTree(sign), CasHalfPi());
      return Make(re, CasMul(CasNegateNumber(sign), ln));
    }
    case kOpConjg: {
      Pair z = Normalize(CasFirstArg(x));
      return Make(z.re, z.im == nullptr ? nullptr : CasMul(CasIntMinusOne(), z.im));
    }
    default: break;
  }
  // A tree without a rule is filed whole under the real part. This does not prove that its value
  // is real.
  return Real(CasCopyTree(x));
}

CasNode* ToSum(Pair p) {
  if (p.im == nullptr) return p.re;
  // Avoids a leading 0 + : the pair (0, 3) becomes i·3, while (2, 3) becomes 2 + i·3.
  if (Op(p.re) == kOpInteger && CasIsZero(p.re)) {
    CasFreeTree(p.re);
    return CasMul(CasImaginaryUnit(), p.im);
  }
  return CasAdd(p.re, CasMul(CasImaginaryUnit(), p.im));
}

bool HoldsVariable(const CasNode* x) { return CasTreeHasOpcode(x, kOpVariable) != 0; }

// Non-real outweighs undecided, and undecided outweighs real: statuses 0, 2, 0 give 2, and the
// scan stops at the first 1.
int StatusOfArgs(const CasNode* x, uint32_t mode) {
  if (x->count == 0) return 2;
  int worst = CasComplexStatus(CasFirstArg(x), mode);
  for (const CasArgCell* c = CasRestCells(x); c != nullptr && worst != 1; c = CasCellNext(c)) {
    int s = CasComplexStatus(CasCellItem(c), mode);
    if (s == 1 || (s == 2 && worst == 0)) worst = s;
  }
  return worst;
}

// re (part 0) or im (part 1) of a tree.
CasNode* PartOf(CasNode* x, int part) {
  if (x == nullptr) return x;
  if (Op(x) == kOpResultWord) return x;
  // Equations are split side by side here, ahead of the test below that answers relations with an
  // error word.
  if (Op(x) == kOpEqual && x->count == 2) {
    CasNode* a = PartOf(CasCopyTree(CasFirstArg(x)), part);
    CasNode* b = PartOf(CasCopyTree(Second(x)), part);
    CasFreeTree(x);
    return CasNewBinary(kOpEqual, a, b);
  }
  if (CasIsRelation(x) || Op(x) == kOpList || Op(x) == kOpMatrix || Op(x) == kOpTrue || Op(x) == kOpFalse) {
    CasFreeTree(x);
    return CasNewResultWord(kCasErrWrongArgumentType);
  }
  bool complexMode = CasGetKernelComplexFlag() != 0;
  // These trees cannot be split. In complex mode the answer stays an unevaluated re or im node
  // around x; otherwise x counts as real, so re gives x itself and im gives 0.
  if (CasContainsSpecialFunction(x) || (HoldsVariable(x) && complexMode && CasGetKernelFlag37() == 0)) {
    if (complexMode) return CasNewUnary(part == 0 ? kOpRe : kOpIm, x);
    if (part == 0) return x;
    CasFreeTree(x);
    return CasIntZero();
  }
  Pair p = Normalize(x);
  CasFreeTree(x);
  if (part == 0) {
    CasFreeTree(p.im);
    return p.re;
  }
  CasFreeTree(p.re);
  return p.im != nullptr ? p.im : CasIntZero();
}

}  // namespace

int CasContainsSpecialFunction(const CasNode* tree) {
  if (tree == nullptr) return 1;
  for (uint8_t op : {kOpFactorial, kOpMax, kOpMin, kOpInt, kOpIntg, kOpFrac, kOpDms, kOpLaplace, kOpInvLaplace,
                     kOpHeaviside, kOpDelta, kOpFourier, kOpInvFourier, kOpGamma})
    if (CasTreeHasOpcode(tree, op)) return 1;
  return CasIsDeferringOpcode(tree) ? 1 : 0;
}

int CasComplexStatus(const CasNode* x, uint32_t mode) {
  if (x == nullptr) return 2;
  CasDepthGuard guard;
  switch (Op(x)) {
    case kOpInteger:
    case kOpReal:
    case kOpFraction:
    case kOpPi:
    case kOpEuler:
    // The argument is not looked at: abs and arg count as real whatever they are applied to.
    case kOpAbs:
    case kOpArg: return 0;
    case kOpVariable:
      // A variable is never reported as non-real: one of these conditions is enough to make it
      // real, and without them it is undecided.
      return (!CasGetKernelComplexFlag() || (CasVariableAttributes(x) & 1) != 0 || CasGetKernelFlag37() != 0) ? 0 : 2;
    case kOpComplex:
    case kOpComplexPair: return CasIsZero(Second(x)) ? 0 : 1;
    // These operators give real values for real arguments, so the status of the arguments carries
    // over. ln and arcsin can leave the reals from a real argument and therefore end in the
    // default.
    case kOpSum:
    case kOpProduct:
    case kOpSignum:
    case kOpSin:
    case kOpCos:
    case kOpTan:
    case kOpArcTan:
    case kOpSinh:
    case kOpCosh:
    case kOpTanh:
    case kOpArcSinh: return StatusOfArgs(x, mode);
    case kOpPower: {
      if (x->count != 2) return 2;
      int s = StatusOfArgs(x, mode);
      if (s != 0) return s;
      const CasNode* base = CasFirstArg(x);
      const CasNode* e = Second(x);
      if (Op(e) == kOpInteger) return 0;
      if (mode == 0) {
        // Base and exponent are both real from here on. (-2)^(1/2) is non-real, (-2)^x with a real
        // x is undecided, and 2^x is real.
        if (CasIsRealNumber(base)) return CasIsNegativeNumber(base) ? (Op(e) == kOpFraction ? 1 : 2) : 0;
        return CasSign(base) == 1 ? 0 : 2;
      }
      return CasSign(base) != 2 ? 0 : 1;
    }
    default: return 2;
  }
}

CasNode* CasComplexExpand(CasNode* tree) {
  if (tree == nullptr || Op(tree) == kOpResultWord || CasContainsSpecialFunction(tree)) return tree;
  uint32_t was = CasGetKernelComplexFlag();
  CasSetKernelComplexFlag(1);
  Pair p = Normalize(tree);
  CasFreeTree(tree);
  CasNode* r = ToSum(p);
  // Restored only after ToSum, because its sums and products are also to be formed under the
  // raised flag.
  CasSetKernelComplexFlag(was);
  return r;
}

CasNode* CasConjugateExpression(CasNode* tree) {
  if (tree == nullptr || Op(tree) == kOpResultWord || CasContainsSpecialFunction(tree)) return tree;
  uint32_t was = CasGetKernelComplexFlag();
  CasSetKernelComplexFlag(1);
  Pair p = Normalize(tree);
  CasFreeTree(tree);
  // Only the imaginary part changes sign: 2 + 3i becomes 2 + i·(-3). A tree with no imaginary part
  // comes back merely expanded.
  if (p.im != nullptr) p.im = CasMul(CasIntMinusOne(), p.im);
  CasNode* r = ToSum(Make(p.re, p.im));
  CasSetKernelComplexFlag(was);
  return r;
}

CasNode* CasRealPartOf(CasNode* tree) { return PartOf(tree, 0); }
CasNode* CasImagPartOf(CasNode* tree) { return PartOf(tree, 1); }

CasNode* CasCExpandCommand(CasNode* node) {
  if (node->count != 1) return node;
  CasNode* arg = CasUnwrapFirstArg(node);
  // Each element is expanded on its own. The mapping works through the address of arg, so arg is
  // read again only after it has finished.
  if (Op(arg) == kOpList) return CasMapArgs(&arg, CasComplexExpand), arg;
  return CasComplexExpand(arg);
}

CasNode* CasReCommand(CasNode* node) {
  // A call with the wrong number of arguments is handed back unchanged, as in the other two
  // handlers.
  if (node->count != 1) return node;
  return CasRealPartOf(CasUnwrapFirstArg(node));
}

CasNode* CasImCommand(CasNode* node) {
  if (node->count != 1) return node;
  return CasImagPartOf(CasUnwrapFirstArg(node));
}
