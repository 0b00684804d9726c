// select, cursor and move, and the tree services of rearranging: finding and
// stripping select markers, the held negation, and preparing an expression
// so that its terms and factors are direct arguments of sums and products.
#include "algebra/polynomial/rearranging/term_selection.h"

#include <vector>

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// The reference cells of a node's arguments, in order, for reading and
// replacing them in place.
std::vector<CasRef*> Slots(CasNode* n) {
  // The pointers lead into the node itself: the first reference lies in the node, the others in
  // its linked cells. A Put through one of them changes the tree directly, but the vector does not
  // follow cells added or removed later.
  std::vector<CasRef*> slots;
  if (!CasHasArgs(n)) return slots;
  slots.push_back(&n->first);
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) slots.push_back(&c->item);
  return slots;
}

CasNode* At(const CasRef* slot) { return CasNodeAt(*slot); }
void Put(CasRef* slot, CasNode* x) { *slot = CasRefOf(x); }

CasNode* ArgAt(CasNode* n, size_t i) {
  std::vector<CasRef*> slots = Slots(n);
  return i < slots.size() ? At(slots[i]) : nullptr;
}

bool IsMarker(const CasNode* n) { return Op(n) == kOpSelect; }

bool IsNegativeInteger(const CasNode* n) { return Op(n) == kOpInteger && BigIntIsNegative(CasIntegerValue(n)); }

// Wraps the opcode test so that it can be handed to CasTreeAny as the predicate in
// CasIsNonAlgebraicOperand.
int HasLogicOpcode(const CasNode* n) { return CasIsLogicOpcode(n); }

// The slot of parent that holds child, or nullptr.
CasRef* SlotOf(CasNode* parent, const CasNode* child) {
  // The comparison is by node address, not by value, so an equal term elsewhere in parent is not
  // mistaken for child.
  for (CasRef* s : Slots(parent))
    if (At(s) == child) return s;
  return nullptr;
}

// A direct argument that is a select marker: its slot, or nullptr.
CasRef* MarkerSlot(CasNode* n) {
  for (CasRef* s : Slots(n))
    if (IsMarker(At(s))) return s;
  return nullptr;
}

bool HasMarkerArg(CasNode* n) { return MarkerSlot(n) != nullptr; }

// x^(-1) as a held factor: the base of a power with exponent -1, the base
// raised to the held negation of any other exponent, else the unevaluated
// power x^(-1).
CasNode* HeldReciprocal(CasNode* x) {
  if (Op(x) == kOpPower && x->count == 2) {
    CasNode *base = nullptr, *exponent = nullptr;
    CasSplitBinary(x, &base, &exponent);
    // The exponent has to be an integer node as well as equal to -1. For y^(-1) the result is y
    // itself, and the exponent is freed since only the base lives on. For y^3 the line below gives
    // y^(-3).
    if (CasIsMinusOne(exponent) && Op(exponent) == kOpInteger) {
      CasFreeTree(exponent);
      return base;
    }
    return CasMakePower(base, CasNegateHeld(exponent));
  }
  return CasMakePower(x, CasNewInteger(-1));
}

// One node of CasPrepareForMove, its arguments already done.
CasNode* ExpandHeldOperator(CasNode* n) {
  switch (Op(n)) {
    case kOpSubtraction:
    case kOpDivision: {
      if (n->count != 2) return n;
      uint8_t op = n->opcode;
      CasNode *x = nullptr, *y = nullptr;
      CasSplitBinary(n, &x, &y);
      // The operands change from a difference to a sum, so a - b becomes a + (-b), and b turns
      // into a direct argument that a marker search and a later reordering can treat like the
      // others.
      if (op == kOpSubtraction) return CasNewBinary(kOpSum, x, CasNegateHeld(y));
      return CasNewBinary(kOpProduct, x, HeldReciprocal(y));
    }
    case kOpUnnamed123:
      if (n->count != 1) return n;
      return HeldReciprocal(CasUnwrapFirstArg(n));
    case kOpComplex: {
      if (n->count != 2) return n;
      CasNode* re = CasFirstArg(n);
      CasNode* im = ArgAt(n, 1);
      // The node is reused as the imaginary unit. With 3 + 4i its real part becomes 0 and, since 4
      // is not 1, its imaginary part becomes 1; the result is 4·i and then 3 + 4·i. With 0 + 1i
      // the node stays as it is and the detached zero real part is freed.
      Put(&n->first, CasNewInteger(0));
      CasNode* result = n;
      if (!CasIsOne(im)) {
        CasRestCells(n)->item = CasRefOf(CasNewInteger(1));
        result = CasNewBinary(kOpProduct, im, n);
      }
      if (!CasIsZero(re)) return CasNewBinary(kOpSum, re, result);
      CasFreeTree(re);
      return result;
    }
    default:
      return n;
  }
}

