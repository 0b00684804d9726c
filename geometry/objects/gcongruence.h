// Congruence marks: two segments of equal length, shown by the same number
// of tick marks across the middle of each. A mark is a figure object: when
// registered it ties the segments' endpoints to itself by distance relations
// of value 0 (and, when the segments share an endpoint, an incidence of the
// common point), and its construction copies one length onto the other
// segment. gcongruence3 is the mark of two segments with a common endpoint
// C (far ends A and B), gcongruence4 that of two segments without one.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/documents/qv_hot_link.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/gbasic_geomobj.h"

class gsegment;
class gpoint;

class gcongruence : public gbasic_geomobj {
 public:
  uint32_t GetCEType() const override { return 1; }
  uint32_t GetCurveClass() const override { return 1; }
  bool IsDefined() const override;
  void InheritDoomed() override;
  void InheritMarkedThroughOwner() override;
  bool GetConstruction(construction** out, bool make) override;
  void Draw(TZWorldWindow* view) override;

  virtual gsegment* GetSegmentA() const;
  virtual gsegment* GetSegmentB() const;
  // The group number of the first segment.
  virtual int32_t GetTickMarkCount() const;
  virtual construction* MakeConstruction() = 0;

  QVLinkableRef segmentA;
  QVLinkableRef segmentB;

 protected:
  gcongruence() = default;
  gcongruence(gsegment* a, gsegment* b);
  // The rank at which the mark can be constructed.
  virtual uint32_t ConstructionRank() const = 0;
  // Whether the planner has placed the relation.
  static bool Visited(const QVLinkableRef& relation);
  // Makes a distance relation (value 0) or an incidence from the point to
  // the mark, stores it in the field and registers it (attaches it without
  // an engine).
  void AddRelationTo(constraint_engine* engine, QVLinkableRef& field, gobject* point, bool incidence);
  // The mark's point := the object's position, as a point's is set.
  void PlaceAt(const gobject* point);
  // The copies of both segments in the target; false without both.
  bool CloneSegmentsInto(gob_list& target, gsegment** a, gsegment** b) const;
  // Reads the two segments and the relation references of the stream form.
  void ReadReferences(QVReadFile& file, std::initializer_list<QVLinkableRef*> relations);
  void WriteReferences(QVWriteFile& file, std::initializer_list<const QVLinkableRef*> relations);
};

class gcongruence3 : public gcongruence {
 public:
  gcongruence3() = default;
  gcongruence3(gsegment* a, gsegment* b, gpoint* common);
  ~gcongruence3() override;

  uint32_t GetTypeCode() const override { return 31; }
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  void Detach() override;
  void MarkForRebuild() override;
  void OnPartChanged(gobject* relation) override;
  gobject* CloneInto(gob_list& target) override;
  void AddImplicitRelations(constraint_engine* engine) override;
  construction* MakeConstruction() override;

  // C and, for each segment, the endpoint that is not C.
  void SetCommonPoint(gpoint* common);

  gpoint* commonPoint = nullptr;
  gpoint* farEndA = nullptr;
  gpoint* farEndB = nullptr;
  QVLinkableRef incidence;
  QVLinkableRef distanceA;
  QVLinkableRef distanceB;

 protected:
  uint32_t ConstructionRank() const override { return 2; }
};

class gcongruence4 : public gcongruence {
 public:
  gcongruence4() = default;
  gcongruence4(gsegment* a, gsegment* b);
  ~gcongruence4() override;

  uint32_t GetTypeCode() const override { return 32; }
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  void Detach() override;
  void MarkForRebuild() override;
  void OnPartChanged(gobject* relation) override;
  gobject* CloneInto(gob_list& target) override;
  void AddImplicitRelations(constraint_engine* engine) override;
  construction* MakeConstruction() override;

  QVLinkableRef distanceA1;
  QVLinkableRef distanceA2;
  QVLinkableRef distanceB1;
  QVLinkableRef distanceB2;

 protected:
  uint32_t ConstructionRank() const override { return 3; }
};

// The tick marks of a segment from P to Q: count strokes 6 pixels long
// across it, the first at its midpoint and then one to each side in turn,
// 2 pixels apart; pixel is the world length of one pixel. Each stroke is a
// pair of world points.
std::vector<std::pair<OBCDPoint, OBCDPoint>> CongruenceTicks(const OBCDPoint& p, const OBCDPoint& q, int32_t count,
                                                            const OBCD& pixel);
