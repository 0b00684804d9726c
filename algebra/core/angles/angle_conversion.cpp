/*
 * Converts expression trees between the current angle unit and radians by rewriting the arguments
 * of sin, cos and tan and the values of their inverses, from the leaves up. The way in multiplies
 * trigonometric arguments by pi/180 or pi/200 and inverse results by the reciprocal; the way back
 * swaps the two factors. The unit is read from the kernel modes at each conversion, so it must
 * stay the same between the way in and the way back. The stored range variables are rescaled by
 * the same half-turn ratio when their recorded unit differs from the current one.
 */
#include "algebra/core/angles/angle_conversion.h"

#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "numbers/arithmetic.h"
#include "numbers/obcd.h"

namespace {

constexpr int kDegree = 0;
constexpr int kGrad = 2;

// Both range tests rely on the three opcodes of a group being numbered in a row.
bool IsTrig(uint8_t op) { return op >= kOpSin && op <= kOpTan; }
bool IsInverseTrig(uint8_t op) { return op >= kOpArcSin && op <= kOpArcTan; }

// The degrees (or grads) of half a turn.
uint8_t HalfTurn() { return CasGetAngleUnit() == kGrad ? 200 : 180; }

int IsTruthValue(const CasNode* n) {
  return n->opcode == kOpTrue || n->opcode == kOpFalse || CasResultWordHasCode(n, kCasResultTrue) || CasResultWordHasCode(n, kCasResultFalse);
}

bool HasLogic(const CasNode* x) {
  return CasTreeHasOpcode3(x, kOpAnd, kOpOr, kOpNot) || CasTreeHasOpcode(x, kOpXor) || CasTreeAny(x, IsTruthValue);
}

// A product whose first factor is the integer 1 loses it.
CasNode* DropLeadingOne(CasNode* x) {
  // A product of one factor keeps its 1, since dropping it would leave no factor at all.
  if (x == nullptr || x->opcode != kOpProduct || x->count < 2 || !CasIsIntegerEqual(CasFirstArg(x), 1)) return x;
  return CasDropFirstArg(x);
}

// The mark kind of a result: 1 degree mark (degree unit), 3 degree mark
// (grad unit), 2 radian mark, 0 none or both.
int MarkKind(const CasNode* x) {
  bool degree = CasTreeHasOpcode(x, kOpDegreeMark) != 0;
  bool radian = CasTreeHasOpcode(x, kOpRadianMark) != 0;
  if (degree && radian) return 0;
  if (radian) return 2;
  if (degree) return CasGetAngleUnit() == kDegree ? 1 : 3;
  return 0;
}

CasNode* ToRadian(CasNode* tree);
CasNode* FromRadian(CasNode* tree);

CasNode* ToRadian(CasNode* tree) {
  if (tree == nullptr || !CasHasArgs(tree)) return tree;
  CasDepthGuard guard;
  // Arguments are converted first, so in sin(arcsin(x)) the inner result is already in the current
  // unit when the outer factor is applied.
  CasMapArgs(&tree, ToRadian);
  // The mapping may have put another node in place of the tree, so its kind is tested again.
  if (tree->opcode == kOpResultWord || !CasHasArgs(tree)) return tree;
  // In degrees sin(30) becomes sin(30·pi/180), while arcsin(x) becomes arcsin(x)·180/pi.
  if (IsTrig(tree->opcode)) {
    tree->first = CasRefOf(CasToRadianArgument(CasFirstArg(tree)));
    return tree;
  }
  if (IsInverseTrig(tree->opcode)) return CasRadianResultToUnit(tree);
  return tree;
}

CasNode* FromRadian(CasNode* tree) {
  if (tree == nullptr || !CasHasArgs(tree)) return tree;
  CasDepthGuard guard;
  uint8_t op = tree->opcode;
  // Asked before the mapping, which multiplies an arcsin factor by pi/180 and can hide it inside a
  // product.
  bool inverseFactor = op == kOpProduct && CasHasInverseTrigFactor(tree);
  CasMapArgs(&tree, FromRadian);
  if (tree->opcode == kOpResultWord || !CasHasArgs(tree)) return tree;
  if (op == kOpProduct) {
    // The new pi/180 has to meet the 180/pi from the way in: arcsin(x)·180/pi turns into
    // arcsin(x)·pi/180·180/pi and evaluates back to arcsin(x).
    if (inverseFactor) tree = CasEvalProduct(tree);
    return DropLeadingOne(tree);
  }
  if (IsTrig(op)) {
    tree->first = CasRefOf(CasRadianResultToUnit(CasFirstArg(tree)));
    return tree;
  }
  if (IsInverseTrig(op)) return CasToRadianArgument(tree);
  return tree;
}

// The name under which the system records keep the angle unit of the range
// variables (system variable 0xE4DB, which has no keyword).
constexpr const char* kRangeUnitName = "\xe4\xdb";
// tθmin, tθmax, tθStep, tmin3D, tmax3D, smin3D, smax3D.
constexpr const char* kRangeNames[] = {"t\xed" "nmin", "t\xed" "nmax", "t\xed" "nStep", "tmin3D",
                                       "tmax3D", "smin3D", "smax3D"};

// Half a turn in a unit, as a decimal.
OBCD HalfTurnIn(int unit) {
  // Unit 1 is radian and gives pi; grad gives 200 and degree 180.
  OBCD x;
  if (unit == 1) return *CasRealPi(&x);
  BcdFromInt16(unit == kGrad ? 200 : 180, &x);
  return x;
}

OBCD UnitValue(int unit) {
  OBCD x;
  BcdFromInt16(static_cast<int16_t>(unit), &x);
  return x;
}

}  // namespace

