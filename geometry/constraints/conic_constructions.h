// The conic constructions: twelve compute a conic from the relations that
// bind it (centre, axis points, curve points, foci, a parabola's directrix),
// taking whatever those leave open from the conic's present value so that a
// conic dragged by one defining point keeps the rest of its shape; three
// compute an object from a conic (a point on its centre or an axis end, a
// point on a focus, the line that is a parabola's directrix).
#pragma once

#include <cstdint>

#include "geometry/constraints/construction_parts.h"
#include "geometry/math/obcd_ellipse.h"

// The base of the conic classes: the output is a gellipse; Compute fills a
// fresh unit circle with the class's body and stores it (defined).
class conic_construction : public output_construction {
 public:
  using output_construction::output_construction;
  void Compute() override;
  bool IsSolvable() override;
  void SetOutputDegrees() override;

 protected:
  // The new value from the defining objects and the present value.
  virtual void Body(OBCDEllipse* value) = 0;
  // The output's stored value.
  OBCDEllipse Present() const;
};

// A conic construction over up to three relations, each resolved by Bind
// into its defining object.
template <int N>
class related_conic_construction : public conic_construction {
 public:
  related_conic_construction(gobject* out, edge* r1, edge* r2 = nullptr, edge* r3 = nullptr)
      : conic_construction(out) {
    edge* given[3] = {r1, r2, r3};
    for (int i = 0; i < N; ++i) relation[i].Assign(given[i]);
  }
  bool InputsDefined() override {
    for (int i = 0; i < N; ++i)
      if (!AllComputed({&object[i]})) return false;
    return true;
  }
  void Bind() override {
    for (int i = 0; i < N; ++i) BindObject(object[i], relation[i]);
  }

  QVLinkableRef relation[N];
  QVLinkableRef object[N];

 protected:
  OBCDPoint PointOf(int i) const { return Held(object[i])->GetPoint(); }
};

class construct_central_conic_oncurve_focus_focus : public related_conic_construction<3> {
 public:
  construct_central_conic_oncurve_focus_focus(gobject* out, edge* onCurve, edge* focusA, edge* focusB, uint32_t k)
      : related_conic_construction(out, onCurve, focusA, focusB), kind(k) {}
  const char* Name() const override { return "construct_central_conic_oncurve_focus_focus"; }
  uint32_t kind;

 protected:
  void Body(OBCDEllipse* value) override;
};

class construct_central_conic_oncurve_focus : public related_conic_construction<2> {
 public:
  construct_central_conic_oncurve_focus(gobject* out, edge* onCurve, edge* focus, uint32_t k)
      : related_conic_construction(out, onCurve, focus), kind(k) {}
  const char* Name() const override { return "construct_central_conic_oncurve_focus"; }
  uint32_t kind;

 protected:
  void Body(OBCDEllipse* value) override;
};

class construct_central_conic_oncurve : public related_conic_construction<1> {
 public:
  construct_central_conic_oncurve(gobject* out, edge* onCurve, uint32_t k)
      : related_conic_construction(out, onCurve), kind(k) {}
  const char* Name() const override { return "construct_central_conic_oncurve"; }
  uint32_t kind;

 protected:
  void Body(OBCDEllipse* value) override;
};

class construct_central_conic_focus_focus : public related_conic_construction<2> {
 public:
  construct_central_conic_focus_focus(gobject* out, edge* focusA, edge* focusB, uint32_t k)
      : related_conic_construction(out, focusA, focusB), kind(k) {}
  const char* Name() const override { return "construct_central_conic_focus_focus"; }
  uint32_t kind;

 protected:
  void Body(OBCDEllipse* value) override;
};

class construct_central_conic_focus : public related_conic_construction<1> {
 public:
  construct_central_conic_focus(gobject* out, edge* focus, uint32_t k)
      : related_conic_construction(out, focus), kind(k) {}
  const char* Name() const override { return "construct_central_conic_focus"; }
  uint32_t kind;

 protected:
  void Body(OBCDEllipse* value) override;
};

class construct_parabola_focus_directrix : public related_conic_construction<2> {
 public:
  construct_parabola_focus_directrix(gobject* out, edge* focus, edge* directrix)
      : related_conic_construction(out, focus, directrix) {}
  const char* Name() const override { return "construct_parabola_focus_directrix"; }

