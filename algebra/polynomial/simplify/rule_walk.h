// Small helpers the simplification rules share: taking a node apart into its
// arguments, building an unevaluated node from them, and the bottom-up walk
// that polls Break and holds the depth guard at every level.
#pragma once

#include <vector>

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"

// 1 for an operator node with arguments that a rule may enter (not a result
// word, nor a node that keeps a payload in place of arguments).
inline bool CasRuleEnters(const CasNode* n) { return CasHasArgs(n) && n->opcode != kOpResultWord && n->first != 0; }

// The arguments of node, detached; the node's shell is freed.
inline std::vector<CasNode*> CasTakeArgs(CasNode* node) {
  std::vector<CasNode*> args;
  args.reserve(node->count);
  while (node->count > 0) args.push_back(CasPopFirstArg(node));
  CasFreeNodeShell(node);
  return args;
}

// An unevaluated node of the opcode over the items, marked changed so that
// CasReevaluateChanged applies its operator again.
inline CasNode* CasBuildChanged(uint8_t opcode, const std::vector<CasNode*>& items) {
  CasNode* n = CasNewNode(opcode, 0);
  for (CasNode* item : items) CasAppendArg(n, item);
  n->flags |= kCasReplaced;
  return n;
}

// fn on the slot of every argument of an operator node with arguments; 1
// when fn answered non-zero for any of them.
template <typename F>
int CasEachArgSlot(CasNode* node, F fn) {
  int any = 0;
  CasNode* first = CasFirstArg(node);
  any |= fn(&first);
  node->first = CasRefOf(first);
  for (CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) {
    CasNode* item = CasCellItem(c);
    any |= fn(&item);
    c->item = CasRefOf(item);
  }
  return any;
}

// fn applied to every node of the tree, arguments before their node.
template <typename F>
CasNode* CasRewriteBottomUp(CasNode* tree, F fn) {
  if (!CasRuleEnters(tree)) return fn(tree);
  CasBreakCheck();
  CasDepthGuard guard;
  CasNode* first = CasFirstArg(tree);
  tree->first = CasRefOf(CasRewriteBottomUp(first, fn));
  for (CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c))
    c->item = CasRefOf(CasRewriteBottomUp(CasCellItem(c), fn));
  return fn(tree);
}
