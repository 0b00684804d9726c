// The memo of the calculus commands (algebra/core/tree/rewrite_memo.h):
// while a symbolic integral or a limit runs, the rewrites its methods repeat
// (expanded evaluations, common denominators, cancelled fractions, quotient
// normal forms, gcds, substitutions, trigonometric collections,
// simplifications) and the integrals, limits and limits by series that its
// methods ask for again are answered once for each input and state.
//
// The state is everything those calculations read besides their trees and
// their own arguments, so that an answer found under other settings is never
// given: the by-parts state, every setup byte the kernel reads (angle unit,
// complex and decimal modes, the number format), the kernel's flags and
// state record,
// the fraction, expansion, ordering, factoring and solving switches, the
// guards that keep the signum, arg and abs expansions to their direct rules,
// the limit depth bound, the warning flags, the kernel's random state, and
// the evaluator's own nesting (product restarts, the sign tests' sum
// context, kernel layers); which names of the input trees are bound is part
// of every key already. Left out are the counters
// that only bound how deep a walk may nest (CasDepthGuard's levels, the
// comparison memo's depth, the error trap's nesting): a hit can only spare
// the "Insufficient Memory" of a tree nested past the bound. The marks of the
// differential-equation commands are read by those commands alone, which no
// remembered calculation calls.
#pragma once

#include "algebra/core/tree/rewrite_memo.h"

void CasCalculusMemoState(CasRewriteStateWords* words);

// Opened by CasIntegrateSymbolic, CasLimCommand and CasLimInternal; scopes
// nest (an inner one shares the outer one's answers).
class CasCalculusMemoScope {
 public:
  CasCalculusMemoScope() : scope_(CasCalculusMemoState) {}

 private:
  CasRewriteMemoScope scope_;
};
