// gellipse3points: the ellipse given by its centre point and the end points
// of its two semi-axes. It keeps the points tied to itself (the centre by a
// gellipse_center relation, each axis point by a gellipse_axis_point) and
// the two axes at a right angle through hidden segments joined by an angle
// relation of π/2.
#pragma once

#include "framework/documents/qv_hot_link.h"
#include "geometry/objects/gellipse.h"

class gpoint;

class gellipse3points : public gellipse {
 public:
  gellipse3points() = default;
  gellipse3points(gpoint* centre, gpoint* axis1, gpoint* axis2);
  ~gellipse3points() override;
  void CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a, uint16_t b,
                             uint16_t c) override;

  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t GetTypeCode() const override { return 3; }
  void InheritDoomed() override;
  void OrphanParts() override;
  void RescueParts() override;
  void Detach() override;
  void KeepParts() override;
  gobject* CloneInto(gob_list& target) override;
  void AddImplicitRelations(constraint_engine* engine) override;
  void Draw(TZWorldWindow* view) override;
  void PassMarkToParts() override;
  void CopyValueFrom(gobject* other) override;
  bool IsDefiningPoint(gobject* object) override;
  void ClearCloneCache() override;
  virtual gobject* CreateLike(gpoint* centre, gpoint* axis1, gpoint* axis2);

  gpoint* CentrePoint() const;
  gpoint* AxisPoint1() const;
  gpoint* AxisPoint2() const;

  QVLinkableRef centrePoint;
  QVLinkableRef axisPoint1;
  QVLinkableRef axisPoint2;
  QVLinkableRef axisSegment1;
  QVLinkableRef axisSegment2;
  QVLinkableRef centreRelation;
  QVLinkableRef axisRelation1;
  QVLinkableRef axisRelation2;
  QVLinkableRef rightAngle;
  // 1: the second axis point stays where it is; 0: every Draw moves it onto
  // the axis perpendicular to the first (an image under a similarity).
  bool secondAxisFree = true;
};
