/*
 * Turns affine rows and points into editable matrix fields and reads such fields back. Going out,
 * numbers become rounded text, so reading an unedited field returns the rounded value, not the
 * original. Coming in, the grid's shape is checked, then each cell is evaluated as an expression.
 * Results are handed over only when every check has passed, so a false return leaves the caller's
 * values untouched.
 */
#include "apps/geometry/window/geometry_matrix_fields.h"

#include <string>

#include "algebra/core/output/error_text.h"
#include "mathobjects/bracketed_math_objects.h"
#include "mathobjects/math_input_array.h"
#include "mathobjects/string_math_object.h"
#include "numbers/engine/bcd_records.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "system/setup_flags.h"

namespace geomapp {
namespace {

constexpr int32_t kShownDigits = 3;

// The values lie row by row: in a 2 by 2 matrix, row 1 column 0 is values[2]. When filled is false
// they are not read and the cells stay empty.
LMORef MatrixOf(int16_t rows, int16_t columns, const OBCD* values, bool filled) {
  auto* grid = new SMathInputArray(rows, columns);
  for (int16_t r = 0; r < rows; ++r)
    for (int16_t c = 0; c < columns; ++c) {
      QVString text;
      if (filled) {
        char shown[kObcdTextSize] = {};
        ObcdFormatRounded(values[r * columns + c], shown, kShownDigits);
        text = QVString(shown);
      }
      grid->SetCell(r, c, LMORef(new StringMathObject(text)));
    }
  auto* matrix = new MatrixMathObject(LMORef(grid));
  matrix->Length = 1;
  return LMORef(matrix);
}

// The grid of a matrix object of that shape, or null.
MathInputArray* GridOf(const LMORef& object, int16_t rows, uint16_t columns) {
  LinearMathObject* o = object.Get();
  if (o == nullptr || o->GetKind() != kLmoKindMatrix) return nullptr;
  auto* grid = dynamic_cast<MathInputArray*>(o->GetArray());
  return grid != nullptr && grid->Rows == rows && grid->Columns == columns ? grid : nullptr;
}

std::string EntryText(const MathInputArray* grid, int16_t row, int16_t column) {
  QVString text;
  LMORef cell = grid->GetCell(row, column);
  // A missing cell reads as empty text, just like a blank one.
  if (cell.Get() != nullptr) cell->GetLinearText(text);
  return text.Text();
}

// The text's value with the Function Angle unit in force; false unless it
// is a finite number.
bool Evaluate(const std::string& text, OBCD* out) {
  // The unit is a shared setting, so it is put back before the result is judged and both outcomes
  // leave it as found.
  const int saved = CasGetAngleUnit();
  CasSetAngleUnit(static_cast<int>(shell::GetColorMode()));
  *out = ObcdFromExpressionText(text.c_str());
  CasSetAngleUnit(saved);
  return ObcdKindClass(*out) == kBcdClassFinite;
}

}  // namespace

void TransformToMatrixFields(const AffineRows& values, bool filled, LMORef* matrix, LMORef* column) {
  const OBCD entries[4] = {values[0][0], values[0][1], values[1][0], values[1][1]};
  // The third entry of each row is the shift, which goes to a column field of its own.
  const OBCD shift[2] = {values[0][2], values[1][2]};
  *matrix = MatrixOf(2, 2, entries, filled);
  *column = MatrixOf(2, 1, shift, filled);
}

bool MatrixFieldsToTransform(AffineRows* values, const LMORef& matrix, const LMORef& column, bool* translationOnly) {
  MathInputArray* m = GridOf(matrix, 2, 2);
  MathInputArray* t = GridOf(column, 2, 1);
  if (m == nullptr || t == nullptr) return false;
  std::string texts[4];
  bool allEmpty = true;
  for (int16_t i = 0; i < 4; ++i) {
    texts[i] = EntryText(m, static_cast<int16_t>(i / 2), static_cast<int16_t>(i % 2));
    allEmpty = allEmpty && texts[i].empty();
  }
  // Four blanks mean the identity 1, 0, 0, 1. Once one entry is filled, blanks count as 0: a lone
  // 2 in the first cell gives 2, 0, 0, 0, whose determinant is 0, so it is refused below.
  for (int16_t i = 0; i < 4; ++i)
    if (texts[i].empty()) texts[i] = allEmpty && (i == 0 || i == 3) ? "1" : "0";
  OBCD a[4], shift[2];
  for (int16_t i = 0; i < 4; ++i)
    if (!Evaluate(texts[i], &a[i])) return false;
  for (int16_t r = 0; r < 2; ++r) {
    const std::string text = EntryText(t, r, 0);
    if (!Evaluate(text.empty() ? "0" : text, &shift[r])) return false;
  }
  // A determinant near zero would flatten the plane onto a line or a point, so such a matrix is
  // not accepted.
  if (ObcdIsNearlyZero(ObcdMinus(ObcdMultiply(a[0], a[3]), ObcdMultiply(a[1], a[2])))) return false;
  (*values)[0][0] = a[0];
  (*values)[0][1] = a[1];
  (*values)[0][2] = shift[0];
  (*values)[1][0] = a[2];
  (*values)[1][1] = a[3];
  (*values)[1][2] = shift[1];
  // The identity with a zero shift moves nothing and so does not count as a translation.
  const bool identity =
      ObcdEqual(a[0], 1) != 0 && ObcdEqual(a[1], 0) != 0 && ObcdEqual(a[2], 0) != 0 && ObcdEqual(a[3], 1) != 0;
  *translationOnly = identity && (!ObcdIsZero(shift[0]) || !ObcdIsZero(shift[1]));
  return true;
}

void VectorToMatrixField(const OBCDPoint& vector, LMORef* column) {
  const OBCD entries[2] = {vector.x, vector.y};
  *column = MatrixOf(2, 1, entries, true);
}

// Unlike the shift column above, a blank cell is evaluated as it stands and not replaced by 0. The
// local point keeps a half-read vector from reaching the caller.
bool MatrixFieldToVector(const LMORef& column, OBCDPoint* vector) {
  MathInputArray* t = GridOf(column, 2, 1);
  OBCDPoint v;
  if (t == nullptr || !Evaluate(EntryText(t, 0, 0), &v.x) || !Evaluate(EntryText(t, 1, 0), &v.y)) return false;
  *vector = v;
  return true;
}

}  // namespace geomapp
