// Stand-in for solve's finisher of solution lists, which the solve step
// builds (with the merging of constn entries and solve's ordering of real
// before complex solutions). Until then: error-17 words dropped and equal
// entries merged, the order kept.
#include "algebra/polynomial/finish_solutions.h"

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"

CasNode* CasFinishSolutions(CasNode* list) {
  if (list == nullptr || list->opcode != kOpList) return list;
  CasNode* out = CasNewNode(kOpList, 0);
  while (list->count > 0) {
    CasNode* e = CasPopFirstArg(list);
    bool drop = CasResultWordHasCode(e, kCasErrNonRealInCalc) != 0;
    for (uint32_t i = 0; !drop && i < out->count; ++i) drop = CasTreesEqual(CasGetArg(out, i), e) != 0;
    if (drop) CasFreeTree(e);
    else CasAppendArg(out, e);
  }
  CasFreeNodeShell(list);
  return out;
}
