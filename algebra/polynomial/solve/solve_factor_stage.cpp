// The factor stage of solving: an expression from the factor-stage list is
// prepared (logarithms merged, trigonometric kernels reduced, a linear base
// under a power replaced by the variable, everything over one denominator),
// its numerator split into factors, and each factor routed: polynomial
// factors in the variable solved here (linear roots, quadratics over the
// radicals, cubics by Cardano's formula inside the solve command), factors
// linear in one kernel to the inversion list, factors with several kernels
// to the kernel-stage list, the rest left as unsolved equations.
#include <vector>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/polynomial/solve/closed_form_roots.h"
#include "algebra/polynomial/simplify/combine_logs.h"
#include "algebra/polynomial/simplify/complexity.h"
#include "algebra/polynomial/factor/factor_polynomial.h"
#include "algebra/polynomial/factor/factor_radicals.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/factor/radical_factoring.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/solve/solve_lists.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "algebra/polynomial/simplify/trig_identities.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Relies on the opcodes from kOpSin to kOpArcTanh being contiguous. A match anywhere in the tree
// counts, even in a part free of the variable.
int HoldsTrig(const CasNode* e) {
  for (uint8_t op = kOpSin; op <= kOpArcTanh; ++op)
    if (CasTreeHasOpcode(e, op)) return 1;
  return 0;
}

// Counts just the kernels that hold the variable, unlike the CasCollectKernels counts used further
// down. The collected list is owned here and has to be freed.
uint32_t KernelCount(const CasNode* e, const CasNode* variable) {
  CasNode* k = CasKernelsContaining(e, variable);
  const uint32_t n = k->count;
  CasFreeTree(k);
  return n;
}

// The bases of the factors of a product (multiplicities dropped), or the
// expression alone.
std::vector<CasNode*> BaseList(CasNode* e) {
  // Consumes e; the caller owns the returned bases. x^2·(x − 1)^3 gives x and x − 1, which is
  // enough for solving because a multiplicity adds no new zero.
  std::vector<CasNode*> out;
  auto add = [&out](CasNode* f) {
    // The loop also strips nested powers, so (x^2)^3 ends at x. A power with a symbolic exponent
    // stays whole and is treated as a kernel later.
    while (f->opcode == kOpPower && CasIsNumber(CasGetArg(f, 1))) {
      CasNode* base = CasPopFirstArg(f);
      CasFreeTree(f);
      f = base;
    }
    out.push_back(f);
  };
  if (e->opcode == kOpProduct) {
    for (CasNode* f : CasArgVector(e)) add(Copy(f));
    CasFreeTree(e);
  } else {
    add(e);
  }
  return out;
}

// a·(linear)^n + c treated as a·x^n + c; *base receives the linear base (or
// stays null).
CasNode* SubstituteLinearBase(CasNode* e, const CasNode* variable, CasNode** base) {
  // Consumes e and answers either the rewritten sum or the sum without the substitution. For 3·(2x
  // + 1)^4 − 5 the answer is 3·x^4 − 5 and *base is 2x + 1. Exactly one of the two terms may hold
  // the variable.
  if (e->opcode != kOpSum || e->count != 2 || !CasIsPolynomialIn(e, variable)) return e;
  const int firstHas = CasTreeContains(variable, CasGetArg(e, 0));
  const int secondHas = CasTreeContains(variable, CasGetArg(e, 1));
  if (firstHas == secondHas) return e;
  // The conversion can change the shape of the tree, so the two-term sum is checked again before
  // its arguments are read.
  e = CasRealsToFractions(e);
  if (e->opcode != kOpSum || e->count != 2) return e;
  CasNode* term = Copy(CasGetArg(e, firstHas ? 0 : 1));
  CasNode* constant = nullptr;
  CasNode* rest = nullptr;
  CasSplitConstantFactor(term, variable, &constant, &rest, CasDependsOn);
  CasFreeTree(constant);
  if (rest && rest->opcode == kOpPower && CasGetArg(rest, 1)->opcode == kOpInteger) {
    const CasNode* b = CasGetArg(rest, 0);
    if (!CasTreesEqual(b, variable) && CasDegree(b, variable) == 1) {
      CasNode* u = CasNumberedVariable(31);
      CasNode* trial = Copy(e);
      // The base goes to a fresh variable first. If the solve variable is still found afterwards,
      // it also occurs outside the base and the substitution is dropped. Replacing the base by the
      // variable directly would hide that case.
      CasReplaceSubtree(&trial, b, u);
      if (!CasTreeContains(variable, trial)) {
        CasReplaceSubtree(&trial, u, variable);
        *base = Copy(b);
        CasFreeTree(e);
        e = CasEvaluate(trial);
      } else {
        CasFreeTree(trial);
      }
      CasFreeTree(u);
    }
  }
  CasFreeTree(rest);
  return e;
}

