// Folder geometry/constraints: the constraint engine that keeps a figure
// consistent — the constructions that compute one object from those that
// determine it, the plan that runs them, the shared distance routines and
// the engine that plans by degrees of freedom, rescales, removes, undoes and
// stores the figure. It and geometry/objects call each other (an object
// chooses its construction, a construction writes its object), so the two
// libraries link each other.
//
// construction: computes one object of a figure. The eight operations in
// slot order with their defaults. null_construction is the construction of
// an object no relation determines; construction_list is the plan, which
// owns its constructions.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "framework/documents/qv_hot_link.h"

class gobject;

class construction {
 public:
  construction() = default;
  construction(const construction&) = delete;
  construction& operator=(const construction&) = delete;

  virtual bool ScheduleFirst() { return false; }
  virtual bool InputsDefined() { return true; }
  virtual void MarkUndefined() {}
  virtual void Compute() {}
  virtual bool IsSolvable() { return true; }
  virtual void SetOutputDegrees() {}
  virtual void Bind() {}
  virtual ~construction() = default;
  // The object the construction computes and the name of its class, for
  // the readers of a plan (the probe, the tests).
  virtual gobject* Output() const { return nullptr; }
  virtual const char* Name() const { return "construction"; }
};

class null_construction : public construction {
 public:
  explicit null_construction(gobject* output);
  void SetOutputDegrees() override;
  void Bind() override;
  gobject* Output() const override;
  const char* Name() const override { return "null_construction"; }

  QVLinkableRef output;
};

// The answer of a construction choice: a construction of class T, made
// only when asked for (with make false nothing is allocated); true.
template <typename T, typename... Args>
bool GiveConstruction(construction** out, bool make, Args... args) {
  if (make && out != nullptr) *out = new T(args...);
  return true;
}

// The class name of the construction the object would get now, as the
// planner sees it before it places anything (its relations unplaced, its
// rank counted anew); "none" when it gets none.
std::string ChosenConstructionName(gobject* object);

class construction_list {
 public:
  construction_list() = default;
  construction_list(const construction_list&) = delete;
  construction_list& operator=(const construction_list&) = delete;
  ~construction_list();

  // Each construction in plan order computes its output when its inputs are
  // computed, else marks it undefined: undefinedness propagates in one pass.
  void Run();
  void SetAllOutputDegrees();
  void BindAll();
  // Takes ownership; a null construction is not added.
  void Prepend(construction* c);
  size_t Count() const { return items_.size(); }
  construction* At(size_t i) const { return items_[items_.size() - 1 - i]; }

 private:
  // Stored in reverse plan order, so that prepending is an append.
  std::vector<construction*> items_;
};