 protected:
  void Body(OBCDEllipse* value) override;
};

// The focus stays free: the conic keeps 2 degrees.
class construct_parabola_directrix : public related_conic_construction<1> {
 public:
  construct_parabola_directrix(gobject* out, edge* directrix) : related_conic_construction(out, directrix) {}
  void SetOutputDegrees() override;
  const char* Name() const override { return "construct_parabola_directrix"; }

 protected:
  void Body(OBCDEllipse* value) override;
};

class construct_ellipse_c_ax_ax : public related_conic_construction<3> {
 public:
  construct_ellipse_c_ax_ax(gobject* out, edge* centre, edge* axisA, edge* axisB)
      : related_conic_construction(out, centre, axisA, axisB) {}
  const char* Name() const override { return "construct_ellipse_c_ax_ax"; }

 protected:
  void Body(OBCDEllipse* value) override;
};

class construct_ellipse_c_ax : public related_conic_construction<2> {
 public:
  construct_ellipse_c_ax(gobject* out, edge* centre, edge* axis) : related_conic_construction(out, centre, axis) {}
  const char* Name() const override { return "construct_ellipse_c_ax"; }

 protected:
  void Body(OBCDEllipse* value) override;
};

class construct_ellipse_c : public related_conic_construction<1> {
 public:
  construct_ellipse_c(gobject* out, edge* centre) : related_conic_construction(out, centre) {}
  const char* Name() const override { return "construct_ellipse_c"; }

 protected:
  void Body(OBCDEllipse* value) override;
};

// The end selector is chosen when the construction is made: end1 (non-zero)
// when the axis point lies along the first axis, else end2.
class construct_ellipse_ax : public related_conic_construction<1> {
 public:
  construct_ellipse_ax(gobject* out, edge* axis);
  const char* Name() const override { return "construct_ellipse_ax"; }
  uint32_t endSelector = 0;

 protected:
  void Body(OBCDEllipse* value) override;
};

class construct_ellipse_ax_ax : public related_conic_construction<2> {
 public:
  construct_ellipse_ax_ax(gobject* out, edge* axisA, edge* axisB) : related_conic_construction(out, axisA, axisB) {}
  const char* Name() const override { return "construct_ellipse_ax_ax"; }

 protected:
  void Body(OBCDEllipse* value) override;
};

// A point on an ellipse's centre (which 0) or on an end of one of its axes
// (which 1 or 2), on the side of the centre it lay on at the last plan.
class construct_c_ellipse_special_point : public output_construction {
 public:
  construct_c_ellipse_special_point(gobject* point, edge* r, uint8_t isCentre);
  bool InputsDefined() override;
  void Compute() override;
  void SetOutputDegrees() override;
  void Bind() override;
  const char* Name() const override { return "construct_c_ellipse_special_point"; }

  QVLinkableRef relation;
  QVLinkableRef conic;
  uint32_t which = 0;
  int32_t side = 1;

 private:
  OBCDPoint AxisEnd() const;
};

// A point on a focus of a conic (the parabola's only focus, else the focus
// of the relation's index).
class construct_c_conic_focus : public output_construction {
 public:
  construct_c_conic_focus(gobject* point, edge* r);
  bool InputsDefined() override;
  void Compute() override;
  void SetOutputDegrees() override;
  const char* Name() const override { return "construct_c_conic_focus"; }

  QVLinkableRef relation;
  QVLinkableRef conic;
  uint32_t index = 0;
};

// The line that is a parabola's directrix.
class construct_l_parabola_directrix : public output_construction {
 public:
  construct_l_parabola_directrix(gobject* line, edge* r);
  bool InputsDefined() override;
  void Compute() override;
  void SetOutputDegrees() override;
  void Bind() override;
  const char* Name() const override { return "construct_l_parabola_directrix"; }

  QVLinkableRef relation;
  QVLinkableRef conic;
};

// The directrix L moved parallel so that P lies at its distance from the
// focus F, on the same side of it as before.
OBCDLine DirectrixThroughPoint(const OBCDPoint& focus, const OBCDLine& directrix, const OBCDPoint& p);