CasNode* CasToRadianArgument(CasNode* x) {
  // Logic is let through when the tree holds a piecewise node, whose conditions may need it.
  if (HasLogic(x) && !CasTreeHasOpcode(x, kOpPiecewise)) return CasFailWith(x, kCasErrWrongArgumentType);
  // The half turn is 180 for every unit but grad, radian included, so a call in radian mode would
  // scale x wrongly.
  CasNode* factor = CasDiv(CasPi(), CasIntSmall(HalfTurn()));
  if (CasGetAssistantMode() != 0) return CasEvaluateAssistant(CasNewBinary(kOpProduct, factor, x));
  return CasExpandProduct(factor, x);
}

CasNode* CasRadianResultToUnit(CasNode* x) {
  // A trial evaluation is worth its cost when pi or a decimal can combine with the factor and no
  // trigonometric function is left in x.
  bool worth = (CasTreeHasOpcode2(x, kOpPi, kOpReal) != 0) && !CasTreeHasOpcode3(x, kOpSin, kOpCos, kOpTan) &&
               !CasTreeHasOpcode3(x, kOpArcSin, kOpArcCos, kOpArcTan);
  // The marks are read now because the expansion below consumes x.
  int kind = MarkKind(x);
  CasNode* r = CasExpandProduct(CasDiv(CasIntSmall(HalfTurn()), CasPi()), x);
  if (worth) {
    // The trial runs on a copy, so r is still there when the evaluated form is not strictly
    // smaller.
    CasNode* s = CasEvaluateExpanded(CasCopyTree(r));
    if (CasTreeSize(s) < CasTreeSize(r)) {
      CasFreeTree(r);
      switch (kind) {
        case 1:
          s = CasNewUnary(kOpDegreeMark, s);
          break;
        case 2:
          // s is in the current unit here, so it goes back to radians before it gets a radian
          // mark.
          s = CasNewUnary(kOpRadianMark, CasToRadianArgument(s));
          break;
        case 3:
          // Grads become degrees under the degree mark: 200·9/10 = 180.
          s = CasNewUnary(kOpDegreeMark, CasMul(s, CasNewRational(9, 10)));
          break;
        default:
          break;
      }
      r = s;
    } else {
      CasFreeTree(s);
    }
  }
  return DropLeadingOne(r);
}

bool CasHasInverseTrigFactor(const CasNode* product) {
  // Direct factors alone are looked at; an arcsin deeper inside a factor does not count.
  if (product == nullptr || product->opcode != kOpProduct || !CasHasArgs(product)) return false;
  if (IsInverseTrig(CasFirstArg(product)->opcode)) return true;
  for (const CasArgCell* c = CasRestCells(product); c != nullptr; c = CasCellNext(c))
    if (CasCellItem(c) != nullptr && IsInverseTrig(CasCellItem(c)->opcode)) return true;
  return false;
}

CasNode* CasTreeToRadian(CasNode* tree) { return ToRadian(tree); }
CasNode* CasTreeFromRadian(CasNode* tree) { return FromRadian(tree); }

uint32_t CasConvertAngleRangeVariables() {
  int current = CasGetAngleUnit();
  OBCD recorded;
  // Without a readable record the old unit is unknown, so the current one is recorded and the
  // variables keep their values.
  if (CasShellReadSystemValue(kRangeUnitName, recorded.b) != 0) {
    OBCD unit = UnitValue(current);
    CasShellWriteSystemValue(kRangeUnitName, unit.b);
    return 0;
  }
  int16_t was = 0;
  // A record that is no unit number from 0 to 2 counts as the current unit, so nothing is scaled.
  if (BcdToInt16(&recorded, &was) != 0 || was < 0 || was > 2) was = static_cast<int16_t>(current);
  if (was == current) return 0;
  OBCD factor = HalfTurnIn(current);
  OBCD from = HalfTurnIn(was);
  // The factor is the new half turn over the old one: from degree to grad it is 200/180, which
  // turns 90 into 100.
  BcdDivide(&factor, &from);
  for (const char* name : kRangeNames) {
    OBCD value;
    if (CasShellReadSystemValue(name, value.b) != 0) continue;
    BcdMultiply(&value, &factor);
    CasShellWriteSystemValue(name, value.b);
  }
  // Recording the new unit makes the next call stop at the equality test instead of scaling the
  // values a second time.
  OBCD unit = UnitValue(current);
  CasShellWriteSystemValue(kRangeUnitName, unit.b);
  return 1;
}
