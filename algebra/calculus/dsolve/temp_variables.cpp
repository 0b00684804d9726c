/*
 * Hands out one-letter variables for use during a calculation and takes them back afterwards.
 * Taking a letter sets its bit in the shared mask and binds the variable; giving it back must undo
 * both, which TempVariable does at the end of its scope.
 */
#include <cstdint>

#include "algebra/calculus/dsolve/dsolve_internal.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/variables/bound_names.h"

namespace {

// The letters in use as temporaries: bit i for the i-th letter of kLetters.
uint64_t g_inUse = 0;
// Lowercase e and i are left out, which leaves 50 letters, so the bits fit in 64.
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdfghjklmnopqrstuvwxyz";
constexpr int kLetterCount = sizeof(kLetters) - 1;

int LetterIndex(const CasNode* var) {
  const uint8_t* name = CasVariableName(const_cast<CasNode*>(var));
  if (name[1] != 0) return -1;
  for (int i = 0; i < kLetterCount; ++i)
    if (kLetters[i] == static_cast<char>(name[0])) return i;
  return -1;
}

}  // namespace

CasNode* CasNewTempVariable(const CasNode* expr) {
  for (int i = 0; i < kLetterCount; ++i) {
    if ((g_inUse >> i) & 1u) continue;
    CasNode* v = CasNewVariableChar(kLetters[i]);
    if (expr != nullptr && CasTreeContains(v, expr)) {
      CasFreeTree(v);
      continue;
    }
    // A non-null result means the binding was refused, so no bit is set yet and both trees are
    // freed.
    if (CasNode* word = CasBindVariable(v)) {  // a system name: try the next letter
      CasFreeTree(word);
      CasFreeTree(v);
      continue;
    }
    g_inUse |= uint64_t{1} << i;
    return v;
  }
  // Null when each letter is taken, occurs in expr or is refused.
  return nullptr;
}

void CasFreeTempVariable(CasNode* var) {
  if (var == nullptr) return;
  // The name has to be read before the tree is freed below.
  int i = LetterIndex(var);
  if (i >= 0) g_inUse &= ~(uint64_t{1} << i);
  CasUnbindVariable(var);
  CasFreeTree(var);
}

namespace dsolve {

TempVariable::TempVariable(const CasNode* freshAgainst) : var_(CasNewTempVariable(freshAgainst)) {}
TempVariable::~TempVariable() { CasFreeTempVariable(var_); }

}  // namespace dsolve
