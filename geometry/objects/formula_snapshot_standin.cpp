// Stand-in for the formula annotation (gannotation2D) of a snapshot: until
// that class is in the tree, the copy is a text annotation at the anchor
// showing the same text. The real snapshot builds a gannotation2D from the
// source (its value copied, its formula a string math object of the text).
#include "geometry/objects/formula_snapshot.h"

#include "geometry/objects/gannotation.h"

gobject* NewFormulaSnapshot(const OBCDPoint& anchor, gannotation* source, const QVString& shown) {
  auto* copy = new gannotation(anchor);
  if (source != nullptr) {
    copy->screenAnchored = source->screenAnchored;
    copy->screenPosition = source->screenPosition;
  }
  copy->SetText(shown);
  return copy;
}