CasNode* ExpandHeldWalk(CasNode* n) {
  if (!CasHasArgs(n)) return n;
  CasDepthGuard guard;
  // Arguments are rewritten before the node itself, because ExpandHeldOperator may take the node
  // apart and return a different one. The caller must store the returned pointer, as this line
  // does for the arguments.
  for (CasRef* s : Slots(n)) Put(s, ExpandHeldWalk(At(s)));
  return ExpandHeldOperator(n);
}

CasNode* FlattenWalk(CasNode* n) {
  if (!CasHasArgs(n)) return n;
  CasDepthGuard guard;
  for (CasRef* s : Slots(n)) Put(s, FlattenWalk(At(s)));
  // Working upwards from the leaves means that an inner sum is already flat when it is merged into
  // the sum around it.
  if (Op(n) == kOpSum || Op(n) == kOpProduct) n = CasFlattenSameOpcode(n);
  return n;
}

bool FindContainer(CasNode* n, CasNode* parentOfN, CasNode** container, CasNode** parent) {
  if (HasMarkerArg(n)) {
    *container = n;
    *parent = parentOfN;
    return true;
  }
  std::vector<CasRef*> slots = Slots(n);
  // The direct arguments are tested before the search goes deeper, so a container near the top is
  // found before one buried in an earlier argument. The recursive calls pass n on as the parent of
  // what they search.
  for (CasRef* s : slots)
    if (HasMarkerArg(At(s))) {
      *container = At(s);
      *parent = n;
      return true;
    }
  CasDepthGuard guard;
  for (CasRef* s : slots)
    if (FindContainer(At(s), n, container, parent)) return true;
  return false;
}

// The selected term (a copy of the marker's argument) and the rest of the
// container (copies of the other arguments).
void SplitSelected(CasNode* container, CasNode** selected, CasNode** rest) {
  std::vector<CasRef*> slots = Slots(container);
  CasRef* marker = MarkerSlot(container);
  *selected = CasCopyTree(CasFirstArg(At(marker)));
  // With two arguments, the one left over is returned by itself, so that select(a) + b leaves b
  // and not a sum with a single term.
  if (slots.size() == 2) {
    bool markerFirst = marker == slots[0];
    CasNode* other = CasCopyTree(At(markerFirst ? slots[1] : slots[0]));
    if (markerFirst && Op(container) == kOpSubtraction) other = CasNewUnary(kOpNegation, other);
    if (markerFirst && Op(container) == kOpDivision) other = CasNewUnary(kOpUnnamed123, other);
    *rest = other;
    return;
  }
  // Three or more arguments keep the container's opcode. For a + select(b) + c the rest is a + c,
  // built from copies, so the caller can free the whole container afterwards.
  CasNode* r = CasNewNode(container->opcode, 0);
  for (CasRef* s : slots)
    if (s != marker) CasAppendArg(r, CasCopyTree(At(s)));
  *rest = CasUpdateConstantFlag(r);
}

// The container's arguments in order, the selected term (marker removed)
// last for direction 1, first for direction -1.
void MoveSelectedToEnd(CasNode* container, int direction) {
  std::vector<CasRef*> slots = Slots(container);
  CasRef* marker = MarkerSlot(container);
  CasNode* selected = CasUnwrapFirstArg(At(marker));
  std::vector<CasNode*> others;
  // The marker's slot is skipped because its node has just been unwrapped and must not be read
  // again. CasMove admits one marker only, so the list ends up as long as the slots: a + select(b)
  // + c gives a + c + b for direction 1 and b + a + c for -1.
  for (CasRef* s : slots)
    if (s != marker) others.push_back(At(s));
  if (direction < 0) others.insert(others.begin(), selected);
  else others.push_back(selected);
  for (size_t i = 0; i < slots.size(); ++i) Put(slots[i], others[i]);
  container->flags &= static_cast<uint8_t>(~kCasFinal);
}

CasNode* MoveAgain(CasNode* e, int k) { return CasMove(CasNewBinaryRaw(kOpMove, e, CasNewInteger(k))); }

