// The initial conditions of solution curves. An IC holds the start values
// (component 0 the independent variable, 1 … n the dependent ones), the
// interval of the independent variable its curve covers, its state (0 off,
// 1 on, 2 picked at its start, 3 picked on its curve), its line style, the
// two components it is plotted in and the computed points of its curve.
// ICList is the ordered list of them that a graph owns; it forgets its
// conditions when the kind of the equation list changes.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_rect.h"
#include "numbers/engine/bcd_records.h"
#include "plot/fieldgraph/qv_ob_array.h"
#include "plot/framework/graphs/obcd_array.h"

// A number is finite when its kind nibble is 0.
inline bool FieldIsFinite(const OBCD& v) { return v.b[0] < 0x10; }

class IC : public QVObject {
 public:
  // Empty arrays, zero range, style 1, state 0, indices 0 and 1.
  IC();
  // The same with the given indices (state 0: no values yet).
  IC(int32_t xIndex, int32_t yIndex);
  IC(const IC&) = delete;
  IC& operator=(const IC&) = delete;

  // values, state, style, rangeLow, rangeHigh.
  int Write(QVWriteFile& file) override;
  // As the stream's version asks (see the stored form in the .cpp).
  int Read(QVReadFile& file) override;

  // The value, the undefined number outside the array.
  void GetValue(int32_t index, OBCD& out) const;
  // Grows the array to index + 1 components when needed.
  void SetValue(int32_t index, const OBCD& v);
  void SetStart(const OBCD& x, const OBCD& y);
  void GetStart(OBCD& x, OBCD& y) const;
  // False (nothing changed) when a and b equal the stored ends exactly.
  bool SetRange(const OBCD& a, const OBCD& b);
  // state 1 … 254 and a finite start point.
  bool IsActive() const;
  // state when 255 or active, else 0.
  int32_t GetState() const;
  OBCDArray& CurveX() { return curveX; }
  void ClearCurve();
  bool HitStart(const OBCDRect& pick, OBCD& x, OBCD& y) const;
  // The first finite curve point in the rectangle (never for a curve of
  // fewer than 2 points).
  bool HitCurve(const OBCDRect& pick, OBCD& x, OBCD& y) const;
  bool Pick(const OBCDRect& pick, OBCD& x, OBCD& y, bool startOnly);

  OBCDArray values;
  OBCDArray curveX;
  OBCDArray curveY;
  OBCDRect bounds = OBCDRect::Empty();
  OBCD rangeLow{};
  OBCD rangeHigh{};
  uint8_t style = 1;
  uint8_t state = 0;
  int8_t xIndex = 0;
  int8_t yIndex = 1;
};

class ICList : public QVObArray {
 public:
  QVObject* CreateElement() override { return new IC(); }

  IC* At(int32_t i) const { return static_cast<IC*>(GetAt(i)); }
  // A different known kind empties the list; then the kind is stored.
  void SetKind(int32_t k);
  // A new IC with the list's indices, components 0 … count − 1 set to
  // fill and the start point (x, y), stored at index (state 0).
  void Put(int32_t index, const OBCD& x, const OBCD& y, const OBCD& fill, int32_t count);
  void SetAxes(int32_t x, int32_t y);
  void SetXIndex(int32_t x) { SetAxes(x, yIndex); }
  void SetYIndex(int32_t y) { SetAxes(xIndex, y); }
  void ClearCurves();
  // Deletes every condition not in state 1 with a finite start.
  bool Purge();

  uint8_t xIndex = 0;
  uint8_t yIndex = 1;
  int32_t kind = -1;
};
