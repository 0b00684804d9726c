// Angle marks, polar values, angle coordinates in vectors and the polar
// display of complex results.
#include "algebra/numbers/trigonometry/angle_commands.h"

#include <vector>

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/angles/angle_marks.h"
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/variables/variables.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// The third angle unit has no constant; switches reach it through their default branch.
constexpr int kDegree = 0, kRadian = 1;

// CasSign answers 0 for zero, 1 for positive and 2 for negative, with other values for an
// undecided sign. A false answer therefore means "not known to be zero", not "nonzero".
bool IsZero(const CasNode* n) { return CasSign(n) == 0; }
bool RealMode() { return CasGetComplexMode() != 2; }

CasNode* Final(CasNode* n) {
  n->flags |= kCasFinal;
  return n;
}

// x converted as an angle in degrees (unit switched for the duration).
CasNode* DegreesToRadians(CasNode* x) {
  // CasToRadianArgument reads the unit from global state, so the unit is switched around the call.
  // Without restoring it, later conversions would take their angles in degrees.
  int unit = CasGetAngleUnit();
  CasSetAngleUnit(kDegree);
  x = CasToRadianArgument(x);
  CasSetAngleUnit(unit);
  return x;
}

// Radians pass through untouched. Like its counterpart below, it takes over t, so callers use just
// the returned tree.
CasNode* ToRadians(CasNode* t) { return CasGetAngleUnit() == kRadian ? t : CasToRadianArgument(t); }
CasNode* FromRadians(CasNode* t) { return CasGetAngleUnit() == kRadian ? t : CasRadianResultToUnit(t); }

// A quarter turn in the current unit: 90, pi/2 or 100.
CasNode* QuarterTurn() {
  switch (CasGetAngleUnit()) {
    case kDegree:
      return CasNewIntegerFromInt32(90);
    case kRadian:
      return CasHalfPi();
    default:
      return CasNewIntegerFromInt32(100);
  }
}

// Gives the sign of x as 1 or -1 where it is known and keeps a symbolic signum node otherwise. x
// itself is copied, not consumed. Callers rule out zero beforehand.
CasNode* Signum(const CasNode* x) {
  switch (CasSign(x)) {
    case 1:
      return CasIntOne();
    case 2:
      return CasIntMinusOne();
    default:
      return CasApplyUnary(kOpSignum, CasCopyTree(x));
  }
}

CasNode* Fn(uint8_t op, CasNode* x) { return CasApplyUnary(op, x); }

// The mark handlers share their screening: a matrix gives 43, = and ≠ are
// taken side by side. Answers the argument, or nullptr with *node holding
// the answer.
CasNode* MarkArgument(CasNode** node) {
  if (Op(CasFirstArg(*node)) == kOpMatrix) {
    *node = CasFailWith(*node, kCasErrWrongArgumentType);
    return nullptr;
  }
  if (CasScreenUnaryEqNe(node)) return nullptr;
  // The mark node is dropped here and its argument passes to the caller.
  return CasUnwrapFirstArg(*node);
}

// 1 when x is a real coordinate: no result word carrying 17 and no
// imaginary part (a result word counts as 0).
bool IsRealCoordinate(const CasNode* x) {
  if (Op(x) == kOpResultWord) return !CasResultWordHasCode(x, kCasErrNonRealInCalc);
  CasNode* im = CasImagPart(CasCopyTree(x));
  bool real = Op(im) == kOpResultWord || IsZero(im);
  CasFreeTree(im);
  return real;
}

// Consumes the mark and reads its angle in the current unit, answering radians as sin and cos need
// them.
CasNode* TakeAngle(CasNode* mark) {
  CasNode* t = CasUnwrapFirstArg(mark);
  return ToRadians(t);
}

// The elements of a vector and its form; false for any other shape.
struct Vector {
  // Borrowed pointers into the matrix, valid as long as that matrix lives.
  std::vector<CasNode*> elements;
  bool row = true;
};

