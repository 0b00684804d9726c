// The matrix-shape test of Assistant mode's light evaluation: the shape
// rules for matrix literals, sums and differences, products and quotients,
// powers, negation and the functions of a matrix argument.
#include "algebra/core/matrices/matrix_shape.h"

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/opcodes.h"

namespace {

// Both fields 0 stand for a scalar; the functions below return that default where no matrix takes
// part.
struct Shape {
  int16_t rows = 0;
  int16_t columns = 0;
  bool matrix() const { return rows != 0 || columns != 0; }
};

Shape ShapeOf(const CasNode* n);

template <class F>
void EachArg(const CasNode* n, F f) {
  if (n->count == 0) return;
  f(CasFirstArg(n));
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) f(CasCellItem(c));
}

Shape SumShape(const CasNode* n) {
  Shape shape;
  // Scalars are only noted during the walk and judged after it, so 1 + M and M + 1 raise the same
  // error. Two matrices of different sizes raise theirs inside the walk, before the mixture is
  // looked at.
  bool scalar = false;
  EachArg(n, [&](const CasNode* a) {
    Shape s = ShapeOf(a);
    if (!s.matrix()) {
      scalar = true;
    } else if (!shape.matrix()) {
      shape = s;
    } else if (s.rows != shape.rows || s.columns != shape.columns) {
      CasRaiseError(kCasErrInvalidDimension);
    }
  });
  if (shape.matrix() && scalar) CasRaiseError(kCasErrWrongArgumentType);
  return shape;
}

// The rows come from the first matrix and the columns from the last one; scalars are passed over
// wherever they stand. For 2 × 3 times 5 times 3 × 4 the inner 3 and 3 agree and the result is 2 ×
// 4.
Shape ProductShape(const CasNode* n) {
  Shape shape;
  EachArg(n, [&](const CasNode* a) {
    Shape s = ShapeOf(a);
    if (!s.matrix()) return;
    if (shape.matrix() && s.rows != shape.columns) CasRaiseError(kCasErrInvalidDimension);
    // This must come before the columns are set, because setting them makes shape.matrix() true
    // and the rows would stay 0.
    if (!shape.matrix()) shape.rows = s.rows;
    shape.columns = s.columns;
  });
  if (shape.matrix() && (shape.rows == 0 || shape.columns == 0)) CasRaiseError(kCasErrInvalidDimension);
  return shape;
}

// For operands that have to be square if they are matrices at all; a scalar passes through with
// its 0 × 0 shape.
Shape SquareOrScalar(const CasNode* a) {
  Shape s = ShapeOf(a);
  if (s.matrix() && s.rows != s.columns) CasRaiseError(kCasErrInvalidDimension);
  return s;
}

Shape ShapeOf(const CasNode* n) {
  CasDepthGuard guard;
  Shape none;
  switch (n->opcode) {
    case kOpMatrix: {
      // The tests run in this order so that a row is read only when it exists. The return below
      // relies on CasRaiseError not coming back.
      if (n->count == 0 || CasFirstArg(n)->opcode != kOpMatrix || CasFirstArg(n)->count == 0)
        CasRaiseError(kCasErrWrongArgumentType);
      return Shape{static_cast<int16_t>(n->count), static_cast<int16_t>(CasFirstArg(n)->count)};
    }
    case kOpSum:
    case kOpSubtraction: return SumShape(n);
    case kOpProduct: return ProductShape(n);
    case kOpDivision: {
      // Called only for its error: a matrix divisor must be square. The shape itself follows the
      // product rule, so 2 × 3 divided by 3 × 3 is 2 × 3.
      if (n->count == 2) SquareOrScalar(CasCellItem(CasRestCells(n)));
      return ProductShape(n);
    }
    case kOpNegation: return n->count == 1 ? ShapeOf(CasFirstArg(n)) : none;
    case kOpPower: {
      if (n->count != 2) return none;
      const CasNode* base = CasFirstArg(n);
      const CasNode* exponent = CasCellItem(CasRestCells(n));
      // Both shapes are taken before either is judged, so an error inside the exponent is raised
      // even when the base is a matrix.
      Shape b = ShapeOf(base);
      Shape e = ShapeOf(exponent);
      if (b.matrix()) {
        if (e.matrix()) CasRaiseError(kCasErrWrongArgumentType);
        if (b.rows != b.columns) CasRaiseError(kCasErrInvalidDimension);
        return b;
      }
      if (e.matrix() && e.rows != e.columns) CasRaiseError(kCasErrInvalidDimension);
      // A number to a square matrix power has the shape of the exponent; for two scalars e is the
      // scalar shape.
      return e;
    }
    case kOpFactorial: {
      if (n->count >= 1 && ShapeOf(CasFirstArg(n)).matrix()) CasRaiseError(kCasErrWrongArgumentType);
      return none;
    }
    case kOpLog: {
      Shape shape;
      EachArg(n, [&](const CasNode* a) {
        Shape s = SquareOrScalar(a);
        if (!s.matrix()) return;
        // Both matrices are already known to be square, so comparing the rows compares the whole
        // size. A scalar beside a 3 × 3 matrix leaves the result 3 × 3.
        if (shape.matrix() && s.rows != shape.rows) CasRaiseError(kCasErrInvalidDimension);
        shape = s;
      });
      return shape;
    }
    default: break;
  }
  // The range test relies on the function opcodes from kOpSin to kOpArcTanh lying next to each
  // other.
  if (n->opcode == kOpLn || (n->opcode >= kOpSin && n->opcode <= kOpArcTanh))
    return n->count >= 1 ? SquareOrScalar(CasFirstArg(n)) : none;
  return none;
}

}  // namespace

int CasMatrixShape(const CasNode* node, int16_t* rows, int16_t* columns) {
  Shape s = ShapeOf(node);
  *rows = s.rows;
  *columns = s.columns;
  return s.matrix() ? 1 : 0;
}
