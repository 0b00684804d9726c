// Small helpers shared by the rSolve files (not for other libraries).
// Arithmetic is the kernel's evaluated arithmetic; every function consumes
// the trees passed by pointer unless the parameter is const.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "algebra/core/tree/tree_shorthands.h"
#include "algebra/core/tree/tree_predicates.h"

namespace rsolve {

// Owns one tree for the length of a scope (freed unless released).
class Owned {
 public:
  explicit Owned(CasNode* p) : p_(p) {}
  ~Owned();
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  CasNode* get() const { return p_; }
  void reset(CasNode* p);
  CasNode* release() {
    CasNode* p = p_;
    p_ = nullptr;
    return p;
  }

 private:
  CasNode* p_;
};

// The working names: aₙ, aₙ₊₁, aₙ₊₂, bₙ (also the dummy variable of
// substitutions) and n, made once per call.
struct Names {
  Names();
  ~Names();
  Names(const Names&) = delete;
  Names& operator=(const Names&) = delete;
  CasNode* an;
  CasNode* an1;
  CasNode* an2;
  CasNode* bn;
  CasNode* n;
};

inline bool Has(const CasNode* tree, const CasNode* sub) { return tree != nullptr && CasTreeContains(sub, tree) != 0; }

using ::Copy;
CasNode* Int(int32_t v);
// a/b with b only read (a consumed).
CasNode* DivBy(CasNode* a, const CasNode* b);
// 1 when the tree is exactly 0 or 1 (integer or decimal).
bool IsZero(const CasNode* t);
bool IsOne(const CasNode* t);
// The number of steps from the initial value: n (startsAtZero 1) or n − 1.
CasNode* Steps(uint32_t startsAtZero);
// A copy of tree with old replaced by value and evaluated again.
CasNode* At(const CasNode* tree, const CasNode* old, const CasNode* value);
// tree with n replaced by n − k (through the dummy bₙ); consumes tree.
CasNode* ShiftDown(CasNode* tree, int32_t k);
// The list {aₙ = value}; and the empty list.
CasNode* Solution(CasNode* value);
CasNode* EmptyList();
// 1 for a list of no elements.
bool IsEmptyList(const CasNode* t);
// CasSolve with the atoms the solver holds in its answers released.
CasNode* Solved(CasNode* expression, const CasNode* variable);
// The one solution t = f of CasSolve's answer (consumed) whose right side is
// free of t: *f gets f and the answer is null; otherwise a result word of the
// solver is handed back, or the word 16 when the answer is anything else.
CasNode* OneSolution(CasNode* answer, const CasNode* t, CasNode** f);
// CasSimplifyLight then CasSimplifyTrigFull.
CasNode* Simplified(CasNode* t);
// The relation normalised as the command does: difference, light and
// trigonometric simplification, expansion, common denominator.
CasNode* Normalised(CasNode* relation);
// A new rSolve node of the arguments, solved by the handler.
CasNode* Recurse(CasNode* relation, CasNode* conditions);
// The product of two factors, not evaluated.
CasNode* HeldProduct(CasNode* a, CasNode* b);

}  // namespace rsolve
