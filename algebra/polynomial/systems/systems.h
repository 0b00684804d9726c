// Folder algebra/polynomial/systems: systems of equations in solve — linear
// systems by fraction-free elimination, resultants, polynomial systems by
// substitution, elimination and back-substitution, and tidied solution sets.
// Like every kernel folder it may call any other folder of the kernel (its
// libraries call each other both ways) and the number, storage and platform
// layers; it reaches the layers above the kernel only through hooks.
//
// Systems of equations in solve: the preparation of a system and the tidying
// of its solution sets, the elimination back-end for polynomial systems
// (buckets per unknown, resultants, back-substitution), its entry with the
// order of the unknowns and the substitution passes, and the systems branch
// of the solve dispatch with the check of every candidate set.
//
// A solution set (vector) is a list of equations unknown = value; u = u
// marks a free unknown. Tree arguments are consumed unless a comment says
// otherwise; unknown lists are only read unless passed by address.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Status words of the system back-end.
inline constexpr int kCasSystemTooManyUnknowns = 3;
inline constexpr int kCasSystemInconsistent = 4;
// The elimination ran into its step limit: the system is given back unsolved.
inline constexpr int kCasSystemGaveUp = 6;

// ---- preparation and tidying ----
// The numerators of the equations over common denominators; the
// denominators, in the same order, in a new list *denominators.
CasNode* CasNumeratorsOf(CasNode* equations, CasNode** denominators);
// 1 when elimination may be tried: no kernel of the numerators holds an
// unknown without being one (neither consumed).
int CasKernelsFreeOf(const CasNode* numerators, const CasNode* unknowns);
// The listed unknowns set aside as free (mode 1 for the nonlinear branch,
// 0 for the linear one); *unknowns may be replaced. equations only read.
CasNode* CasOrderSystemEquations(CasNode** unknowns, const CasNode* equations, int mode);
// The list without its element i (the element freed).
CasNode* CasRemoveAt(CasNode* list, uint32_t i);
// Every real rounded to 11 significant digits in place; π and e untouched.
CasNode* CasRoundTo11Digits(CasNode* tree);
// The set ordered by left sides; a result word unchanged; any other
// non-list r becomes [r = 0].
CasNode* CasSortEquations(CasNode* r);
// The solution list without duplicate sets and sets covered by a set with
// a free unknown.
CasNode* CasDedupSystemSolutions(CasNode* list);
// The kept list with the set put in front unless a set of the free list
// (only added to) covers it.
CasNode* CasMergeSolutionVector(CasNode* set, CasNode* kept, CasNode* freeList);
// The solution list without auxiliary equations (unknowns: the user's, read).
CasNode* CasDropAuxiliaryEquations(CasNode* list, const CasNode* unknowns);

// ---- elimination and back-substitution ----
// Files the equations into n buckets (list nodes made here) and eliminates
// pairs until the buckets are triangular; *status 4 when inconsistent.
void CasEliminateSystem(CasNode* equations, const CasNode* unknowns, CasNode** buckets, int* status);
// The solution vectors of the triangular buckets (freed), or [No Solution].
CasNode* CasBackSubstitute(CasNode** buckets, const CasNode* unknowns, bool filter);
// The values of the unknown common to the polynomials.
CasNode* CasSolveUnivariateSet(CasNode* polynomials, const CasNode* unknown, int* status, bool filter);
// 1 when the resultant shows the pair has no common solution.
int CasIsUnsolvableOrOne(const CasNode* expression, const CasNode* unknown);
int CasApproximatesToZero(const CasNode* tree);
int CasCountConstantEquations(const CasNode* equations, const CasNode* unknowns);
// After this many pair eliminations the system is given back unsolved.
inline constexpr uint32_t kCasEliminationLimit = 200;

// ---- entry of the back-end ----
// Solution vectors of a nonlinear system (expressions = 0) in the caller's
// order of unknowns; with status 3 or 4 the equations come back.
CasNode* CasSolveSystem(CasNode* equations, CasNode* unknowns, int* status);

// ---- the systems branch of solve ----
// The list case of the solve dispatch (the solve node consumed).
CasNode* CasSolveSystemBranch(CasNode* node, int* cannotSolve);
// The candidates that pass every check expression (mode 0 poles, 1
// equations); unknowns may be null.
CasNode* CasFilterSystemSolutions(CasNode* candidates, CasNode* checks, int mode, const CasNode* unknowns);
// 1 when the candidate (*set, may be replaced) must be dropped.
int CasCheckSystemSolution(CasNode** set, const CasNode* check, int mode, const CasNode* unknowns);

// The solution vectors when the equations (read) can be solved one unknown
// at a time, each vector complete; otherwise a copy of the equations.
CasNode* CasSolveTriangular(const CasNode* equations, const CasNode* unknowns);
// The equations with unknowns that occur linearly with a coefficient that
// cannot vanish substituted away (the chosen equation becomes u + c).
CasNode* CasEliminateLinearUnknowns(CasNode* equations, const CasNode* unknowns);
// b, or a combination of a and b of lower total degree in the unknowns when
// both have the same total degree d ≥ 2 and leading coefficients free of
// the unknowns in a shared unknown. Both consumed.
CasNode* CasReduceEquationPair(CasNode* a, CasNode* b, const CasNode* unknowns);