// A move once the container c of the selected term and its parent p are
// known: a sign or reciprocal wrapper taken off first; in a relation, the
// term taken to the other side (k = ±2) by the inverse operation; in a sum
// or product, moved to its start or end (k = ±1); otherwise e with its
// selections removed.
CasNode* MoveInContainer(CasNode* e, CasNode* c, CasNode* p, int k) {
  CasNode* marker = At(MarkerSlot(c));
  // Sign normalisation: the marker takes the place of its signed wrapper and
  // the move starts again.
  if (c != p) {
    std::vector<CasRef*> cs = Slots(c);
    // In Algebra mode a negative term is the product -1·select(x) inside a sum; in Assistant mode
    // it is a held negation around the marker. Both become select(-x), so that the sign travels
    // with the term. The third shape, select(x)^(-1) as a factor, becomes select(x^(-1)).
    bool algebraNeg = CasGetAssistantMode() == 0 && Op(p) == kOpSum && Op(c) == kOpProduct && cs.size() == 2 &&
                      Op(At(cs[0])) == kOpInteger && CasIsMinusOne(At(cs[0])) && At(cs[1]) == marker;
    bool assistantNeg = CasGetAssistantMode() != 0 && (Op(p) == kOpSum || Op(p) == kOpProduct) &&
                        Op(c) == kOpNegation && cs.size() == 1;
    bool reciprocal = Op(p) == kOpProduct && Op(c) == kOpPower && cs.size() == 2 && At(cs[0]) == marker &&
                      Op(At(cs[1])) == kOpInteger && CasIsMinusOne(At(cs[1]));
    if (algebraNeg || assistantNeg || reciprocal) {
      CasRef* markerSlot = MarkerSlot(c);
      // The marker is taken out of the wrapper first, since freeing the wrapper would otherwise
      // free the selected term with it.
      Put(markerSlot, CasNewInteger(0));
      CasFreeTree(c);
      CasNode* x = CasUnwrapFirstArg(marker);
      x = reciprocal ? CasMakePower(x, CasNewInteger(-1)) : CasNegateHeld(x);
      if (CasRef* s = SlotOf(p, c)) Put(s, CasNewUnary(kOpSelect, x));
      p->flags &= static_cast<uint8_t>(~kCasFinal);
      // The tree now has the marker directly in p, so the whole move is run again from its checks
      // and preparation, with the same step k.
      return MoveAgain(e, k);
    }
  }
  // CasMove passes p equal to c when the container is the root, so c != p is the test for a real
  // parent.
  bool pRelation = c != p && CasIsRelation(p) != 0;
  if (Op(c) == kOpNegation && pRelation) {
    std::vector<CasRef*> ps = Slots(p);
    bool left = At(ps[0]) == c;
    // A whole side that is the negation of the selected term moves by addition: -select(x) = 5
    // with k = 2 becomes 0 = 5 + x. The step must point away from the side the term is on;
    // otherwise the relation stays and only the marker goes.
    if ((k == 2 && left) || (k == -2 && !left)) {
      CasRef* own = left ? ps[0] : ps[1];
      CasRef* other = left ? ps[1] : ps[0];
      Put(own, CasNewInteger(0));
      // The term is copied before c is freed, because the marker and its argument are still part
      // of c.
      CasNode* x = CasCopyTree(CasFirstArg(marker));
      CasFreeTree(c);
      Put(other, CasNewBinary(kOpSum, At(other), x));
      return e;
    }
    return CasStripSelects(e);
  }
  if (Op(c) != kOpSum && Op(c) != kOpProduct) return CasStripSelects(e);
  if (pRelation && (k == 2 || k == -2)) {
    std::vector<CasRef*> ps = Slots(p);
    bool inequality = CasIsInequalityOpcode(p->opcode) != 0;
    int sign = CasSign(CasFirstArg(marker));
    // Dividing an inequality by a factor is allowed only when CasSign gives 1 or 2, that is, when
    // the direction of the result is known. For other values nothing is moved and the marker is
    // removed.
    if (inequality && Op(c) == kOpProduct && sign != 1 && sign != 2) return CasStripSelects(e);
    uint8_t op = CasMoveInverseOpcode(c->opcode);
    bool left = At(ps[0]) == c;
    // k = 2 moves from left to right and k = -2 from right to left, so a term already on the
    // target side stays where it is.
    if ((k == 2 && !left) || (k == -2 && left)) return CasStripSelects(e);
    CasNode *x = nullptr, *rest = nullptr;
    SplitSelected(c, &x, &rest);
    CasRef* own = left ? ps[0] : ps[1];
    CasRef* other = left ? ps[1] : ps[0];
    // SplitSelected made copies, so the old container can be freed as soon as the rest has taken
    // its place.
    Put(own, rest);
    CasFreeTree(c);
    // Sign 2 stands for a negative factor here, and dividing by it reverses the relation: with -2
    // selected in -2·x < 6, the result is x > 6/(-2). Sums never reach this case, as their inverse
    // is a subtraction.
    if (inequality && op == kOpDivision && sign == 2)
      p->opcode = CasMirrorInequalityOpcode(p->opcode);
    CasNode* s = At(other);
    CasNode* side = nullptr;
    // These two cases avoid a double inverse. Moving -y out of a sum adds y to the other side
    // instead of subtracting -y, and moving y^(-1) out of a product multiplies by y instead of
    // dividing by y^(-1).
    if (op == kOpSubtraction && Op(x) == kOpNegation && x->count == 1) {
      side = CasNewBinary(kOpSum, s, CasUnwrapFirstArg(x));
    } else if (op == kOpDivision && Op(x) == kOpPower && x->count == 2 && Op(ArgAt(x, 1)) == kOpInteger &&
               CasIsMinusOne(ArgAt(x, 1))) {
      CasNode *base = nullptr, *exponent = nullptr;
      CasSplitBinary(x, &base, &exponent);
      CasFreeTree(exponent);
      side = CasNewBinary(kOpProduct, s, base);
    } else {
      side = CasNewBinaryRaw(op, s, x);
    }
    Put(other, side);
    p->flags &= static_cast<uint8_t>(~kCasFinal);
    return e;
  }
  // A step of one stays inside the container and needs no relation around it. A step of two that
  // gets past the relation case above has no side to move to, so it falls through to removing the
  // marker.
  if (k == 1 || k == -1) {
    MoveSelectedToEnd(c, k);
    return e;
  }
  return CasStripSelects(e);
}

}  // namespace

