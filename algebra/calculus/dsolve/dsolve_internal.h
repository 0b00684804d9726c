// Small helpers shared by the dSolve files (not for other libraries).
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"

namespace dsolve {

inline const CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }
inline bool Has(const CasNode* tree, const CasNode* sub) { return CasTreeContains(sub, tree) != 0; }
inline bool Is(const CasNode* n, uint8_t op) { return n != nullptr && n->opcode == op; }
// The arguments handed out in order; the node's shell freed.
std::vector<CasNode*> TakeArgs(CasNode* node);
// A new node of the opcode over the items, not evaluated.
CasNode* Build(uint8_t op, const std::vector<CasNode*>& items);
// An unevaluated equation l = r.
inline CasNode* Equation(CasNode* l, CasNode* r) { return CasNewBinary(kOpEqual, l, r); }
// An empty list.
CasNode* EmptyList();
// The term list pair i: its degree and coefficient (only read).
const CasNode* PairDegree(const CasNode* terms, uint32_t i);
const CasNode* PairCoefficient(const CasNode* terms, uint32_t i);
// -e, evaluated; consumes e.
CasNode* Negate(CasNode* e);
// 1 when the tree holds Undefined, a result word or an integral.
bool HoldsUnfinished(const CasNode* tree);
// 1 when the tree holds a derivative prime of any order.
inline bool HasPrime(const CasNode* tree) { return CasTreeHasOpcode3(tree, kOpPrime1, kOpPrime2, kOpPrime3) != 0; }

// CasSolve(expression, variable) with the held nodes that the solver leaves
// in its answers released (the answers evaluated again).
CasNode* Solved(CasNode* expression, const CasNode* variable);

// The term list of e in the k-th derivative of y (k = 0 for y) read as
// a·v + b: copies in *a and *b (*b null for one pair); false when it is not
// linear.
bool LinearIn(const CasNode* e, const CasNode* y, int k, CasNode** a, CasNode** b);
// A coefficient free of x and of y and its derivatives.
bool FreeOf(const CasNode* c, const CasNode* x, const CasNode* y);

// CasSimplifySmallest with the user's complex setting. Consumes t.
CasNode* Smallest(CasNode* t);
// Every abs(v) in t replaced by v, re-evaluated: for a factor e^(±∫P dx)
// whose integral came back as ln(abs(v)), on either side of a zero of v
// the factor is v^k up to a constant sign. Consumes t.
CasNode* WithoutAbs(CasNode* t);

// The roots of a characteristic polynomial (consumed) in x: CasSolve with
// the calculator's complex setting switched to Complex for the duration when
// dSolve has forced the kernel's complex-mode word (the power rules read the
// setting), so that conjugate roots are found in Real mode too.
CasNode* CharacteristicRoots(CasNode* polynomial, const CasNode* x);

// d = a·v + b read from its term list in y' (two pairs, degrees 1 and 0):
// *g = b/a evaluated. 0 when d is not of that form; 2 for one pair (a·y' = 0).
int LinearQuotient(const CasNode* d, const CasNode* y, CasNode** g);

// e^power, evaluated; consumes power.
CasNode* Exp(CasNode* power);
// 1 when the node is the integer 0.
inline bool IsIntZero(const CasNode* n) { return n != nullptr && n->opcode == kOpInteger && CasIsIntegerEqual(n, 0); }
// 1 when the tree holds y or one of its derivatives.
bool HasFunction(const CasNode* tree, const CasNode* y);
// The right sides of a solver's list of equations x = r (copies, each free
// of x); empty when the list is anything else. Consumes the list.
std::vector<CasNode*> RootsOf(CasNode* list, const CasNode* x);
void FreeAll(std::vector<CasNode*>& trees);
// The solutions of e = 0 for the constant const(counter + k): the constant
// stands as the variable x for the solver and is put back in the answer.
// Does not consume e.
CasNode* SolvedForConstant(const CasNode* e, int k);

// The constant counter put back as it was when a raise (a Break) unwinds
// through the scope, also after the call advanced it: a stopped calculation
// leaves the counter as before the call.
class CounterScope {
 public:
  CounterScope();
  ~CounterScope();
  CounterScope(const CounterScope&) = delete;
  CounterScope& operator=(const CounterScope&) = delete;

 private:
  uint16_t saved_;
  int raising_;
};

// A temporary one-letter variable, fresh against a tree, bound while it
// lives and released on every exit. Null when none is free.
class TempVariable {
 public:
  explicit TempVariable(const CasNode* freshAgainst);
  ~TempVariable();
  TempVariable(const TempVariable&) = delete;
  TempVariable& operator=(const TempVariable&) = delete;
  const CasNode* get() const { return var_; }
  explicit operator bool() const { return var_ != nullptr; }

 private:
  CasNode* var_;
};

}  // namespace dsolve

// The kernel's temporary variables: the first letter of A..Z, then a..z
// without e and i, that is not in use as a temporary and does not occur in
// expr; bound so that a stored value of that name is not used. Null when
// none is free.
CasNode* CasNewTempVariable(const CasNode* expr);
void CasFreeTempVariable(CasNode* var);
