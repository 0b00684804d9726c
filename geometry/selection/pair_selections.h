// The selections of two objects that measure with the codes of this step:
// two line-like objects (kind 16: their angle, its supplement, their
// distance), two segments or vectors (17: the angle at a shared endpoint)
// and two points (18: their distance). The pair flags of the line pairs
// (acute angle shown, the angle reflected to show it) are stored with them.
#pragma once

#include "geometry/selection/selection_families.h"

namespace geomsel {

class LineAndLineGeometrySelection : public TwoEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 16;
  using TwoEntityGeometrySelection::TwoEntityGeometrySelection;
  OBCD* GetValue(OBCD* out, int32_t code) override;
  QVString* GetText(QVString* out, int32_t code) override;
  QVString* GetCodeLabel(QVString* out, int32_t code) override;
  bool IsNumber() const override;
  uint32_t GetKind() const override { return kKind; }
  void Write(QVWriteFile& file) override;
  void Read(QVReadFile& file) override;
  edge* MakeConstraint(const char* text) override;
  // The system of the two equations.
  LMORef* GetValueMathObject(LMORef* out) override;

  uint8_t acute = 1;
  uint8_t reflected = 0;

 protected:
  // The angle of the two directions in radians, as the pair shows it.
  OBCD LineAngle(int32_t code);
  // Codes 2057 and 2077: an angle edge of the typed angle (Measure Angle
  // unit) between the two directions, on the side the pair shows.
  edge* AngleConstraint(const char* text);
  // The typed angle in [0, π] as the angle of the two directions.
  virtual OBCD DirectionAngleOf(OBCD typed);
};

class SegmentAndSegmentGeometrySelection : public LineAndLineGeometrySelection {
 public:
  static constexpr uint32_t kKind = 17;
  using LineAndLineGeometrySelection::LineAndLineGeometrySelection;
  OBCD* GetValue(OBCD* out, int32_t code) override;
  // Code 2062: "Yes" when the two lengths differ by less than 1e-5.
  QVString* GetText(QVString* out, int32_t code) override;
  uint32_t GetKind() const override { return kKind; }
  // Two segments from one endpoint: the angle at it may be obtuse.
  QVDropDownButton* CreateCodeButton() override;
  // Code 2062: a congruence mark of the two segments (an equivalent or
  // implied one kept); a figure that cannot be solved with it is as before.
  bool ApplyEdit(constraint_engine& engine, const char* text) override;
  void Unlock(constraint_engine& engine) override;
  bool IsLocked(constraint_engine& engine) override;

 protected:
  OBCD DirectionAngleOf(OBCD typed) override;
};

class PointAndPointGeometrySelection : public TwoEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 18;
  using TwoEntityGeometrySelection::TwoEntityGeometrySelection;
  OBCD* GetValue(OBCD* out, int32_t code) override;
  QVString* GetText(QVString* out, int32_t code) override;
  QVString* GetCodeLabel(QVString* out, int32_t code) override;
  bool IsNumber() const override;
  uint32_t GetKind() const override { return kKind; }
  edge* MakeConstraint(const char* text) override;
  // 2070, then 2075, 2065 or 2079 by the transformation relating the
  // points, then 2299.
  QVDropDownButton* CreateCodeButton() override;
  // 2075 and 2065: the relating rotation's angle or dilation's factor.
  bool ApplyEdit(constraint_engine& engine, const char* text) override;
  // 2079: the transformation's dialog, then the distance shown.
  bool OnCodeChosen(GeometrySelectionHost& window, QVString* errorText) override;
  // With a relating transformation: its map as "M·[x,y]+T", else the base's.
  LMORef* GetValueMathObject(LMORef* out) override;
};

}  // namespace geomsel