int CasIsNonAlgebraicOperand(const CasNode* e) {
  if (e == nullptr) return 0;
  // Checked ahead of the opcode switch, so a result word with No Solution or Identity is refused
  // as an operand. A null tree was already answered with 0.
  if (CasIsNoSolutionOrIdentity(e)) return 1;
  switch (e->opcode) {
    case kOpList: case kOpMatrix: case kOpString:
      return 1;
    default:
      break;
  }
  return CasHasTruthValue(e) || CasTreeAny(e, HasLogicOpcode) ? 1 : 0;
}

int CasIsNonAlgebraic(const CasNode* e) { return CasIsRelation(e) || CasIsNonAlgebraicOperand(e) ? 1 : 0; }

uint8_t CasMoveInverseOpcode(uint8_t op) {
  switch (op) {
    case kOpSum: return kOpSubtraction;
    case kOpProduct: return kOpDivision;
    case kOpNegation: case kOpSubtraction: return kOpSum;
    case kOpDivision: case kOpUnnamed123: return kOpProduct;
    default: return op;
  }
}

CasNode* CasSelect(CasNode* node) {
  if (node->count != 1) return CasFailWith(node, kCasErrArgumentCount);
  return CasUnwrapFirstArg(node);
}

CasNode* CasCursor(CasNode* node) {
  if (node->count == 0) {
    CasFreeTree(node);
    return CasNewInteger(0);
  }
  return CasUnwrapFirstArg(node);
}

CasNode* CasStripSelects(CasNode* tree) {
  while (IsMarker(tree) && tree->count >= 1) tree = CasUnwrapFirstArg(tree);
  if (!CasHasArgs(tree)) return tree;
  CasDepthGuard guard;
  bool changed = false;
  for (CasRef* s : Slots(tree)) {
    CasNode* before = At(s);
    Put(s, CasStripSelects(before));
    // The pointer differs when the argument itself was a marker and was replaced by its content.
    // The flag below is therefore cleared on the node that held the marker.
    changed = changed || At(s) != before;
  }
  if (changed) tree->flags &= static_cast<uint8_t>(~kCasFinal);
  return tree;
}

int CasFindSelectContainer(CasNode* tree, CasNode** container, CasNode** parent) {
  *container = nullptr;
  *parent = nullptr;
  if (tree == nullptr) return 0;
  return FindContainer(tree, nullptr, container, parent) ? 1 : 0;
}