// Degree 2 with the Real-mode mark and an integer constant: the condition
// that the discriminant is not negative goes to the conditions.
void DiscriminantCondition(const CasNode* n, const CasNode* k, CasSolveLists* l) {
  // For a·k^2 + b·k + c this solves b^2 − 4ac >= 0 for the lowest integer constant. With x^2 − 2x
  // + constn the discriminant is 4 − 4·constn, so the condition limits constn and not x.
  CasNode* terms = CasPolynomialTerms(Copy(n), k);
  if (terms->opcode != kOpList || terms->count == 0) {
    CasFreeTree(terms);
    return;
  }
  // The accessors answer copies (0 for a missing degree).
  CasNode* a = CasTermsLeadingCoefficient(terms);
  CasNode* b = CasPolyCoefficient(terms, 1);
  CasNode* c = CasPolyCoefficient(terms, 0);
  CasFreeTree(terms);
  CasNode* d = CasEvaluateExpanded(CasSub(CasPow(b, CasIntTwo()), CasMul(CasNewIntegerFromInt32(4), CasMul(a, c))));
  // The result points into d, so it is copied before d moves into the relation. Without an integer
  // constant in the discriminant there is nothing to restrict.
  const CasNode* lowest = CasLowestConstn(d);
  if (!lowest) {
    CasFreeTree(d);
    return;
  }
  CasNode* constn = Copy(lowest);
  CasNode* r = CasSolveInequality(CasNewBinaryRaw(kOpGreaterEqual, d, CasIntZero()), constn);
  CasFreeTree(constn);
  if (r->opcode == kOpList)
    l->c = CasConcatArgs(l->c, r);
  else
    CasAppendArg(l->c, r);
}

// Consumes n. The kernel count here covers the whole expression, not just kernels with the
// variable; the route through CasRFactorPart needs at most one kernel and a complex node.
CasNode* DefaultPreparation(CasNode* n) {
  n = CasReleaseHeldAtoms(n);
  CasNode* all = CasCollectKernels(n);
  const uint32_t kinds = all->count;
  CasFreeTree(all);
  if (kinds <= 1 && CasTreeHasOpcode(n, kOpComplex)) return CasRFactorPart(n, 1);
  return CasFactorPolynomial(n);
}

bool HasKernel(CasNode* kernels, const CasNode* k) {
  for (uint32_t j = 0; j < kernels->count; ++j)
    if (CasTreesEqual(CasGetArg(kernels, j), k)) return true;
  return false;
}

// kernel · (the expression divided by kernel, expanded and simplified);
// *kernelCount receives the number of the quotient's kernels.
CasNode* FactorOutKernel(const CasNode* e, const CasNode* kernel, uint32_t* kernelCount) {
  // Works on copies, so e and kernel stay usable when the caller rejects the product and keeps the
  // old expression.
  CasNode* quotient = CasSimplifyTrigFull(CasEvaluateExpanded(CasDiv(Copy(e), Copy(kernel))));
  CasNode* kernels = CasCollectKernels(quotient);
  *kernelCount = kernels->count;
  CasFreeTree(kernels);
  return CasMul(Copy(kernel), quotient);
}

bool IsFactorAt(CasNode* e, uint32_t i, const CasNode* k) {
  return e->opcode == kOpProduct && i < e->count && CasTreesEqual(CasGetArg(e, i), k);
}

