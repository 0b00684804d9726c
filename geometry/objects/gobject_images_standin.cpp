// Stands in for the image lookup of the transformations (the gimage relation,
// type 40), which come with the transformation classes: until they exist no
// object has an image, so the lookup finds none.
#include "geometry/objects/gobject.h"

gobject* gobject::FindImageUnder(gtransform* /*transform*/) const { return nullptr; }
