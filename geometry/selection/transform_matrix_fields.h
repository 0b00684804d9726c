// The math fields of the transformation dialogs and the numbers they stand
// for: an affine map as two rows (a, b, tx) and (c, d, ty) shown as the
// 2 × 2 matrix [[a, b], [c, d]] beside the column (tx, ty), and a
// translation vector as a 2 × 1 matrix. The entries are shown rounded to
// 3 digits and read with the Function Angle unit in force.
#pragma once

#include "geometry/math/obcd_point.h"
#include "mathobjects/linear_math_object.h"
#include "numbers/engine/bcd_records.h"
#include "storage/objects/qv_string.h"

namespace geomsel {

using AffineRows = OBCD[2][3];

// The two matrices, filled with the values or (filled false) empty.
void TransformToMatrixFields(const AffineRows& values, bool filled, LMORef* matrix, LMORef* column);
// The map the fields give: a 2 × 2 and a 2 × 1 matrix whose entries are
// finite numbers (an empty entry is 0; all four matrix entries empty, the
// identity), the matrix not degenerate. translationOnly: the identity with
// a translation that is not zero. False, values untouched, otherwise.
bool MatrixFieldsToTransform(AffineRows* values, const LMORef& matrix, const LMORef& column, bool* translationOnly);
void VectorToMatrixField(const OBCDPoint& vector, LMORef* column);
// A 2 × 1 matrix of two texts.
LMORef TextColumn(const QVString& top, const QVString& bottom);
// Both entries must be finite numbers.
bool MatrixFieldToVector(const LMORef& column, OBCDPoint* vector);

}  // namespace geomsel