// A matrix with one row is read as a row vector, so a single element counts as a row too. Several
// rows must have one element each and form a column. After a false answer the elements may be
// partly filled and must be ignored.
bool ReadVector(const CasNode* m, Vector* v) {
  if (Op(m) != kOpMatrix || m->count < 1) return false;
  std::vector<CasNode*> rows;
  for (uint16_t i = 0; i < m->count; ++i) rows.push_back(CasGetArg(const_cast<CasNode*>(m), i));
  if (rows.size() == 1) {
    if (Op(rows[0]) != kOpMatrix) return false;
    for (uint16_t i = 0; i < rows[0]->count; ++i) v->elements.push_back(CasGetArg(rows[0], i));
    v->row = true;
  } else {
    for (CasNode* r : rows) {
      if (Op(r) != kOpMatrix || r->count != 1) return false;
      v->elements.push_back(CasFirstArg(r));
    }
    v->row = false;
  }
  return true;
}

// Takes over the elements and mirrors ReadVector: one inner matrix for a row, or a one-element
// matrix per entry for a column.
CasNode* BuildVector(const std::vector<CasNode*>& elements, bool row) {
  CasNode* m = CasNewNode(kOpMatrix, 0);
  if (row) {
    CasNode* r = CasNewNode(kOpMatrix, 0);
    for (CasNode* e : elements) CasAppendArg(r, e);
    CasAppendArg(m, r);
  } else {
    for (CasNode* e : elements) CasAppendArg(m, CasNewUnary(kOpMatrix, e));
  }
  return m;
}

// An angle in a vector is a kOpPolar node with one argument; with two arguments the same opcode
// stands for a complex value with radius and angle.
CasNode* AngleCoordinate(CasNode* t) { return Final(CasNewUnary(kOpPolar, t)); }

// sqrt of a sum of squares, in its smallest form.
CasNode* Radius(std::vector<const CasNode*> parts, bool reevaluate) {
  // The parts are copied, so the caller still owns them. The sum is simplified before the root is
  // taken: 3 and 4 give 9+16 = 25, and the root is then 5.
  CasNode* s = CasIntZero();
  for (const CasNode* p : parts) s = CasAdd(s, CasPow(CasCopyTree(p), CasIntTwo()));
  s = CasSimplifySmallest(s);
  if (reevaluate) s = CasReevaluateChanged(s);
  return CasPow(s, CasHalf());
}

enum Conversion { kToPol, kToCyl, kToSph, kToRect };