// One pairing step for the kernel k; answers the new expression or nullptr
// when k gives no change. sin(u) beside cos(u) in the variable: the squares
// of one are written through the other (CasSwapSinCosSquares), and when
// that changes nothing cos(u) is factored out, unless that makes the
// expression more complex by more than 5 or the quotient keeps as many
// kernels (the extra factor cos(u) would only bring its own zeros). sinh(u) beside cosh(u): cosh(u)
// is factored out, unless that makes the expression more complex at all or
// leaves cosh(u) as one of the first two factors.
CasNode* PairKernel(const CasNode* e, const CasNode* k, CasNode* kernels, const CasNode* variable,
                    int32_t base) {
  // Pairing starts from sin or sinh alone; a cos or cosh kernel answers null, so one pair is not
  // tried from both sides.
  const bool circular = k->opcode == kOpSin;
  if ((!circular && k->opcode != kOpSinh) || k->count != 1) return nullptr;
  CasNode* partner = CasNewUnary(circular ? kOpCos : kOpCosh, Copy(CasFirstArg(k)));
  if (!HasKernel(kernels, partner) || !CasTreeContains(variable, partner)) {
    CasFreeTree(partner);
    return nullptr;
  }
  CasNode* result = nullptr;
  if (circular) {
    result = CasSwapSinCosSquares(Copy(e), partner, kernels);
    if (CasTreesEqual(result, e)) {
      CasFreeTree(result);
      uint32_t quotientKernels = 0;
      result = FactorOutKernel(e, partner, &quotientKernels);
      // With sin(x) and cos(x) as the two kernels, the quotient may keep at most one. With a base
      // complexity of 20, a product of up to 25 is accepted here, against 20 in the hyperbolic
      // branch.
      if (quotientKernels >= kernels->count || CasComplexity(result) > base + 5) {
        CasFreeTree(result);
        result = nullptr;
      }
    }
  } else {
    uint32_t quotientKernels = 0;
    result = FactorOutKernel(e, partner, &quotientKernels);
    if (CasComplexity(result) > base || IsFactorAt(result, 0, partner) || IsFactorAt(result, 1, partner)) {
      CasFreeTree(result);
      result = nullptr;
    }
  }
  CasFreeTree(partner);
  // An unchanged result must count as no change, otherwise the caller would restart its scan and
  // use up its changes on the same expression.
  if (result && CasTreesEqual(result, e)) {
    CasFreeTree(result);
    result = nullptr;
  }
  return result;
}

// The sin/cos and sinh/cosh pairs of the expression's kernels in turn, the
// kernels collected again after each change.
CasNode* PairSinCosKernels(CasNode* e, const CasNode* variable) {
  CasNode* kernels = CasCollectKernels(e);
  int32_t base = CasComplexity(e);
  // At most eight changes are accepted, which bounds the loop even if one rewrite undoes another.
  for (uint32_t i = 0, changes = 0; i < kernels->count && changes < 8; ++i) {
    CasNode* next = PairKernel(e, CasGetArg(kernels, i), kernels, variable, base);
    if (!next) continue;
    CasFreeTree(e);
    e = next;
    CasFreeTree(kernels);
    kernels = CasCollectKernels(e);
    base = CasComplexity(e);
    // The unsigned index wraps to 0 at the next increment, so the scan restarts on the newly
    // collected kernels. The old positions mean nothing after a change.
    i = static_cast<uint32_t>(-1);
    ++changes;
  }
  CasFreeTree(kernels);
  return e;
}

}  // namespace

// Consumes the expression. With one kernel or none there is nothing to reduce and it comes back
// untouched.
CasNode* CasReduceTrigKernels(CasNode* expression, const CasNode* variable) {
  CasNode* kernels = CasCollectKernels(expression);
  const uint32_t count = kernels->count;
  CasFreeTree(kernels);
  if (count <= 1) return expression;
  // The expansion is tried on a copy and kept only if it has strictly fewer kernels. Going from
  // sin(2x), sin(x), cos(x) to sin(x), cos(x) is 3 to 2 and is kept; an equal count is discarded.
  CasNode* expanded = CasTExpandTree(Copy(expression));
  CasNode* k2 = CasCollectKernels(expanded);
  const uint32_t fewer = k2->count < count;
  const uint32_t single = k2->count == 1;
  CasFreeTree(k2);
  if (fewer && expanded->opcode != kOpResultWord) {
    CasFreeTree(expression);
    expression = expanded;
    if (single) return expression;
  } else {
    CasFreeTree(expanded);
  }
  return PairSinCosKernels(expression, variable);
}

