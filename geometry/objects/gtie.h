// gtie: the base of the objects that tie three objects of a figure by a
// geometric rule (a midpoint of two points, and the bisectors and tangents
// that share the form). A tie is not drawn; it owns a gdependency relation
// to each of its objects and, when the engine plans, hands it the one
// construction that computes whichever object is driven from the other two.
#pragma once

#include "framework/qv_hot_link.h"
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
