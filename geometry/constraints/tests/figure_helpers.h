// Small builders of engine figures for the tests: points by name and
// position, segments and their kin between two points, pinned lines, drags,
// and the text of a position or a line.
#pragma once

#include <string>

#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "testing/bcd_literals.h"

namespace geomfig {

inline std::string At(const gobject* o) {
  return qvtest::Text(o->GetPoint().x) + "," + qvtest::Text(o->GetPoint().y);
}

inline std::string LineText(const gobject* o) {
  const OBCDLine l = o->GetLine();
  return qvtest::Text(l.a) + "," + qvtest::Text(l.b) + "," + qvtest::Text(l.c);
}

inline gpoint* AddPoint(constraint_engine& e, const char* name, const char* x, const char* y) {
  auto* p = new gpoint({qvtest::Num(x), qvtest::Num(y)});
  p->SetName(QVString(name));
  e.AddObject(p);
  return p;
}

template <typename Kind = gsegment>
Kind* AddBetween(constraint_engine& e, const char* name, gpoint* p, gpoint* q) {
  auto* s = new Kind(p, q);
  s->SetName(QVString(name));
  e.AddObject(s);
  return s;
}

inline gline* AddPinnedLine(constraint_engine& e, const char* name, const char* a, const char* b, const char* c) {
  auto* l = new gline(OBCDLine(qvtest::Num(a), qvtest::Num(b), qvtest::Num(c)));
  l->SetName(QVString(name));
  l->optionFlags |= goption::kPinned;
  e.AddObject(l);
  return l;
}

inline void Drag(constraint_engine& e, gpoint* p, const char* x, const char* y) {
  e.MoveToEnd(p);
  p->MoveTo(qvtest::Num(x), qvtest::Num(y));
}

inline bool InFigure(const constraint_engine& e, const gobject* o) {
  gob_iterator it;
  for (gobject* x = e.objects.First(it); x != nullptr; x = e.objects.Next(it))
    if (x == o) return true;
  return false;
}

}  // namespace geomfig
