// The selections of one object: a point (kind 7), a line or ray (3), a
// segment (1), a vector (2), a circle or arc (4), an ellipse or central
// conic (5) and a polygon (6). They give the values and texts of their codes
// and their stored form; typed values take the base's protocols.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/selection/selection_families.h"

namespace geomsel {

class PointGeometrySelection : public SingleEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 7;
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  OBCDPoint* GetPointValue(OBCDPoint* out, int32_t code) override;
  QVString* GetText(QVString* out, int32_t code) override;
  bool IsPoint() const override;
  QVString* GetStatusText(QVString* out) override { return GetText(out, 0); }
  uint32_t GetKind() const override { return kKind; }
  // A 2 × 1 matrix of x and y, 6 digits each.
  LMORef* GetValueMathObject(LMORef* out) override;
  // A typed position moves the point and fixes it (undone when the figure
  // cannot be solved); a fixed point stays where it is.
  bool ApplyEdit(constraint_engine& engine, const char* text) override;
  void Unlock(constraint_engine& engine) override;
  bool IsLocked(constraint_engine& engine) override;
};

class LineGeometrySelection : public SingleEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 3;
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  OBCD* GetValue(OBCD* out, int32_t code) override;
  QVString* GetText(QVString* out, int32_t code) override;
  QVString* GetCodeLabel(QVString* out, int32_t code) override;
  bool IsNumber() const override;
  uint32_t GetKind() const override { return kKind; }
  // Direction and slope: a direction edge of the typed angle or slope.
  edge* MakeConstraint(const char* text) override;
  // Equation: a free line takes the typed line, held by its equation lock;
  // the other codes by the base's protocol.
  bool ApplyEdit(constraint_engine& engine, const char* text) override;
  void Unlock(constraint_engine& engine) override;
  bool IsLocked(constraint_engine& engine) override;

 protected:
  // The direction whose angle and slope are shown.
  virtual OBCDPoint Direction() const;
  QVString SlopeText() const;
  QVString EquationText() const;
};

class SegmentGeometrySelection : public LineGeometrySelection {
 public:
  static constexpr uint32_t kKind = 1;
  using LineGeometrySelection::LineGeometrySelection;
  OBCD* GetValue(OBCD* out, int32_t code) override;
  QVString* GetText(QVString* out, int32_t code) override;
  QVString* GetCodeLabel(QVString* out, int32_t code) override;
  bool IsNumber() const override;
  uint32_t GetKind() const override { return kKind; }
  // Length: a distance edge of the endpoints; the other codes as a line's.
  edge* MakeConstraint(const char* text) override;
  // Between integer points the exact equation, reduced by the kernel; else
  // the base's equation text.
  LMORef* GetValueMathObject(LMORef* out) override;

 protected:
  OBCDPoint Direction() const override;
  // The difference of the endpoints (end minus start).
  OBCDPoint Components() const;
};

class VectorGeometrySelection : public SegmentGeometrySelection {
 public:
  static constexpr uint32_t kKind = 2;
  using SegmentGeometrySelection::SegmentGeometrySelection;
  OBCDPoint* GetPointValue(OBCDPoint* out, int32_t code) override;
  QVString* GetText(QVString* out, int32_t code) override;
  bool IsPoint() const override;
  uint32_t GetKind() const override { return kKind; }
  // Components: a difference edge of the typed [dx,dy]; the other codes as
  // a segment's.
  edge* MakeConstraint(const char* text) override;
  // A 2 × 1 matrix of the components, 6 digits each.
  LMORef* GetValueMathObject(LMORef* out) override;
  // The components lock through their edge, not an equation lock.
  bool ApplyEdit(constraint_engine& engine, const char* text) override;
  void Unlock(constraint_engine& engine) override;
  bool IsLocked(constraint_engine& engine) override;
};

class CircleGeometrySelection : public SingleEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 4;
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  OBCD* GetValue(OBCD* out, int32_t code) override;
  QVString* GetText(QVString* out, int32_t code) override;
  QVString* GetCodeLabel(QVString* out, int32_t code) override;
  bool IsNumber() const override;
  uint32_t GetKind() const override { return kKind; }
  // Radius, circumference and area: the size from the typed value set and
  // fixed by the fixed-size flag (an arc's area and length cannot be set);
  // a fixed circle keeps its size. Equation: a basic circle takes the typed
  // circle, held by its equation lock.
  bool ApplyEdit(constraint_engine& engine, const char* text) override;
  void Unlock(constraint_engine& engine) override;
  bool IsLocked(constraint_engine& engine) override;
};

class EllipseGeometrySelection : public SingleEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 5;
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  // By the conic's kind: an ellipse offers its measures, the other two
  // conics their equation and name, any other none.
  QVDropDownButton* CreateCodeButton() override;
  OBCD* GetValue(OBCD* out, int32_t code) override;
  QVString* GetText(QVString* out, int32_t code) override;
  QVString* GetCodeLabel(QVString* out, int32_t code) override;
  bool IsNumber() const override;
  uint32_t GetKind() const override { return kKind; }
  // Equation: the conic takes a typed conic of a compatible kind, held by
  // its equation lock (another kind of curve changes nothing and is taken).
  bool ApplyEdit(constraint_engine& engine, const char* text) override;
  void Unlock(constraint_engine& engine) override;
  bool IsLocked(constraint_engine& engine) override;
};

class PolygonGeometrySelection : public SingleEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 6;
  explicit PolygonGeometrySelection(gobject* polygon = nullptr, bool chosenDirectly = false)
      : SingleEntityGeometrySelection(polygon), chosenDirectly(chosenDirectly ? 1 : 0) {}
  OBCD* GetValue(OBCD* out, int32_t code) override;
  QVString* GetText(QVString* out, int32_t code) override;
  QVString* GetCodeLabel(QVString* out, int32_t code) override;
  bool IsNumber() const override;
  uint32_t GetKind() const override { return kKind; }
  // Whether the polygon, a vertex or a side is marked for removal.
  bool IsDoomed() const override;
  // A matrix of the vertices' x (first row) and y, a column a vertex, each
  // rounded to 4 digits.
  LMORef* GetValueMathObject(LMORef* out) override;
  // The first polygon of the list with the selected polygon's vertices and
  // sides in any order (the polygon found again in another list), or null.
  gobject* FindMatchingPolygon(const gob_list& objects) const;

  // 1 when the polygon itself was among the selected objects.
  uint8_t chosenDirectly;
};

// The texts the selections share, through the display rounding of
// ObcdFormatRounded: a value rounded with 7 digits, one coordinate of a
// point with 6, a point "[x,y]" or "(x,y)" of two such coordinates, the
// message of a label.
QVString RoundedValueText(const OBCD& value);
QVString CoordinateText(const OBCD& value);
QVString PointValueText(const OBCDPoint& p, char open, char close);
QVString* MessageLabel(QVString* out, int32_t message);
// The unreduced exact equation of the segment between two integer points.
std::string ExactSegmentEquationText(int64_t x1, int64_t y1, int64_t x2, int64_t y2);

}  // namespace geomsel
