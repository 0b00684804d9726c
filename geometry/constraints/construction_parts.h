// Small pieces the construction classes share: the object a counted
// reference holds, the computed test of the inputs, the other object of a
// relation, and the base of every construction with one output (its
// MarkUndefined clears the output's defined and computed bits).
#pragma once

#include <initializer_list>

#include "framework/documents/qv_hot_link.h"
#include "geometry/constraints/construction.h"
#include "geometry/objects/edge.h"
#include "geometry/objects/gbasic_geomobj.h"

inline gobject* Held(const QVLinkableRef& ref) { return HeldObject(ref); }
inline edge* HeldRelation(const QVLinkableRef& ref) { return static_cast<edge*>(ref.Get()); }
// The basic object a counted reference holds, or null for another class.
inline gbasic_geomobj* HeldBasic(const QVLinkableRef& ref) { return dynamic_cast<gbasic_geomobj*>(Held(ref)); }

// The normal (1, 0) that a line through two coincident points takes.
OBCDPoint LineFallbackNormal();
// Stores the line as the output's value (defined and computed).
void AssignLineValue(gbasic_geomobj* out, const OBCDLine& line);

// Every held object present and computed (engine bit 0).
bool AllComputed(std::initializer_list<const QVLinkableRef*> inputs);

// The other object of the relation seen from the output.
gobject* OtherObject(const edge* relation, const gobject* output);

class output_construction : public construction {
 public:
  explicit output_construction(gobject* out) : output(out) {}
  void MarkUndefined() override;
  gobject* Output() const override { return Held(output); }

  QVLinkableRef output;

 protected:
  gbasic_geomobj* Out() const { return HeldBasic(output); }
  // Resolves the relation's other object into the reference and tells it
  // the relation changed.
  void BindObject(QVLinkableRef& object, const QVLinkableRef& relation);
};
