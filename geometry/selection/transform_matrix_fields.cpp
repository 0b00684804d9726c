/*
 * Builds matrix objects whose cells hold text, and reads such matrices back into numbers. Numeric
 * fields are formatted cell by cell through one shared helper. The readers first demand a grid of
 * the exact shape, then take each cell's linear text and evaluate it. They work on local copies
 * and write the results only once all entries are accepted. Since a cell keeps the rounded text
 * and not the value, reading a field back gives the shown precision.
 */
#include "geometry/selection/transform_matrix_fields.h"

#include <string>

#include "geometry/selection/point_text.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/string_math_object.h"
#include "numbers/engine/bcd_records.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"

namespace geomsel {
namespace {

constexpr int32_t kFieldShownDigits = 3;

// The values are taken row by row: in a 2 × 2 matrix, row 1, column 0 is values[2]. When filled is
// false they are not read, and each cell still gets a string object, with empty text.
LMORef FieldMatrixOf(int16_t rows, int16_t columns, const OBCD* values, bool filled) {
  auto* grid = new SMathInputArray(rows, columns);
  for (int16_t r = 0; r < rows; ++r)
    for (int16_t c = 0; c < columns; ++c) {
      QVString text;
      if (filled) {
        char shown[kObcdTextSize] = {};
        ObcdFormatRounded(values[r * columns + c], shown, kFieldShownDigits);
        text = QVString(shown);
      }
      grid->SetCell(r, c, LMORef(new StringMathObject(text)));
    }
  auto* matrix = new MatrixMathObject(LMORef(grid));
  matrix->Length = 1;
  return LMORef(matrix);
}

// The grid of a matrix object of that shape, or null.
MathInputArray* FieldGridOf(const LMORef& object, int16_t rows, uint16_t columns) {
  LinearMathObject* o = object.Get();
  if (o == nullptr || o->GetKind() != kLmoKindMatrix) return nullptr;
  auto* grid = dynamic_cast<MathInputArray*>(o->GetArray());
  return grid != nullptr && grid->Rows == rows && grid->Columns == columns ? grid : nullptr;
}

// A cell without an object reads as empty text, the same as a blank one.
std::string FieldEntryText(const MathInputArray* grid, int16_t row, int16_t column) {
  QVString text;
  LMORef cell = grid->GetCell(row, column);
  if (cell.Get() != nullptr) cell->GetLinearText(text);
  return text.Text();
}

}  // namespace

void TransformToMatrixFields(const AffineRows& values, bool filled, LMORef* matrix, LMORef* column) {
  const OBCD entries[4] = {values[0][0], values[0][1], values[1][0], values[1][1]};
  const OBCD shift[2] = {values[0][2], values[1][2]};
  *matrix = FieldMatrixOf(2, 2, entries, filled);
  *column = FieldMatrixOf(2, 1, shift, filled);
}

bool MatrixFieldsToTransform(AffineRows* values, const LMORef& matrix, const LMORef& column, bool* translationOnly) {
  MathInputArray* m = FieldGridOf(matrix, 2, 2);
  MathInputArray* t = FieldGridOf(column, 2, 1);
  if (m == nullptr || t == nullptr) return false;
  std::string texts[4];
  // Whether all four are empty must be known before any blank is replaced, because it decides what
  // a blank on the diagonal means. Four blanks become 1, 0, 0, 1; a lone 5 at the top right
  // becomes 0, 5, 0, 0, which the determinant test below refuses.
  bool allEmpty = true;
  for (int16_t i = 0; i < 4; ++i) {
    texts[i] = FieldEntryText(m, static_cast<int16_t>(i / 2), static_cast<int16_t>(i % 2));
    allEmpty = allEmpty && texts[i].empty();
  }
  for (int16_t i = 0; i < 4; ++i)
    if (texts[i].empty()) texts[i] = allEmpty && (i == 0 || i == 3) ? "1" : "0";
  OBCD a[4], shift[2];
  for (int16_t i = 0; i < 4; ++i)
    if (!EvaluateTypedValue(texts[i].c_str(), TypedUnit::kFunctionAngle, &a[i])) return false;
  for (int16_t r = 0; r < 2; ++r) {
    const std::string text = FieldEntryText(t, r, 0);
    if (!EvaluateTypedValue(text.empty() ? "0" : text.c_str(), TypedUnit::kFunctionAngle, &shift[r])) return false;
  }
  // The determinant a·d − b·c: [[1, 2], [2, 4]] gives 4 − 4 = 0 and is refused.
  if (ObcdIsNearlyZero(ObcdMinus(ObcdMultiply(a[0], a[3]), ObcdMultiply(a[1], a[2])))) return false;
  (*values)[0][0] = a[0];
  (*values)[0][1] = a[1];
  (*values)[0][2] = shift[0];
  (*values)[1][0] = a[2];
  (*values)[1][1] = a[3];
  (*values)[1][2] = shift[1];
  // The identity with shift (3, 0) counts as a translation; with shift (0, 0) it does not.
  const bool identity =
      ObcdEqual(a[0], 1) != 0 && ObcdEqual(a[1], 0) != 0 && ObcdEqual(a[2], 0) != 0 && ObcdEqual(a[3], 1) != 0;
  *translationOnly = identity && (!ObcdIsZero(shift[0]) || !ObcdIsZero(shift[1]));
  return true;
}

void VectorToMatrixField(const OBCDPoint& vector, LMORef* column) {
  const OBCD entries[2] = {vector.x, vector.y};
  *column = FieldMatrixOf(2, 1, entries, true);
}

LMORef TextColumn(const QVString& top, const QVString& bottom) {
  auto* grid = new SMathInputArray(2, 1);
  grid->SetCell(0, 0, LMORef(new StringMathObject(top)));
  grid->SetCell(1, 0, LMORef(new StringMathObject(bottom)));
  auto* matrix = new MatrixMathObject(LMORef(grid));
  matrix->Length = 1;
  return LMORef(matrix);
}

bool MatrixFieldToVector(const LMORef& column, OBCDPoint* vector) {
  MathInputArray* t = FieldGridOf(column, 2, 1);
  OBCDPoint v;
  // Unlike the map's entries, a blank here is not replaced by 0 but goes to the evaluator as it
  // stands.
  if (t == nullptr || !EvaluateTypedValue(FieldEntryText(t, 0, 0).c_str(), TypedUnit::kFunctionAngle, &v.x) ||
      !EvaluateTypedValue(FieldEntryText(t, 1, 0).c_str(), TypedUnit::kFunctionAngle, &v.y))
    return false;
  *vector = v;
  return true;
}

}  // namespace geomsel
