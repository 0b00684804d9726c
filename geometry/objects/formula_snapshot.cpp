#include "geometry/objects/formula_snapshot.h"

#include "geometry/objects/gannotation2d.h"
#include "mathobjects/string_math_object.h"

gobject* NewFormulaSnapshot(const OBCDPoint& anchor, gannotation* source, const QVString& shown) {
  auto* copy = new gannotation2D(anchor, LMORef(new StringMathObject(shown)));
  if (source != nullptr) copy->CopyValueFrom(source);
  // At the anchor given (a copied angle pair stands at its symbol's), and
  // with no caption key: the formula holds the unit already.
  copy->geometry.SetPoint(anchor.x, anchor.y);
  copy->captionKey = QVString();
  return copy;
}
