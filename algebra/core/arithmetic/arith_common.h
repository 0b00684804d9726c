// Small steps shared by the sum, product and power evaluators.
#pragma once

#include <vector>

#include "algebra/core/tree/node.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace cas_arith {

using ::Op;
inline bool IsWord(const CasNode* n) { return Op(n) == kOpResultWord; }
// The second argument of n, or nullptr when n is no node or has fewer than two.
inline CasNode* Second(const CasNode* n) {
  const CasArgCell* c = n != nullptr && n->count >= 2 ? CasRestCells(n) : nullptr;
  return c != nullptr ? CasCellItem(c) : nullptr;
}
// The direction of an infinity node (its argument).
CasNode* InfinityDirection(const CasNode* infinity);
// A new infinity of that direction (consumed), final and constant.
CasNode* MakeInfinity(CasNode* direction);
// Two result words merged into one.
CasNode* MergeWords(CasNode* a, CasNode* b);
// Numbers, infinities and result words are folded into the leading term.
bool IsFoldable(const CasNode* n);
// Step "reals present": when some argument is a decimal, or a complex number
// with a decimal real part, every constant argument is approximated. A
// product keeps its exact quotients of integers (keepQuotients): the number
// product divides by their denominators, which rounds once, not twice.
void ApproximateConstantsIfReal(std::vector<CasNode*>& args, bool keepQuotients = false);
void ApproximateConstantsIfReal(CasNode** args, size_t count, bool keepQuotients = false);
// The node's arguments handed out in order; the node and its cells are freed.
std::vector<CasNode*> TakeArgs(CasNode* node);
// The same into args (emptied first), which keeps its storage: a caller that
// takes the arguments of a rebuilt node again allocates nothing new.
void TakeArgsInto(CasNode* node, std::vector<CasNode*>& args);
// An argument list borrowed for one evaluation step: its storage goes back
// to a free list when the step ends (also when it raises), so the sums and
// products evaluated millions of times reuse lists instead of allocating
// new ones. It starts empty.
class ScratchArgs {
 public:
  ScratchArgs();
  ~ScratchArgs();
  ScratchArgs(const ScratchArgs&) = delete;
  ScratchArgs& operator=(const ScratchArgs&) = delete;
  std::vector<CasNode*>& operator*() { return *list_; }

 private:
  std::vector<CasNode*>* list_;
};
// A new node of opcode holding args in order (no flags computed).
CasNode* BuildNode(uint8_t opcode, const std::vector<CasNode*>& args);
// The kinds among a sum's or product's direct arguments that hand the node
// to another rule, read in one pass.
struct ArgKinds {
  bool list = false;
  bool matrix = false;
  bool inequalityOrNotEqual = false;  // a relation other than =
  bool equation = false;
  bool undefined = false;
};
ArgKinds SurveyArgs(const CasNode* node);

}  // namespace cas_arith
