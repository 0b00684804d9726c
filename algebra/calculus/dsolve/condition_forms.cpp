// The condition arguments of dSolve rewritten into consecutive pairs (one
// equation giving x, the other y, y' or y'' there): call forms y(a) = b
// become (y = b, x = a), and an equation giving x shared by several
// conditions is copied into each pair.
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/dsolve/dsolve_internal.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"

using dsolve::Arg;
using dsolve::Is;

namespace {

int EquationOrder(const CasNode* e) {
  if (CasTreeHasOpcode(e, kOpPrime3)) return 3;
  if (CasTreeHasOpcode(e, kOpPrime2)) return 2;
  return 1;
}

// A call form name(argument) = value: the left side a user-function call.
bool IsCallForm(const CasNode* e) { return Is(e, kOpEqual) && e->count == 2 && Is(Arg(e, 0), kOpUserFunction); }

// 1 when the call names one of y, y', y'' (up to maxPrime primes) with one
// argument.
bool CallNamesY(const CasNode* e, const CasNode* y, int maxPrime) {
  const CasNode* call = Arg(e, 0);
  if (call->count != 2) return false;
  const CasNode* name = Arg(call, 0);
  const CasNode* args = Arg(call, 1);
  if (args->count != 1) return false;
  if (CasTreesEqual(name, y)) return true;
  if (maxPrime >= 1 && Is(name, kOpPrime1) && CasTreesEqual(Arg(name, 0), y)) return true;
  if (maxPrime >= 2 && Is(name, kOpPrime2) && CasTreesEqual(Arg(name, 0), y)) return true;
  return false;
}

// (name = value, x = argument) from a call form (consumed).
void SplitCall(CasNode* e, const CasNode* x, std::vector<CasNode*>* out) {
  std::vector<CasNode*> sides = dsolve::TakeArgs(e);
  std::vector<CasNode*> call = dsolve::TakeArgs(sides[0]);
  std::vector<CasNode*> args = dsolve::TakeArgs(call[1]);
  out->push_back(dsolve::Equation(call[0], sides[1]));
  out->push_back(dsolve::Equation(CasCopyTree(x), args[0]));
}

// All conditions must be call forms naming y with up to maxPrime primes:
// each becomes a pair. 45 when one is not a call form, 43 for a bad name.
CasNode* RewriteCalls(CasNode* node, const CasNode* x, const CasNode* y, int maxPrime) {
  for (uint32_t i = 3; i < node->count; ++i)
    if (!IsCallForm(Arg(node, i))) return CasFailWith(node, kCasErrArgumentCount);
  for (uint32_t i = 3; i < node->count; ++i)
    if (!CallNamesY(Arg(node, i), y, maxPrime)) return CasFailWith(node, kCasErrWrongArgumentType);
  std::vector<CasNode*> args = dsolve::TakeArgs(node);
  std::vector<CasNode*> out(args.begin(), args.begin() + 3);
  for (size_t i = 3; i < args.size(); ++i) SplitCall(args[i], args[1], &out);
  (void)x;
  return dsolve::Build(kOpDSolve, out);
}

// The condition giving x (x on a left side first, then on a right side)
// paired with each of the others; the node unchanged when none gives x.
CasNode* ShareThePoint(CasNode* node, const CasNode* x) {
  int found = -1;
  for (int side = 0; side < 2 && found < 0; ++side)
    for (uint32_t i = 3; i < node->count && found < 0; ++i)
      if (CasTreesEqual(Arg(Arg(node, i), side), x)) found = static_cast<int>(i);
  if (found < 0) return node;
  std::vector<CasNode*> args = dsolve::TakeArgs(node);
  std::vector<CasNode*> out(args.begin(), args.begin() + 3);
  CasNode* point = args[found];
  for (size_t i = 3; i < args.size(); ++i) {
    if (static_cast<int>(i) == found) continue;
    out.push_back(CasCopyTree(point));
    out.push_back(args[i]);
  }
  CasFreeTree(point);
  return dsolve::Build(kOpDSolve, out);
}

}  // namespace

CasNode* CasDSolveNormalizeArgs(CasNode* node) {
  const uint32_t n = node->count;
  if (n < 3 || n > 9) return CasFailWith(node, kCasErrArgumentCount);
  // A condition equation that is false for every x (x = x + 1 evaluates to
  // No Solution before dSolve reads it) is a pair that is not valid: every
  // condition is ignored and the general solution returned.
  for (uint32_t i = 3; i < n; ++i) {
    if (CasResultWordHasCode(Arg(node, i), kCasResultNoSolution)) {
      std::vector<CasNode*> kept;
      for (uint32_t j = 0; j < 3; ++j) kept.push_back(CasCopyTree(Arg(node, j)));
      CasFreeTree(node);
      return dsolve::Build(kOpDSolve, kept);
    }
  }
  for (uint32_t i = 3; i < n; ++i)
    if (!Is(Arg(node, i), kOpEqual) || Arg(node, i)->count != 2) return CasFailWith(node, kCasErrWrongArgumentType);
  const int order = EquationOrder(Arg(node, 0));
  CasNode* x = CasCopyTree(Arg(node, 1));
  CasNode* y = CasCopyTree(Arg(node, 2));
  CasNode* result = node;
  switch (n) {
    case 3:
      break;
    case 4:
      if (order != 1 || !IsCallForm(Arg(node, 3))) result = CasFailWith(node, kCasErrArgumentCount);
      else result = RewriteCalls(node, x, y, 0);
      break;
    case 5:
      if (order == 2) result = RewriteCalls(node, x, y, 1);
      else if (order == 3) result = CasFailWith(node, kCasErrArgumentCount);
      break;
    case 6:
      if (order == 1) result = CasFailWith(node, kCasErrArgumentCount);
      else if (order == 2) result = ShareThePoint(node, x);
      else result = RewriteCalls(node, x, y, 2);
      break;
    case 7:
      if (order == 1) result = CasFailWith(node, kCasErrArgumentCount);
      else if (order == 3) result = ShareThePoint(node, x);
      break;
    case 8:
      result = CasFailWith(node, kCasErrArgumentCount);
      break;
    default:  // 9
      if (order != 3) result = CasFailWith(node, kCasErrArgumentCount);
      break;
  }
  CasFreeTree(x);
  CasFreeTree(y);
  return result;
}
