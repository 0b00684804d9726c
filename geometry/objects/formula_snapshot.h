// The snapshot that a copied measurement or expression leaves in the target
// figure: a formula annotation at the anchor, made from the source
// annotation, that shows the text it showed.
#pragma once

#include "geometry/math/obcd_point.h"
#include "storage/objects/qv_string.h"

class gannotation;
class gobject;

gobject* NewFormulaSnapshot(const OBCDPoint& anchor, gannotation* source, const QVString& shown);