// Works in two stages: any input form is first brought to rectangular coordinates, then the wanted
// form is computed from those. An optional second argument, counted from 1, selects a single
// coordinate. The node is consumed, except that a wrong argument count hands it back unchanged.
CasNode* Convert(CasNode* node, Conversion kind) {
  if (node->count < 1 || node->count > 2) return node;
  CasNode* index = nullptr;
  if (node->count == 2) {
    const CasNode* k = CasLastArg(node);
    if (CasIsRelationOrTruthWord(k) || Op(k) == kOpList || Op(k) == kOpMatrix)
      return CasFailWith(node, kCasErrWrongArgumentType);
    // Reals become fractions first, because the range check further down accepts an integer node
    // and nothing else.
    index = CasRealsToFractions(CasCopyTree(k));
  }
  const CasNode* given = CasFirstArg(node);
  Vector v;
  if (Op(given) != kOpMatrix || CasIsNestedAggregate(given) || !ReadVector(given, &v)) {
    CasFreeTree(index);
    return CasFailWith(node, kCasErrWrongArgumentType);
  }
  size_t size = v.elements.size();
  // toPol takes two elements, toRect two or three, the cylindrical and spherical forms three.
  bool fits = kind == kToPol ? size == 2 : kind == kToRect ? size == 2 || size == 3 : size == 3;
  if (!fits) {
    CasFreeTree(index);
    return CasFailWith(node, kCasErrInvalidDimension);
  }
  // Read before the conversions run; finish sets the flag back to 0 if it was on at this point.
  bool flag37 = CasGetKernelFlag37() != 0;
  std::vector<CasNode*> c;
  // The elements point into node, which is freed below, so the work goes on with copies.
  for (CasNode* e : v.elements) c.push_back(CasCopyTree(e));
  int answer = size == 2 ? CasPolarToRect2(&c[0], &c[1]) : CasPolarToRect3(&c[0], &c[1], &c[2]);
  bool row = v.row;
  CasFreeTree(node);
  // Common exit after node is gone. Coordinates that moved into the result must be nulled in c
  // beforehand, or they would be freed twice.
  auto finish = [&](CasNode* result) {
    for (CasNode* e : c) CasFreeTree(e);
    CasFreeTree(index);
    if (flag37) CasSetKernelFlag37(0);
    return result;
  };
  if (answer == 1) return finish(CasNewResultWord(kCasErrDomain));
  // Non-real coordinates give one error word if a single coordinate was asked for, otherwise a
  // vector of them in the shape the result would have had.
  if (answer == 2) return finish(CasAngleVectorResultError(index != nullptr, kind == kToRect ? size : kind == kToPol ? 2 : 3, row));
  int32_t k = 0;
  if (index != nullptr) {
    int32_t most = kind == kToPol ? 2 : kind == kToRect ? static_cast<int32_t>(size) : 3;
    // The comparison answers 1 for greater and 2 for smaller, so this accepts 1 up to most.
    // Testing before BigIntToInt32 keeps a huge index from being cut down to a valid one.
    bool valid = Op(index) == kOpInteger && BigIntCompareInt32(CasIntegerValue(index), 1) != 2 &&
                 BigIntCompareInt32(CasIntegerValue(index), most) != 1;
    if (!valid) return finish(CasNewResultWord(kCasErrDomain));
    k = BigIntToInt32(CasIntegerValue(index));
  }
  std::vector<CasNode*> out;
  switch (kind) {
    case kToRect:
      // The coordinates are already rectangular, so they just move to the result.
      for (CasNode*& e : c) {
        out.push_back(e);
        e = nullptr;
      }
      break;
    case kToPol:
    case kToCyl: {
      // k is 0 for the whole vector. Coordinates that were not asked for are skipped but leave a
      // null entry, so that position k-1 still finds the right one.
      if (k == 0 || k == 1) out.push_back(Radius({c[0], c[1]}, true));
      else out.push_back(nullptr);
      if (k == 0 || k == 2) out.push_back(AngleCoordinate(CasPointAngle(c[0], c[1])));
      else out.push_back(nullptr);
      if (kind == kToCyl) {
        // The height carries over unchanged and changes owner.
        out.push_back(c[2]);
        c[2] = nullptr;
      }
      break;
    }
    case kToSph: {
      // Needed even when the radius is not the wanted coordinate, because the third one divides by
      // it.
      CasNode* rho = Radius({c[0], c[1], c[2]}, false);
      out.push_back(k == 0 || k == 1 ? CasCopyTree(rho) : nullptr);
      out.push_back(k == 0 || k == 2 ? AngleCoordinate(CasPointAngle(c[0], c[1])) : nullptr);
      CasNode* p = nullptr;
      // The angle from the third axis is arccos(z/rho). For the origin the quotient would be 0/0,
      // so a constant takes its place.
      if (k == 0 || k == 3)
        p = IsZero(rho) ? CasSecondConstant()
                        : FromRadians(Fn(kOpArcCos, CasDiv(CasCopyTree(c[2]), CasCopyTree(rho))));
      out.push_back(p != nullptr ? AngleCoordinate(p) : nullptr);
      CasFreeTree(rho);
      break;
    }
  }
  if (k != 0) {
    CasNode* one = out[static_cast<size_t>(k - 1)];
    // Taken out of the list first, so that the loop frees just the others.
    out[static_cast<size_t>(k - 1)] = nullptr;
    for (CasNode* e : out) CasFreeTree(e);
    return finish(one);
  }
  return finish(BuildVector(out, row));
}

