// edge: the base of the relations, the arcs of the figure graph. A relation
// joins one or two objects by plain pointers (it holds no reference on
// them; each object holds its relations through its relation list) and may
// carry a number. Its degrees field is the freedom it takes from the objects
// it binds.
#pragma once

#include <cstdint>

#include "geometry/objects/gobject.h"

class edge : public gobject {
 public:
  edge();
  // a and b joined, degrees 1.
  edge(gobject* first, gobject* second);

  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  bool IsEdge() const override { return true; }
  void InheritDoomed() override;
  void InheritMarkedThroughOwner() override;
  void RescueParts() override;
  void Detach() override;
  void MarkForRebuild() override;
  gobject* CloneInto(gob_list& target) override;
  void AddImplicitRelations(constraint_engine*) override { Attach(); }
  void Attach() override;

  // A new relation of the same class between first and second, with the
  // same own fields; null in the base.
  virtual edge* CreateLike(gobject* /*first*/, gobject* /*second*/) { return nullptr; }
  virtual void Reserved5a(int32_t, int32_t, int32_t, int32_t, int32_t) {}
  virtual void Reserved5b(int32_t, int32_t, int32_t, int32_t, int32_t) {}
  virtual bool IsValueOnly() const { return false; }
  virtual OBCD GetValue() const;

  // The end that is not other (a when other is b, else b).
  gobject* OtherEnd(const gobject* other) const { return a == other ? b : a; }

  gobject* a = nullptr;
  gobject* b = nullptr;
  uint32_t reserved = 0;
  OBCD value{};

 protected:
  // The own fields after the references (none in the base).
  virtual void WriteFields(QVWriteFile&) {}
  virtual void ReadFields(QVReadFile&) {}
  // Whether MarkForRebuild marks the relation (the centre, axis, focus,
  // directrix and n-gon relations stay).
  virtual bool RebuildsWithParts() const { return true; }
};
