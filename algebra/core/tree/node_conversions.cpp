// Variable attributes and the conversion of integral reals to exact integers.
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/name_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/numbers/exact/kernel_real.h"

namespace {

// Bits in neither mask are kept. Marking a negative variable (0x04) positive uses set 0x03 and
// clear 0x04, which gives 0x03.
void Mark(CasNode* tree, const CasNode* v, uint8_t set, uint8_t clear) {
  if (tree == nullptr) return;
  if (tree->opcode == kOpVariable) {
    // Matching is by name, so separate nodes of the same variable are all marked, and v may itself
    // lie in tree.
    if (CasCompareNames(CasVariableName(tree), CasVariableName(v)) == 0) {
      uint8_t& attributes = CasVariableAttributes(tree);
      attributes = static_cast<uint8_t>((attributes & ~(set | clear)) | set);
    }
    return;
  }
  // The bytes of a leaf hold its value, not argument links, so the walk must not follow them.
  if (CasIsLeafOpcode(tree->opcode)) return;
  CasDepthGuard guard;
  Mark(CasFirstArg(tree), v, set, clear);
  for (CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c)) Mark(CasCellItem(c), v, set, clear);
}

bool IsIntegralReal(const CasNode* n) {
  return n != nullptr && n->opcode == kOpReal && CasRealIsIntegral(CasRealValue(n));
}

// The exact integer of an integral real node; the real node is freed.
CasNode* Exact(CasNode* real) {
  CasNode* n = CasNewIntegerFromReal(CasRealValue(real));
  CasFreeTree(real);
  return n;
}

// Consumes tree and returns its replacement, since the root may itself be a real. Other nodes are
// kept and their links rewritten in place: 2.0 + x becomes 2 + x in the same sum node.
CasNode* ToExact(CasNode* tree) {
  if (tree == nullptr) return tree;
  if (IsIntegralReal(tree)) return Exact(tree);
  // Fractions are returned whole, without a look at their parts.
  if (tree->opcode < kCasFirstOperator || tree->opcode == kOpFraction) return tree;
  if (tree->opcode == kOpComplex && tree->count == 2 && IsIntegralReal(CasFirstArg(tree)) &&
      IsIntegralReal(CasCellItem(CasRestCells(tree)))) {
    CasNode* re = Exact(CasFirstArg(tree));
    CasArgCell* cell = CasRestCells(tree);
    CasNode* im = Exact(CasCellItem(cell));
    tree->first = CasRefOf(re);
    cell->item = CasRefOf(im);
    return tree;
  }
  CasDepthGuard guard;
  tree->first = CasRefOf(ToExact(CasFirstArg(tree)));
  for (CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(ToExact(CasCellItem(c)));
  return tree;
}

}  // namespace

void CasMarkVariableReal(CasNode* tree, const CasNode* v, uint32_t on) {
  if (v == nullptr || v->opcode != kOpVariable) return;
  Mark(tree, v, on ? kCasVarReal : 0, on ? 0 : kCasVarReal);
}

// Switching on implies real and removes negative; switching off takes the real attribute away as
// well.
void CasMarkVariablePositive(CasNode* tree, const CasNode* v, uint32_t on) {
  if (v == nullptr || v->opcode != kOpVariable) return;
  if (on)
    Mark(tree, v, kCasVarReal | kCasVarPositive, kCasVarNegative);
  else
    Mark(tree, v, 0, kCasVarReal | kCasVarPositive);
}

// The mirror of the positive case: attributes 0x03 become 0x05 when switched on.
void CasMarkVariableNegative(CasNode* tree, const CasNode* v, uint32_t on) {
  if (v == nullptr || v->opcode != kOpVariable) return;
  if (on)
    Mark(tree, v, kCasVarReal | kCasVarNegative, kCasVarPositive);
  else
    Mark(tree, v, 0, kCasVarReal | kCasVarNegative);
}

// Index 0 is the first argument. Answers 1 when the element is an exact integer or has just been
// turned into one, so 3.0 is replaced by 3 in the list; 2.5, a null element or an index out of
// range gives 0 and changes nothing.
int CasElementToInteger(CasNode* list, int32_t index) {
  if (list == nullptr || index < 0 || index >= list->count) return 0;
  // slot points at the link itself, so the new node can be hooked in where the freed real was.
  CasRef* slot = &list->first;
  CasArgCell* c = CasRestCells(list);
  for (int32_t i = 1; i <= index && c != nullptr; ++i, c = CasCellNext(c)) slot = &c->item;
  CasNode* element = CasNodeAt(*slot);
  if (element == nullptr) return 0;
  if (element->opcode == kOpInteger) return 1;
  if (!IsIntegralReal(element)) return 0;
  *slot = CasRefOf(Exact(element));
  return 1;
}

CasNode* CasIntegralRealsToExact(CasNode* tree) { return ToExact(tree); }