// Removes held, grouping and kOpCompToPol wrappers at every depth and turns held products and
// powers into ordinary ones. The tree is changed in place, but the root may be a different node
// afterwards.
CasNode* Unwrap(CasNode* tree) {
  CasDepthGuard guard;
  if (tree == nullptr || !CasHasArgs(tree)) return tree;
  uint8_t op = tree->opcode;
  if (op == kOpHeld || op == kOpGrouping || op == kOpCompToPol) {
    // The wrapper's content is unwrapped recursively as well, so directly nested wrappers
    // disappear together.
    CasNode* inner = Unwrap(CasUnwrapFirstArg(tree));
    inner->flags |= kCasReplaced;
    return inner;
  }
  if (op == kOpHeldProduct) tree->opcode = kOpProduct;
  if (op == kOpHeldPower) tree->opcode = kOpPower;
  return CasMapArgs(&tree, Unwrap);
}

}  // namespace

// The value is given in degrees and must come out in the current unit. With radians, 180 becomes
// pi.
CasNode* CasDegreeMark(CasNode* node) {
  CasNode* x = MarkArgument(&node);
  if (x == nullptr) return node;
  switch (CasGetAngleUnit()) {
    case kDegree:
      return x;
    case kRadian:
      return DegreesToRadians(x);
    default:
      // Two factors combine: radians to the current unit is 200/pi, degrees to radians is pi/180.
      // Pi cancels and leaves 200/180, so 90 becomes 100.
      return DegreesToRadians(CasRadianResultToUnit(x));
  }
}

// The reverse case: the argument is in radians, so pi becomes 180 when the unit is degrees.
CasNode* CasRadianMark(CasNode* node) {
  CasNode* x = MarkArgument(&node);
  if (x == nullptr) return node;
  return CasGetAngleUnit() == kRadian ? x : CasRadianResultToUnit(x);
}

// Reads the argument in the current unit and answers radians, whatever the unit is.
CasNode* CasAngleMarkToRadian(CasNode* node) {
  CasNode* x = MarkArgument(&node);
  return x == nullptr ? node : CasToRadianArgument(x);
}

// Drops the mark without converting, since the argument already counts as radians.
CasNode* CasRadianMarkInExponent(CasNode* node) {
  CasNode* x = MarkArgument(&node);
  return x == nullptr ? node : x;
}

// Turns radius and angle into r·e^(i·t), with t converted to radians first.
CasNode* CasPolarValue(CasNode* node) {
  if (CasTreeHasOpcode(node, kOpMatrix)) return CasFailWith(node, kCasErrWrongArgumentType);
  if (node->count != 2) return node;
  // A complex part may show up only after approximation, so the test runs on an approximated copy
  // while the exact operands stay for the result.
  CasNode* approximated = CasZeroTinyReals(CasApproximateTree(CasCopyTree(node)));
  bool complex = CasTreeHasOpcode(approximated, kOpComplex) != 0;
  CasFreeTree(approximated);
  if (complex) return CasFailWith(node, kCasErrWrongArgumentType);
  CasNode* r = CasCopyTree(CasFirstArg(node));
  CasNode* t = CasCopyTree(CasLastArg(node));
  CasFreeTree(node);
  // A zero radius gives 0 whatever the angle, and it is settled before the real mode check, so it
  // works there too.
  if (IsZero(r)) {
    CasFreeTree(t);
    return r;
  }
  t = ToRadians(t);
  // In real mode any angle not known to be zero is refused, even pi, whose value would be real.
  if (RealMode() && !IsZero(t)) {
    CasFreeTree(r);
    return CasFailWith(t, kCasErrNonRealInCalc);
  }
  return CasMul(r, CasPow(CasEuler(), CasMul(t, CasImaginaryUnit())));
}

