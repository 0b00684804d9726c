/*
 * Holds a plan of constructions, runs it and answers which construction an object would get.
 * Prepending appends to the vector, so each walk over the plan goes from the last element to the
 * first. The inputs of a step must come earlier in the plan, since its InputsDefined is asked just
 * before it runs.
 */
#include "geometry/constraints/construction.h"

#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"

null_construction::null_construction(gobject* object) : output(object) {}

gobject* null_construction::Output() const { return HeldObject(output); }

void null_construction::SetOutputDegrees() { static_cast<gobject*>(output.Get())->SetDegrees(2); }

// The object stays where it is and counts as computed and defined.
void null_construction::Bind() { static_cast<gobject*>(output.Get())->SetDefined(true); }

construction_list::~construction_list() {
  for (construction* c : items_) delete c;
}

void construction_list::Run() {
  // The index is tested before it is lowered, so an empty plan does nothing and three items are
  // visited as 2, 1, 0.
  for (size_t i = items_.size(); i-- > 0;) {
    construction* c = items_[i];
    if (c->InputsDefined())
      c->Compute();
    else
      c->MarkUndefined();
  }
}

void construction_list::SetAllOutputDegrees() {
  for (size_t i = items_.size(); i-- > 0;) items_[i]->SetOutputDegrees();
}

void construction_list::BindAll() {
  for (size_t i = items_.size(); i-- > 0;) items_[i]->Bind();
}

// After Prepend(A) and Prepend(B) the vector is {A, B} and Run computes B first.
void construction_list::Prepend(construction* c) {
  if (c != nullptr) items_.push_back(c);
}

std::string ChosenConstructionName(gobject* object) {
  if (object->relations != nullptr) {
    gob_iterator it;
    for (gobject* e = object->relations->First(it); e != nullptr; e = object->relations->Next(it)) e->UpdateRank();
  }
  // The relations have their ranks renewed before the object does, and both before the choice is
  // made.
  object->UpdateRank();
  construction* c = nullptr;
  if (!object->GetConstruction(&c, true) || c == nullptr) return "none";
  // The name is copied into a string before the construction made for this question is deleted.
  const std::string name = c->Name();
  delete c;
  return name;
}
