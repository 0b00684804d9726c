// gtie: the base of the objects that tie three objects of a figure by a
// geometric rule: a midpoint of two points, the perpendicular bisector of
// two points, an angle bisector of two lines, a curve's tangent at a point. A tie is not drawn; it owns a gdependency relation
// to each of its objects and, when the engine plans, hands it the one
// construction that computes whichever object is driven from the other two.
#pragma once

#include "framework/documents/qv_hot_link.h"
#include "geometry/objects/gobject.h"

class gtie : public vertex {
 public:
  gtie() = default;
  gtie(gobject* a, gobject* b, gobject* r);
  ~gtie() override;

  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t GetCurveClass() const override { return 2; }
  void InheritDoomed() override;
  void InheritMarkedThroughOwner() override;
  void Detach() override;
  void MarkForRebuild() override;
  gobject* CloneInto(gob_list& target) override;
  void AddImplicitRelations(constraint_engine* engine) override;
  // Only at rank 4: two of the three objects known.
  bool GetConstruction(construction** out, bool make) override;

  // A new tie of this class on the three objects.
  virtual gtie* CreateLike(gobject* a, gobject* b, gobject* r) = 0;
  // The construction of the object to drive, read from which dependency
  // relations the planner has visited.
  virtual construction* MakeConstruction() = 0;

  gobject* ObjectA() const { return HeldObject(objectA); }
  gobject* ObjectB() const { return HeldObject(objectB); }
  gobject* Result() const { return HeldObject(result); }
  // Whether the planner has visited the dependency relation.
  static bool OnPlan(const QVLinkableRef& dependency);

  QVLinkableRef objectA;
  QVLinkableRef objectB;
  QVLinkableRef result;
  QVLinkableRef dependencyA;
  QVLinkableRef dependencyB;
  QVLinkableRef dependencyR;
};

// R is the midpoint of the points A and B; dragging R moves A or B back.
class gmidpoint : public gtie {
 public:
  using gtie::gtie;
  uint32_t GetTypeCode() const override { return 44; }
  gtie* CreateLike(gobject* a, gobject* b, gobject* r) override { return new gmidpoint(a, b, r); }
  construction* MakeConstruction() override;
};

// R is the perpendicular bisector of the points A and B; dragging the line
// mirrors A or B back. A null R is made when the tie is registered.
class gperpendicular_bisector : public gtie {
 public:
  using gtie::gtie;
  uint32_t GetTypeCode() const override { return 42; }
  void AddImplicitRelations(constraint_engine* engine) override;
  gtie* CreateLike(gobject* a, gobject* b, gobject* r) override { return new gperpendicular_bisector(a, b, r); }
  construction* MakeConstruction() override;
};

// R bisects the angle of the lines A and B; the signs pick one of the four
// bisectors. Dragging the bisector mirrors one line back.
class gangle_bisector : public gtie {
 public:
  gangle_bisector() = default;
  gangle_bisector(gobject* a, gobject* b, gobject* r, int32_t sa, int32_t sb) : gtie(a, b, r), signA(sa), signB(sb) {}
  // R made at registration; the signs from the lines' reference points,
  // signB times the multiplier (±1).
  gangle_bisector(gobject* a, gobject* b, int32_t multiplier);
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t GetTypeCode() const override { return 43; }
  void AddImplicitRelations(constraint_engine* engine) override;
  gtie* CreateLike(gobject* a, gobject* b, gobject* r) override { return new gangle_bisector(a, b, r, signA, signB); }
  construction* MakeConstruction() override;

  int32_t signA = 1;
  int32_t signB = 1;
};

// R is the tangent to the curve A at its point B; it goes with either.
class gcurve_tangent : public gtie {
 public:
  using gtie::gtie;
  uint32_t GetTypeCode() const override { return 51; }
  void InheritDoomed() override;
  void InheritMarkedThroughOwner() override;
  void AddImplicitRelations(constraint_engine* engine) override;
  gtie* CreateLike(gobject* a, gobject* b, gobject* r) override { return new gcurve_tangent(a, b, r); }
  construction* MakeConstruction() override;
};

// Whether the object (a curve, or the point itself) has a tangent tie at
// the point.
bool HasCurveTangentAt(const gobject* object, const gobject* point);