CasNode* CasNegateHeld(CasNode* x) {
  switch (Op(x)) {
    case kOpNegation:
      if (x->count == 1) return CasUnwrapFirstArg(x);
      break;
    case kOpFraction: {
      CasNode* num = CasFirstArg(x);
      CasNode* den = ArgAt(x, 1);
      // The minus sign goes to the denominator only if that is the one negative part, so 3/(-4)
      // becomes 3/4 rather than (-3)/(-4). In the other cases the numerator changes: 3/4 gives
      // (-3)/4 and (-3)/4 gives 3/4.
      bool onDenominator = !IsNegativeInteger(num) && IsNegativeInteger(den);
      CasRef* slot = onDenominator ? &CasRestCells(x)->item : &x->first;
      Put(slot, CasMul(CasNewInteger(-1), At(slot)));
      return x;
    }
    case kOpInteger:
    case kOpComplex:
      return CasMul(CasNewInteger(-1), x);
    case kOpProduct: {
      CasNode* first = CasFirstArg(x);
      // A leading -1 is dropped instead of being turned into a factor 1, so -1·x·y gives x·y.
      // Other numeric leading factors change sign in place: 2·x gives -2·x.
      if (Op(first) == kOpInteger && CasIsMinusOne(first)) {
        x = CasDropFirstArg(x);
        return x;
      }
      if (Op(first) == kOpInteger || Op(first) == kOpFraction || Op(first) == kOpComplex) {
        Put(&x->first, CasNegateHeld(first));
        return x;
      }
      break;
    }
    default:
      break;
  }
  return CasNewUnary(kOpNegation, x);
}

// Expansion has to come first because it creates new sums and products. a + (b - c) first becomes
// a + (b + (-c)), and flattening then gives the three terms a, b and -c in one sum.
CasNode* CasPrepareForMove(CasNode* tree) { return FlattenWalk(ExpandHeldWalk(tree)); }

CasNode* CasMove(CasNode* node) {
  if (node->count != 2) return CasFailWith(node, kCasErrArgumentCount);
  CasNode* e = CasFirstArg(node);
  CasNode* step = ArgAt(node, 1);
  if (CasIsNonAlgebraic(step)) return CasFailWith(node, kCasErrWrongArgumentType);
  if (Op(step) != kOpInteger) return CasFailWith(node, kCasErrDomain);
  int k = 0;
  // Only the steps 1, 2, -1 and -2 are accepted. Any other integer leaves k at 0 and ends in the
  // domain error below.
  for (int v : {1, 2}) {
    if (CasIsIntegerEqual(step, static_cast<uint32_t>(v))) k = v;
    if (CasIsNegIntegerEqual(step, static_cast<uint32_t>(v))) k = -v;
  }
  if (k == 0) return CasFailWith(node, kCasErrDomain);
  if (IsMarker(e)) return CasFailWith(node, kCasErrWrongArgumentType);
  CasNode* marker = CasFindOpcodeNode(e, kOpSelect);
  if (marker == nullptr || marker->count != 1 || CasIsNonAlgebraic(CasFirstArg(marker)))
    return CasFailWith(node, kCasErrWrongArgumentType);
  // The found marker is given another opcode for a moment so that the second search passes over
  // it. Its own opcode must be restored before any return, since the tree is still in use. A
  // second marker anywhere in e, also inside the first, is an error.
  marker->opcode = kOpMove;
  CasNode* second = CasFindOpcodeNode(e, kOpSelect);
  marker->opcode = kOpSelect;
  if (second != nullptr) return CasFailWith(node, kCasErrWrongArgumentType);

  // The expression is replaced by 0 in the node, so that freeing the node releases the step but
  // not e. The step's value is already in k.
  Put(&node->first, CasNewInteger(0));
  CasFreeTree(node);
  e = CasPrepareForMove(e);
  CasNode *c = nullptr, *p = nullptr;
  // The container is searched after the preparation, because expanding and flattening can change
  // which node holds the marker.
  if (!CasFindSelectContainer(e, &c, &p)) return CasFreeAndResultWord(e, kCasErrWrongArgumentType);
  if (p == nullptr) p = c;
  if (CasIsRelation(c)) {
    std::vector<CasRef*> cs = Slots(c);
    if (cs.size() != 2 || CasIsInequalityOpcode(Op(At(cs[0]))) || CasIsInequalityOpcode(Op(At(cs[1]))))
      return CasFreeAndResultWord(e, kCasErrWrongArgumentType);
    bool leftMarked = IsMarker(At(cs[0]));
    bool rightMarked = IsMarker(At(cs[1]));
    // The marker covers a whole side of the relation, so there is no sum or product to split:
    // select(a) = b with k = 2 becomes 0 = b - a. A step of one, or one towards the term's own
    // side, just removes the marker.
    if ((leftMarked && k == 2) || (rightMarked && k == -2)) {
      CasRef* own = leftMarked ? cs[0] : cs[1];
      CasRef* other = leftMarked ? cs[1] : cs[0];
      CasNode* x = CasUnwrapFirstArg(At(own));
      Put(own, CasNewInteger(0));
      Put(other, CasNewBinaryRaw(kOpSubtraction, At(other), x));
      c->flags &= static_cast<uint8_t>(~kCasFinal);
      return e;
    }
    return CasStripSelects(e);
  }
  return MoveInContainer(e, c, p, k);
}
