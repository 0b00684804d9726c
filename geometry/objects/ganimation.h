// ganimation: a point moving along a curve. The range start..end is in the
// curve's parameter (radians for a polar curve, entered in the measurement
// angle unit); position is where the animation stands, current the
// parameter of the point's present place, step the advance per frame.
#pragma once

#include "geometry/objects/relations.h"
#include "storage/objects/qv_string.h"

class ganimation : public gon_curve {
 public:
  ganimation();
  ganimation(gobject* point, gobject* curve);
  // Standing at the parameter `at` (position and current) on the run from
  // low to high.
  ganimation(gobject* point, gobject* curve, OBCD at, OBCD low, OBCD high);
  uint32_t GetTypeCode() const override { return gtype::kAnimation; }
  uint32_t GetCEType() const override { return 31; }
  edge* CreateLike(gobject* first, gobject* second) override;

  void SetRange(OBCD low, OBCD high);
  // Both texts as numbers (angles in the measurement unit for a polar
  // curve); the range is set only when both are finite and below 1,000,000
  // in size, and current is measured again. Whether the range was set.
  bool SetRangeFromText(const char* startText, const char* endText);
  QVString GetStartText() const;
  QVString GetEndText() const;
  void MeasureCurrent();
  void SetPositionFromFraction(OBCD t);
  // (t − start) / (end − start); 0 when the range is nearly empty.
  OBCD Fraction(OBCD t) const;
  OBCD FractionOfCurrent() const { return Fraction(current); }
  OBCD FractionOfPosition() const { return Fraction(position); }

  OBCD position{};
  OBCD current{};
  OBCD start{};
  OBCD end{};
  OBCD step{};

 protected:
  void WriteFields(QVWriteFile& file) override;
  void ReadFields(QVReadFile& file) override;

 private:
  bool OnPolarCurve() const;
};
