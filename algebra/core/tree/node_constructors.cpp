// Operator-node constructors and the constant flag.
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"

namespace {
// A null argument counts as not constant.
bool IsConstant(const CasNode* n) { return n != nullptr && (n->flags & kCasConstant) != 0; }

// The new node takes over a and b; its count of 2 matches the first link plus one cell.
CasNode* NewPair(uint8_t opcode, CasNode* a, CasNode* b, uint8_t flags) {
  CasNode* n = CasNewNode(opcode, 2);
  CasSetFirstArg(n, a);
  CasSetRestCells(n, CasNewCell(b, nullptr));
  n->flags = flags;
  return n;
}
}  // namespace

CasNode* CasNewUnary(uint8_t opcode, CasNode* arg) {
  CasNode* n = CasNewNode(opcode, 1);
  CasSetFirstArg(n, arg);
  n->flags = IsConstant(arg) ? kCasConstant : 0;
  return n;
}

// The result is whatever the evaluation gives, so it need not be a node of this opcode.
CasNode* CasApplyUnary(uint8_t opcode, CasNode* arg) { return CasApplyOperator(CasNewUnary(opcode, arg)); }

CasNode* CasNewBinary(uint8_t opcode, CasNode* a, CasNode* b) {
  return NewPair(opcode, a, b, IsConstant(a) && IsConstant(b) ? kCasConstant : 0);
}

// Sets the constant flag without looking at a and b, so the caller vouches for them.
CasNode* CasNewBinaryConstant(uint8_t opcode, CasNode* a, CasNode* b) { return NewPair(opcode, a, b, kCasConstant); }

CasNode* CasNewBinaryRaw(uint8_t opcode, CasNode* a, CasNode* b) { return NewPair(opcode, a, b, 0); }

CasNode* CasNewConstantUnary(uint8_t opcode, CasNode* arg) {
  CasNode* n = CasNewNode(opcode, 1);
  CasSetFirstArg(n, arg);
  n->flags = kCasConstant;
  return n;
}

// word is stored as it is, and its meaning depends on the opcode.
CasNode* CasNewLeaf(uint8_t opcode, uint32_t word) {
  CasNode* n = CasNewNode(opcode, 1);
  n->first = word;
  return n;
}

// Looks only at the direct arguments' flags, so after a change deep in a tree the nodes must be
// updated from the bottom up. For a sum of 2 and x, the unflagged x clears the sum's flag.
CasNode* CasUpdateConstantFlag(CasNode* node) {
  if (node->opcode < kCasFirstOperator) return node;
  bool constant;
  if (node->opcode == kOpConst || node->count == 0) {
    constant = false;
  } else {
    constant = IsConstant(CasFirstArg(node));
    if (node->count >= 2)
      for (const CasArgCell* c = CasRestCells(node); constant && c != nullptr; c = CasCellNext(c))
        constant = IsConstant(CasCellItem(c));
  }
  // The other flag bits are kept.
  node->flags = static_cast<uint8_t>(constant ? node->flags | kCasConstant : node->flags & ~kCasConstant);
  return node;
}
