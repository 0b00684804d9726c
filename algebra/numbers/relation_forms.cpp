// Normal forms of single relations and logical negation. The relations and
// logical nodes built here are raw (not evaluated): the caller evaluates
// when it wants to.
#include "algebra/numbers/relation_forms.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/expression_sign.h"

namespace {

bool HasVariable(const CasNode* x) { return CasTreeHasOpcode(x, kOpVariable) != 0; }
bool HasConstn(const CasNode* x) { return CasTreeHasOpcode(x, kOpConstn) != 0; }

// A product whose first factor is negative.
bool NegativeProduct(const CasNode* x) { return x->opcode == kOpProduct && x->count >= 1 && CasSign(CasFirstArg(x)) == 2; }

// This is the complement, not the mirror used when sides are exchanged: < becomes >=, whereas
// mirroring gives >. The default takes whatever is left for >=, so callers must pass a relation
// opcode.
uint8_t NegatedOpcode(uint8_t op) {
  switch (op) {
    case kOpEqual: return kOpNotEqual;
    case kOpNotEqual: return kOpEqual;
    case kOpLess: return kOpGreaterEqual;
    case kOpGreater: return kOpLessEqual;
    case kOpLessEqual: return kOpGreater;
    default: return kOpLess;  // kOpGreaterEqual
  }
}

}  // namespace

CasNode* CasRelationToStandardForm(CasNode* relation) {
  if (!CasIsRelation(relation) || relation->count != 2 || CasInWithContext() != 0) return relation;
  uint8_t op = relation->opcode;
  // Everything is gathered into d = L - R first, so like terms cancel before they are sorted to a
  // side. 2x + 3 < 7 gives d = 2x - 4, then moved = -4, right = 4 and left = 2x.
  CasNode* d = CasSub(CasCopyTree(CasGetArg(relation, 0)), CasCopyTree(CasGetArg(relation, 1)));
  CasFreeTree(relation);
  CasNode* left;
  CasNode* right;
  if (d->opcode == kOpSum) {
    bool byVariable = HasVariable(d);
    CasNode* moved = CasNewIntegerFromInt32(0);
    uint32_t n = d->count;
    for (uint32_t i = 0; i < n; ++i) {
      CasNode* term = CasGetArg(d, i);
      // Without any variable, the constn terms take over the role of the unknown and stay on the
      // left.
      bool stays = byVariable ? HasVariable(term) : HasConstn(term);
      if (!stays) moved = CasAdd(moved, CasCopyTree(term));
    }
    right = CasMul(CasNewIntegerFromInt32(-1), moved);
    // Adding -moved to d cancels exactly the terms that went to the right, which keeps both sides
    // consistent.
    left = CasAdd(d, CasCopyTree(right));
  } else if (!HasVariable(d) && !HasConstn(d) && !CasTreeHasOpcode(d, kOpConst)) {
    // A plain value keeps its relation as 0 op -d: 3 < 5 has d = -2 and becomes 0 < 2.
    left = CasNewIntegerFromInt32(0);
    right = CasMul(CasNewIntegerFromInt32(-1), d);
  } else {
    left = d;
    right = CasNewIntegerFromInt32(0);
  }
  // Only the leading factor of the product, or of the first term of a sum, decides; later negative
  // terms do not count.
  bool negative = NegativeProduct(left) || (left->opcode == kOpSum && left->count >= 1 && NegativeProduct(CasFirstArg(left)));
  if (negative) {
    left = CasExpandProduct(CasNewIntegerFromInt32(-1), left);
    right = CasExpandProduct(CasNewIntegerFromInt32(-1), right);
    // Multiplying by -1 reverses an inequality, so -2x < 4 becomes 2x > -4. The coefficient 2 is
    // not divided out.
    op = CasMirrorInequalityOpcode(op);
  }
  return CasNewBinaryRaw(op, left, right);
}

CasNode* CasNegateLogical(CasNode* tree) {
  CasDepthGuard guard;
  if (CasIsRelation(tree)) {
    tree->opcode = NegatedOpcode(tree->opcode);
    return tree;
  }
  switch (tree->opcode) {
    case kOpAnd:
    case kOpOr:
      if (tree->count == 2) {
        // The operands are negated as copies and the new opcode is read before tree is freed. An
        // and or or without exactly two arguments is wrapped in a not node instead.
        CasNode* a = CasNegateLogical(CasCopyTree(CasGetArg(tree, 0)));
        CasNode* b = CasNegateLogical(CasCopyTree(CasGetArg(tree, 1)));
        uint8_t op = tree->opcode == kOpAnd ? kOpOr : kOpAnd;
        CasFreeTree(tree);
        return CasNewBinaryRaw(op, a, b);
      }
      break;
    case kOpNot:
      if (tree->count == 1) {
        CasNode* x = CasCopyTree(CasFirstArg(tree));
        CasFreeTree(tree);
        return x;
      }
      break;
    case kOpXor:
      if (tree->count == 2) {
        // One operand negated: the second when it is a not node and the first is not.
        CasNode* a = CasCopyTree(CasGetArg(tree, 0));
        CasNode* b = CasCopyTree(CasGetArg(tree, 1));
        CasFreeTree(tree);
        // Negating one operand negates the whole xor. The choice lets a not fall away where it
        // can: x xor not y becomes x xor y rather than gaining a second not.
        if (b->opcode == kOpNot && a->opcode != kOpNot) b = CasNegateLogical(b);
        else a = CasNegateLogical(a);
        return CasNewBinaryRaw(kOpXor, a, b);
      }
      break;
    case kOpFalse: return CasFreeAndResultWord(tree, kCasResultTrue);
    case kOpTrue: return CasFreeAndResultWord(tree, kCasResultFalse);
    case kOpResultWord:
      if (CasResultWordHasCode(tree, kCasResultFalse)) return CasFreeAndResultWord(tree, kCasResultTrue);
      if (CasResultWordHasCode(tree, kCasResultTrue)) return CasFreeAndResultWord(tree, kCasResultFalse);
      // Result words other than true, false and undefined pass through unchanged; undefined is
      // wrapped in a not node.
      if (!CasResultWordHasCode(tree, kCasResultUndefined)) return tree;
      break;
    default: break;
  }
  return CasNewUnary(kOpNot, tree);
}