// Answers 0 when both hold rectangular coordinates, 1 for a missing operand or an angle in first
// place, and 2 for a non-real one. After 1 or 2 the operands are as before. Radius 2 with an angle
// of 90 degrees becomes 0 and 2.
int CasPolarToRect2(CasNode** r, CasNode** second) {
  if (*r == nullptr || *second == nullptr || CasIsAngleMark(*r)) return 1;
  bool polar = CasIsAngleMark(*second);
  if (!IsRealCoordinate(*r) || !IsRealCoordinate(polar ? CasFirstArg(*second) : *second)) return 2;
  if (!polar) return 0;
  // The mark is consumed here and its slot refilled next. The sine product copies the radius and
  // must come first, because the cosine product uses up the radius and t.
  CasNode* t = TakeAngle(*second);
  *second = CasMul(CasCopyTree(*r), Fn(kOpSin, CasCopyTree(t)));
  *r = CasMul(*r, Fn(kOpCos, t));
  return 0;
}

// Same answer codes as the two-element form. Without marks the vector is rectangular, with a mark
// in second place cylindrical, with marks in second and third place spherical. A mark in third
// place alone gives 1.
int CasPolarToRect3(CasNode** first, CasNode** second, CasNode** third) {
  if (*first == nullptr || *second == nullptr || *third == nullptr || CasIsAngleMark(*first)) return 1;
  bool b = CasIsAngleMark(*second), c = CasIsAngleMark(*third);
  if (c && !b) return 1;
  for (CasNode* e : {*first, *second, *third})
    if (!IsRealCoordinate(CasIsAngleMark(e) ? CasFirstArg(e) : e)) return 2;
  if (!b) return 0;
  CasNode* t = TakeAngle(*second);
  CasNode* radius = *first;
  // The spherical case is reduced to the cylindrical one: the height is radius·cos(p) and the
  // radius in the plane radius·sin(p). With radius 2 and 30 degrees these are √3 and 1. The height
  // is built first, as the next product consumes the radius.
  if (c) {
    CasNode* p = TakeAngle(*third);
    *third = CasMul(CasCopyTree(radius), Fn(kOpCos, CasCopyTree(p)));
    radius = CasMul(radius, Fn(kOpSin, p));
  }
  *second = CasMul(CasCopyTree(radius), Fn(kOpSin, CasCopyTree(t)));
  *first = CasMul(radius, Fn(kOpCos, t));
  return 0;
}

// Uses sign(y)·quarter turn - arctan(x/y), which finds the right quadrant without cases for x. In
// degrees, (1,1) gives 90-45 = 45, (-1,1) gives 90+45 = 135 and (1,-1) gives -90+45 = -45.
CasNode* CasPointAngle(const CasNode* x, const CasNode* y) {
  CasNode* yy = CasCopyTree(y);
  // A decimal y that is merely rounding noise is set to zero, so it takes the branch without a
  // division.
  if (Op(yy) == kOpReal) yy = CasZeroTinyReals(yy);
  if (!IsZero(yy)) {
    CasNode* a = FromRadians(Fn(kOpArcTan, CasDiv(CasCopyTree(x), CasCopyTree(yy))));
    CasNode* angle = CasSub(CasMul(Signum(yy), QuarterTurn()), a);
    CasFreeTree(yy);
    return angle;
  }
  CasFreeTree(yy);
  if (IsZero(x)) return CasFirstConstant();
  // On the horizontal axis the factor 1-sign(x) is 0 for positive x and 2 for negative x, which
  // gives no turn or half a turn. An undecided sign stays symbolic in the result.
  return CasMul(CasSub(CasIntOne(), Signum(x)), QuarterTurn());
}

CasNode* CasAngleVectorResultError(bool single, uint32_t size, bool row) {
  uint16_t code = RealMode() ? kCasErrNonRealInCalc : kCasErrDomain;
  if (single) return CasNewResultWord(code);
  std::vector<CasNode*> words;
  for (uint32_t i = 0; i < size; ++i) words.push_back(CasNewResultWord(code));
  return BuildVector(words, row);
}

