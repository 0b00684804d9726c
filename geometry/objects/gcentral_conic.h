// gcentral_conic: the ellipse or hyperbola given by its two foci and a point
// on the curve, or the parabola given by its focus and directrix line. The
// foci are tied to it by gconic_focus relations (index 0 and 1), the curve
// point by a gon_curve relation and a parabola's directrix by a
// gparabola_directrix relation.
#pragma once

#include "framework/documents/qv_hot_link.h"
#include "geometry/objects/gellipse.h"

class edge;
class gline;
class gpoint;

class gcentral_conic : public gellipse {
 public:
  gcentral_conic() = default;
  // Kind 0 an ellipse, 1 a hyperbola.
  gcentral_conic(gpoint* f1, gpoint* f2, gpoint* point, uint32_t declaredKind);
  // The parabola.
  gcentral_conic(gline* directrix, gpoint* focus);
  ~gcentral_conic() override;
  void CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a, uint16_t b,
                             uint16_t c) override;

  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t GetTypeCode() const override { return 61; }
  uint32_t GetDeclaredConicKind() const override { return kind; }
  void InheritDoomed() override;
  void OrphanParts() override;
  void RescueParts() override;
  void Detach() override;
  void KeepParts() override;
  gobject* CloneInto(gob_list& target) override;
  void AddImplicitRelations(constraint_engine* engine) override;
  void Draw(TZWorldWindow* view) override;
  void PassMarkToParts() override;
  bool IsDefiningPoint(gobject* object) override;
  void ClearCloneCache() override;
  virtual gobject* CreateLike(gpoint* f1, gpoint* f2, gpoint* point);

  // The on-curve relation the engine re-creates for the curve point.
  void SetPointRelation(edge* relation);
  bool IsParabola() const { return kind == kConicParabola; }

  QVLinkableRef focus1;
  QVLinkableRef focus2;
  QVLinkableRef curvePoint;
  QVLinkableRef focusRelation1;
  QVLinkableRef focusRelation2;
  QVLinkableRef curveRelation;
  uint32_t kind = 0;
};