// Consumes e and reports through the lists: s takes solutions and unsolved equations, w2 factors
// with several kernels, w3 pairs for inversion, c conditions. Once the complex flag is raised
// below there is no early return, so the last line can restore it.
void CasSolveFactorStage(CasNode* e, const CasNode* variable, CasSolveLists* l, uint32_t pass) {
  if (CasTreeHasOpcode(e, kOpLn) && CasTreeHasOpcode(e, kOpLog))
    e = CasReleaseHeldOperators(CasMarkType89Nodes(CasCombineLogs(e)));
  if (HoldsTrig(e)) {
    // A tree of 40 or more nodes with at most one kernel skips both the identity test and the
    // kernel reduction.
    if (KernelCount(e, variable) <= 1 && CasTreeSize(e) >= 40) {
      if (pass == 0) e = CasEvaluate(e);
    } else {
      if (!CasTreeHasOpcode(e, kOpAbs) && !CasTreeHasOpcode(e, kOpIntegral)) {
        // Writing the functions as exponentials exposes identities: sin(x)^2 + cos(x)^2 − 1
        // becomes 0. Every value then solves the equation, which is recorded as variable =
        // variable.
        CasNode* t = CasEvaluateExpanded(CasTrigToExpTree(Copy(e)));
        const int vanishes = CasIsZero(t);
        CasFreeTree(t);
        if (vanishes) {
          CasFreeTree(e);
          CasAppendArg(l->s, CasNewBinaryRaw(kOpEqual, Copy(variable), Copy(variable)));
          return;
        }
      }
      if (pass == 0) e = CasEvaluate(CasReduceTrigKernels(e, variable));
    }
  } else if (pass == 0) {
    e = CasEvaluate(e);
  }
  CasNode* base = nullptr;
  e = SubstituteLinearBase(e, variable, &base);
  e = CasCombine(CasRealsToFractions(e));
  // A result word or a zero denominator ends the stage without adding anything to the lists.
  if (e->opcode == kOpResultWord) {
    CasFreeTree(e);
    CasFreeTree(base);
    return;
  }
  CasNode* n = nullptr;
  CasNode* d = nullptr;
  CasSplitNumDen(e, &n, &d);
  if (CasIsZero(d)) {
    CasFreeTree(n);
    CasFreeTree(d);
    CasFreeTree(base);
    return;
  }
  if (CasIsZero(n)) {
    CasFreeTree(n);
    CasFreeTree(d);
    if (base)
      CasAppendArg(l->s, CasUnsolvedEquation(base));
    else
      CasAppendArg(l->s, CasNewBinaryRaw(kOpEqual, Copy(variable), Copy(variable)));
    return;
  }
  n = CasHoldNonPolynomialPartsEx(n);
  CasNode* k = CasKernelsContaining(n, variable);
  // Real mode is a flag value of 0. The flag is global, so every call from here to the end runs in
  // complex mode unless the flag is lowered again, as for the quadratics below.
  const uint32_t realMark = CasGetKernelComplexFlag() == 0;
  if (realMark) CasSetKernelComplexFlag(1);

  int binomial = 0;
  // x^5 − 2 qualifies: one kernel, two terms, degree 5, constant −2. Such an n is factored at once
  // and skips the preparation further down.
  if (k->count == 1) {
    CasNode* terms = CasPolynomialTerms(Copy(n), CasGetArg(k, 0));
    // a·k^n + b with n > 2 and a constant term b that is not 0 (x^3 + x is
    // no binomial of this kind: its roots are not the n-th roots of −b/a).
    if (terms->opcode == kOpList && terms->count == 2 && CasTermsHaveNaturalDegrees(terms) &&
        CasTermsDegree(terms) > 2) {
      CasNode* constant = CasPolyCoefficient(terms, 0);
      binomial = CasIsZero(constant) ? 0 : 1;
      CasFreeTree(constant);
    }
    CasFreeTree(terms);
    if (binomial) n = CasFactorProductOverRadicals(n, CasGetArg(k, 0), realMark ? 2 : 0);
  }
  int substituted = 0;
  if (base) {
    // The base returns after the binomial was factored in the plain variable, so a factor x − r
    // becomes 2x + 1 − r for the base 2x + 1.
    CasReplaceSubtree(&n, variable, base);
    n = CasEvaluate(n);
    CasFreeTree(base);
    substituted = 1;
  }
  int cubicSolved = 0;
  if (!binomial) {
    // The kernels are collected again because putting the base back may have changed them. Both
    // counts matter: several kernels before or anything but one now leads to the default
    // preparation.
    CasNode* k2 = CasKernelsContaining(n, variable);
    bool defaultPrep = k->count > 1 || k2->count != 1;
    if (!defaultPrep) {
      const CasNode* kernel = CasGetArg(k2, 0);
      const int32_t degree = CasDegree(n, kernel);
      if (degree == 2) {
        if (realMark && CasTreeHasOpcode(n, kOpConstn)) DiscriminantCondition(n, kernel, l);
        if (n->opcode == kOpSum) {
          // The quadratic is factored in real mode on a copy. If complex parts still appear, n is
          // intact and goes to the default preparation instead.
          if (realMark) CasSetKernelComplexFlag(0);
          CasNode* f = CasFactorProductOverRadicals(CasEvaluateExpanded(Copy(n)), kernel, 2);
          if (realMark) CasSetKernelComplexFlag(1);
          if (realMark && CasTreeHasOpcode(f, kOpComplex)) {
            CasFreeTree(f);
            defaultPrep = true;
          } else {
            CasFreeTree(n);
            n = f;
          }
        }
      } else if (degree == 3 && CasGetSolveCommandFlag()) {
        n = CasReleaseHeldAtoms(n);
        // Approximate mode is switched off so that the factoring works on exact numbers. The saved
        // value is restored right after and also decides whether the cubic's factors are
        // simplified.
        const uint32_t approx = CasGetApproxFlag();
        CasSetApproxFlag(0);
        n = CasTreeHasOpcode(n, kOpHeld) ? CasFactorPolynomial(n) : CasRFactorPart(n, 1);
        CasSetApproxFlag(approx);
        CasNode* k3 = CasKernelsContaining(n, variable);
        if (k3->count == 1) {
          const CasNode* kk = CasGetArg(k3, 0);
          // A constant times a cubic, such as 2·(x^3 − 3x + 1), is multiplied out because the test
          // below accepts only a sum.
          if (n->count == 2 && (CasFirstArg(n)->flags & kCasConstant) && CasDegree(n, kk) == 3)
            n = CasEvaluateExpanded(n);
          // Still a sum of degree 3 means that factoring did not split it, so the cubic formula
          // takes over. In other shapes the default preparation follows.
          if (n->opcode == kOpSum && CasDegree(n, kk) == 3) {
            const uint8_t mode = realMark ? kCasCubicClean : (CasGetKernelFlag37() ? kCasCubicClean : kCasCubicExact);
            n = CasSolveCubic(n, kk, mode);
            CasSetInexactRootsMark(1);
            if (n->opcode == kOpProduct && !approx) {
              for (uint32_t i = 0; i < n->count; ++i) {
                CasNode* f = CasGetArg(n, i);
                if (!CasTreeHasOpcode(f, kOpComplex) && !CasTreeHasOpcode(f, kOpSin) && !CasTreeHasOpcode(f, kOpCos))
                  CasSetArg(n, i, CasSimplify(f));
              }
            }
            cubicSolved = 1;
          } else {
            defaultPrep = true;
          }
        } else {
          defaultPrep = true;
        }
        CasFreeTree(k3);
      } else if (degree >= 3) {
        // Reached for degree 4 and above, and for cubics outside the solve command. Degree 1 needs
        // no preparation.
        defaultPrep = true;
      }
    }
    CasFreeTree(k2);
    if (defaultPrep) n = DefaultPreparation(n);
  }
  CasFreeTree(k);

  // Each base is owned by this loop and is consumed or freed on every route.
  for (CasNode* f : BaseList(n)) {
    CasNode* kf = CasKernelsContaining(f, variable);
    if (kf->count > 1) {
      CasAppendArg(l->w2, CasReleaseHeldAtoms(CasReleaseHeldAtoms(f)));
    } else if (kf->count == 0) {
      // A factor without the variable, such as a leading coefficient, gives no solution and is
      // dropped.
      CasFreeTree(f);
    } else {
      CasNode* kernel = Copy(CasGetArg(kf, 0));
      // After the base was put back, a factor like (2x + 1) − r has to be expanded so that its
      // constants collect into one coefficient.
      if (substituted) f = CasEvaluateExpanded(f);
      CasNode* p = CasFactorProductOverRadicalsTerms(f, kernel, 0);
      const int isVariable = CasTreesEqual(kernel, variable);
      for (CasNode* t : CasArgVector(p)) {
        // The degree tests below assume natural exponents; other term lists are kept as unsolved
        // equations.
        if (t->opcode != kOpList || !CasTermsHaveNaturalDegrees(t)) {
          CasAppendArg(l->s, CasUnsolvedEquation(CasPolynomialFromTerms(Copy(t), Copy(kernel))));
          continue;
        }
        const int16_t degree = CasTermsDegree(t);
        if (isVariable) {
          if (degree == 1) {
            CasNode* s = CasSolveLinearTerms(Copy(t), Copy(variable));
            // A zero of the numerator is no solution where the denominator vanishes too. With
            // denominator x − 1 the root x = 1 evaluates to 0 and is discarded; a result word
            // there counts as a pole as well.
            if (!CasIsOne(d) && CasTreeContains(variable, d)) {
              CasNode* at = Copy(d);
              CasReplaceAndReevaluate(&at, variable, CasGetArg(s, 1));
              const int pole = at->opcode == kOpResultWord || CasIsZero(at);
              CasFreeTree(at);
              if (pole) {
                CasFreeTree(s);
                continue;
              }
            }
            CasAppendArg(l->s, s);
          } else if (degree >= 2) {
            CasAppendArg(l->s, CasSolveLinearOrKeep(Copy(t), Copy(variable)));
          }
        } else if (degree == 1) {
          // The order is fixed: CasSolveByInversion pops the terms first, then the kernel. For
          // 2·sin(x) − 1 it then isolates sin(x) = 1/2.
          CasNode* pair = CasNewNode(kOpList, 0);
          CasAppendArg(pair, Copy(t));
          CasAppendArg(pair, Copy(kernel));
          CasAppendArg(l->w3, pair);
        } else if (degree == 3 && CasGetSolveCommandFlag()) {
          // A cubic in a kernel, such as one in sin(x), is split by the formula, and each
          // resulting factor is passed on for inversion with the same kernel.
          CasNode* roots = CasSolveCubic(CasPolynomialFromTerms(Copy(t), Copy(kernel)), kernel,
                                         realMark ? kCasCubicRealOnly : kCasCubicExact);
          for (CasNode* factor : BaseList(roots)) {
            CasNode* terms = CasFactorProductOverRadicalsTerms(factor, kernel, 0);
            if (terms->count) {
              CasNode* pair = CasNewNode(kOpList, 0);
              CasAppendArg(pair, CasPopFirstArg(terms));
              CasAppendArg(pair, Copy(kernel));
              CasAppendArg(l->w3, pair);
            }
            CasFreeTree(terms);
          }
        } else if (degree >= 2) {
          CasAppendArg(l->s, CasSolveLinearOrKeep(Copy(t), CasReleaseHeldAtoms(Copy(kernel))));
        }
      }
      CasFreeTree(p);
      CasFreeTree(kernel);
    }
    CasFreeTree(kf);
  }
  (void)cubicSolved;
  CasFreeTree(d);
  // Restores real mode for the callers; without it the raised global flag would leak into later
  // evaluation.
  if (realMark) CasSetKernelComplexFlag(0);
}