CasNode* CasEvalToPol(CasNode* node) { return Convert(node, kToPol); }
CasNode* CasEvalToCyl(CasNode* node) { return Convert(node, kToCyl); }
CasNode* CasEvalToSph(CasNode* node) { return Convert(node, kToSph); }
CasNode* CasEvalToRect(CasNode* node) { return Convert(node, kToRect); }

CasNode* CasUnwrapDisplayNodes(CasNode* tree) { return Unwrap(tree); }

CasNode* CasComplexToPolar(CasNode* z) {
  // Flag value 2 switches the conversion off; the flag must be read here, before
  // CasComplexToPolarForm resets it.
  if (CasGetPolarResultFlag() == 2 || z == nullptr || Op(z) == kOpResultWord) return z;
  if (CasTreeHasOpcode2(z, kOpVariable, kOpString)) return CasFailWith(z, kCasErrInvalidSyntax);
  // List elements go through the wrapper, so the flag is already reset after the first one.
  if (Op(z) == kOpList) return CasMapArgs(&z, CasComplexToPolarForm);
  if (CasTreeHasOpcode(z, kOpInfinity)) return z;
  z = CasUnwrapDisplayNodes(z);
  if (CasGetApproxFlag() != 0) z = CasZeroTinyReals(CasApproximateTree(z));
  z = CasApplyUnary(kOpCExpand, z);
  CasNode* a;
  CasNode* b;
  if (Op(z) == kOpComplex) {
    a = CasCopyTree(CasFirstArg(z));
    b = CasCopyTree(CasLastArg(z));
    CasFreeTree(z);
  } else {
    // The re and im of the value (a product such as (1+ⅈ)·√2, which the
    // complex normalisation leaves, holds both parts).
    a = CasRealPartOf(CasCopyTree(z));
    b = CasImagPartOf(z);
  }
  if (RealMode() && !IsZero(b)) {
    CasFreeTree(a);
    return CasFailWith(b, kCasErrNonRealInCalc);
  }
  CasNode* r = CasPow(CasAdd(CasPow(CasCopyTree(a), CasIntTwo()), CasPow(CasCopyTree(b), CasIntTwo())), CasHalf());
  // Larger trees are left unsimplified, and the same decision covers the quotient below.
  bool small = CasTreeSize(r) < 100;
  if (small) r = CasSimplify(r);
  // Zero has no angle, so it is returned as a plain number. This also ensures that b is not zero
  // in the branch for a = 0.
  if (IsZero(r)) {
    CasFreeTree(a);
    CasFreeTree(b);
    return r;
  }
  CasNode* t;
  if (!IsZero(a)) {
    CasNode* quotient = CasDiv(CasCopyTree(b), CasCopyTree(a));
    if (small) quotient = CasSimplify(quotient);
    t = Fn(kOpArcTan, quotient);
    // The arctangent covers just the right half plane, so a negative real part needs half a turn
    // more: -1+ⅈ gives -pi/4+pi = 3·pi/4.
    if (CasSign(a) == 2) t = CasAdd(t, CasPi());
  } else {
    // On the imaginary axis the quotient would divide by zero; the sign of b decides between -pi/2
    // and pi/2.
    t = CasSign(b) == 2 ? CasMul(CasIntMinusOne(), CasHalfPi()) : CasHalfPi();
  }
  CasFreeTree(a);
  CasFreeTree(b);
  // The angle was computed in radians and is converted to the current unit at the very end.
  return Final(CasNewBinaryRaw(kOpPolar, r, FromRadians(t)));
}

// Resets the flag after the conversion, since CasComplexToPolar still reads it on entry.
CasNode* CasComplexToPolarForm(CasNode* z) {
  CasNode* polar = CasComplexToPolar(z);
  CasSetPolarResultFlag(0);
  return polar;
}
