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

  uint8_t acute = 1;
  uint8_t reflected = 0;

 protected:
  // The angle of the two directions in radians, as the pair shows it.
  OBCD LineAngle(int32_t code);
};

class SegmentAndSegmentGeometrySelection : public LineAndLineGeometrySelection {
 public:
  static constexpr uint32_t kKind = 17;
  using LineAndLineGeometrySelection::LineAndLineGeometrySelection;
  OBCD* GetValue(OBCD* out, int32_t code) override;
  // Code 2062: "Yes" when the two lengths differ by less than 1e-5.
  QVString* GetText(QVString* out, int32_t code) override;
  uint32_t GetKind() const override { return kKind; }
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
};

}  // namespace geomsel
