// Small helpers private to the transforms folder.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "algebra/core/variables/bound_names.h"

// Argument i of a node that is only read.
CasNode* TArg(const CasNode* n, uint32_t i);
// The variable gets the real and positive bits (the negative bit cleared);
// other nodes are left alone.
void CasMarkPositiveVariable(CasNode* v);
// The check every transform handler starts with (laplace, invLaplace):
// argument counts and kinds, then CasRejectBadArgs and lists mapped. 1 when
// *slot now holds the answer.
int CasCheckTransformArgs(CasNode** slot);

// After the checks of a transform handler: error words among the arguments
// passed on (CasRejectBadArgs), a list argument mapped element by element.
// 1 when *slot now holds the answer.
int CasRejectAndMapTransformArgs(CasNode** slot);
// Tree predicates: an inequality (<, >, <=, >=); a derivative mark y', y'', y'''.
int CasIsInequalityNode(const CasNode* n);
int CasIsDerivativeMarkNode(const CasNode* n);

// Binds a name (a variable node's name; other nodes bind nothing) for the
// life of the scope and unbinds it on every exit, a raise included.
class CasNameBindingScope {
 public:
  explicit CasNameBindingScope(const CasNode* var);
  ~CasNameBindingScope();
  CasNameBindingScope(const CasNameBindingScope&) = delete;
  CasNameBindingScope& operator=(const CasNameBindingScope&) = delete;

 private:
  char key_[kCasBoundKeyBytes + 1] = {};
  bool bound_ = false;
};
